#pragma once

#include "social/model/FriendFightHelpData.h"
#include "social/model/GameFriendFightData.h"

#include <functional>
#include <optional>
#include <string_view>

class AccountManager;
struct AccountData;
class RoleData;

// The friends' battle helpers of one login: today's use of them (which
// friends' heroes were borrowed) and the helpers on offer, one hero per
// friend. Both are kept so that opening the hero picker again does not ask
// the server each time.
//
// The use record names a day of the year only, so it is kept with the
// game-clock date it was taken on (from a query or a stage result) and
// serves that date alone. The helper list serves until one of its lenders
// shows up in today's use.
//
// A failed query logs, answers null and keeps what was held. Made by the
// account root, with itself; the one built last is Instance. Answers that
// arrive after the root has gone are dropped. Main thread only; the
// callbacks run at once from the cache, else when the answer arrives.
class FriendFightHelpManager {
 public:
  using HelpDataCallback = std::function<void(const ::FriendFightHelpData* inData)>;
  using HelperListCallback = std::function<void(const ::GameFriendFightDataList* inList)>;

  // The manager built last; null before the first and after it is gone.
  static FriendFightHelpManager* Instance() { return s_Instance; }

  explicit FriendFightHelpManager(::AccountManager* inAccountManager);
  ~FriendFightHelpManager();
  FriendFightHelpManager(const FriendFightHelpManager&) = delete;
  FriendFightHelpManager& operator=(const FriendFightHelpManager&) = delete;

  ::AccountManager* AccountManager = nullptr;

  // The use record of the last successful query or stage result, whatever
  // its date; none until then.
  const std::optional<::FriendFightHelpData>& FriendFightHelpData() const { return m_FriendFightHelpData; }
  // The record taken now (a stage result's).
  void SetFriendFightHelpData(const ::FriendFightHelpData& inData);
  // The helpers of the last successful helper query; none until then.
  std::optional<::GameFriendFightDataList> GameFriendFightDataList;

  // Today's use: the held record when it was taken today and its Day is
  // today's, else "FriendFightHelpHandler.QueryData".
  void QueryFriendHelpData(HelpDataCallback inCallback);
  // The helpers: the held list while today's use is held and names none of
  // its lenders, else "FriendFightHelpHandler.QueryFriendHelper".
  void QueryFriendHelper(HelperListCallback inCallback);

  // The account that lent the hero with this record id; null when no held
  // helper is that hero.
  const ::AccountData* FindLenderAccount(const RoleData& inRole) const;

 private:
  // The held use record, when it was taken on today's date.
  const ::FriendFightHelpData* TodaysUse() const;

  std::optional<::FriendFightHelpData> m_FriendFightHelpData;
  // TimeHelper::GetDays of the date the record was taken on.
  int m_TakenOnDay = 0;

  static inline FriendFightHelpManager* s_Instance = nullptr;
};
