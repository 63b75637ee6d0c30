#pragma once

#include "events/model/ActivityData.h"
#include "events/model/ActivityGroupSetting.h"
#include "foundation/core/DateTime.h"

#include <boost/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

class AccountManager;
struct AccountDataList;
struct SceneData;
struct SceneStaticData;
struct WWWError;

// The timed activities of one login: the account's attempt records (kept in
// the account copy's ActivityDatas), the paid extra attempts, the booking of
// an activity stage's end, the server's rotations, the side-story reset
// times and the maker's cross-promotion product. The server owns the counts:
// it resets them each day; the client only adds the attempt just used and
// replaces records with the server's.
//
// Every request goes through the account root's request layer; a reply that
// arrives after the root has gone is dropped. A query callback gets (error,
// null) on failure, (null, null) for a reply without data, else (null, the
// kept record, which lives as long as the manager keeps it). On failure the
// kept data stays as it was.
//
// Owned by the account root it is made with. Main thread only.
class ActivityManager {
 public:
  template <class T>
  using Callback = std::function<void(const WWWError* inError, const T* inData)>;
  using DoneCallback = std::function<void(const WWWError* inError)>;

  static constexpr std::string_view ActivityIDKey = "Activity";
  static constexpr std::string_view CountKey = "Count";
  static constexpr std::string_view TimeKey = "Time";
  static constexpr std::string_view RetryCountKey = "RetryCount";
  // The login answer's key of the server's activity definitions.
  static constexpr std::string_view ServerActivityKey = "SActivity";
  // A reply key saying the request came outside the activity's weekdays.
  static constexpr std::string_view Error_Time = "Error WeekDay";
  // See ActivityData::TimeShift.
  static constexpr int TimeShift = ActivityData::TimeShift;

  explicit ActivityManager(::AccountManager* inAccountManager);
  virtual ~ActivityManager() = default;

  ::AccountManager* AccountManager = nullptr;
  // The server's rotations; none until they arrive.
  std::shared_ptr<::ActivityGroupSettingContainer> ActivityGroupSettingContainer;
  // The last cross-promotion product; none until one arrives.
  std::shared_ptr<::CompanyProductData> CompanyProductData;
  // The end of each side-story area by area id, from the server's list.
  std::map<std::string, DateTime, std::less<>> OutcastEndTimeList;

  void QueryAcivitySettings(Callback<::ActivityGroupSettingContainer> inCallback);
  // The reply's records replace the account's.
  virtual void QueryActivityContainer(Callback<ActivityDataContainer> inCallback);
  virtual void QueryOutcastEndTimeList(Callback<OutcastTimeDataContainer> inCallback);
  // Buys one extra attempt: the server's record after the purchase replaces
  // the account's, and its "Gold" becomes the diamond total. An error
  // changes nothing.
  void AddAcivityCount(const std::string& inActivityID, DoneCallback inCallback);
  // Kept only when the reply carries a picture.
  void QueryCompany(Callback<::CompanyProductData> inCallback);
  // Nothing is kept; the list lives for the call.
  void QueryAIAccounts(Callback<AccountDataList> inCallback);
  // A GM request: only the server decides whether the account may.
  void GMResetAllActivity(DoneCallback inCallback);

  // The account's record of the stage's activity; null when the stage has
  // no activity row or the account no record.
  ActivityData* GetActivityData(const ::SceneStaticData& inScene) const;
  ActivityData* GetActivityData(std::string_view inActivityID) const;
  // Attempts left today, never below 0: 0 for an unknown row, the row's
  // Count without a record. Meaningless for unlimited rows.
  int32_t GetNowCanJoinCount(std::string_view inActivityID) const;
  int32_t GetNowCanJoinCount(const ::ActivityStaticData* inRow) const;
  // The account's level reaches the stage's, the stage has an activity, and
  // that activity may be played today.
  bool CanPlay(const ::SceneStaticData& inScene) const;
  // The end of the side-story area; now for an area the list does not hold.
  DateTime GetOutcastEndTime(std::string_view inAreaID) const;

  // An activity stage has ended: counts the attempt (when rewarded, not for
  // the expedition) and reports the activity's quests and every kind of
  // enemy killed. A stage of no activity changes nothing.
  void OnEndScene(const ::SceneData& inScene, const std::map<std::string, int, std::less<>>& inKillEnemys,
                  bool inIsGetReward);

 private:
  ::AccountData* Account() const;
  template <class T>
  void Query(std::string_view inRoute, boost::json::object inData, Callback<T> inCallback,
             std::function<const T*(T&)> inKeep);
};
