#pragma once

#include "net/WWWError.h"
#include "online/model/EndPointData.h"
#include "online/model/RankData.h"

#include <cstdint>
#include <functional>
#include <string_view>

class AccountManager;

// The one-against-one battle requests of one login and its latest
// leaderboard. A reply callback gets (the error, null) when the request
// failed or the reply is empty, else (null, the record); the leaderboard
// passed is the one now held.
//
// Owned by the account root it is made with; answers after the root has gone
// are dropped. Main thread only.
class PVP1V1Manager {
 public:
  template <class T>
  using Callback = std::function<void(const WWWError* inError, const T* inReply)>;
  using DoneCallback = std::function<void(const WWWError* inError)>;

  static constexpr std::string_view MatchPVP1V1RoomRoute = "MatchRoomHandler.MatchPVP1V1Room";
  static constexpr std::string_view QueryPVP1V1RankRankDatasRoute = "MatchRoomHandler.QueryPVP1V1RankRankDatas";
  static constexpr std::string_view GMPVP1V1AddScoreRoute = "MatchRoomHandler.GMPVP1V1AddScore";
  static constexpr std::string_view GMPVP1V1NextWeekRoute = "MatchRoomHandler.GMPVP1V1NextWeek";
  // The same ticket as the AI battle's: one per battle of either mode.
  static constexpr std::string_view EnterItemID = "70";

  explicit PVP1V1Manager(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;
  ::RankDataList RankDataList;

  // The room server and, in ID, the room to join (empty: create one).
  void MatchPVP1V1Room(Callback<GNET::MatchRoom::EndPointData> inCallback);
  // The week's ladder: kept, reported to the cup quests by the own score
  // level, its items put into the inventory.
  void QueryPVP1V1RankRankDatas(Callback<::RankDataList> inCallback);
  // GM requests; only the server decides whether the account may.
  void GMPVP1V1AddScore(int32_t inValue, DoneCallback inCallback);
  void GMPVP1V1NextWeek(DoneCallback inCallback);
};
