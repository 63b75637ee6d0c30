#pragma once

#include "net/WWWError.h"
#include "online/model/EndPointData.h"
#include "online/model/KingRankData.h"
#include "online/model/ServerInfo.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class AccountManager;

// Matchmaking and room-server choice for one login, and the constants the
// room code shares (room sizes, error ids, lobby message keys).
//
// Every request goes through the account root's request layer. A reply
// callback gets (the error, null) when the request failed or the reply is
// empty or does not map onto its record, else (null, the record); the record
// lives for the call only. Errors are not shown here: the caller decides.
//
// Owned by the account root it is made with; answers that arrive after the
// root has gone are dropped. Main thread only.
class MatchRoomManager {
 public:
  template <class T>
  using Callback = std::function<void(const WWWError* inError, const T* inReply)>;
  using DoneCallback = std::function<void(const WWWError* inError)>;
  using EndPointData = GNET::MatchRoom::EndPointData;
  using ServerInfos = RoomServer::Entry::ServerInfos;

  static constexpr std::string_view RoomServerCollecitonName = "RoomServerInfo";
  static constexpr std::string_view RoomCollecitonName = "RoomInfo";
  static constexpr std::string_view BestKingScoreCollecitonName = "BestKingScore";
  static constexpr std::string_view FightValueNotEnoughError = "FightValueNotEnoughError";
  static constexpr std::string_view RoomNotFoundError = "RoomNotFoundError";
  static constexpr std::string_view ServerIDKey = "ServerID";
  static constexpr std::string_view RoomIDKey = "RoomID";
  static constexpr std::string_view TimeKey = "Time";
  static constexpr std::string_view MasterKey = "Master";
  static constexpr std::string_view MembersKey = "Members";
  static constexpr std::string_view CountKey = "Count";
  static constexpr std::string_view SceneIDKey = "SceneID";
  static constexpr std::string_view GuildNameKey = "Guild";
  static constexpr std::string_view FriendsKey = "FBs";
  static constexpr std::string_view LastRoomIDKey = "LastRoom";
  static constexpr std::string_view RoomServerUpdateTimeKey = "UpdateTime";
  static constexpr std::string_view KingWeekScoreCollectionName = "WeekKingScore";
  static constexpr std::string_view KingScoreCollectionName = "NowKingScore";
  static constexpr std::string_view KingScoreKey = "KingScore";
  static constexpr std::string_view ScoreKey = "Score";
  static constexpr std::string_view KillKey = "Kill";
  static constexpr std::string_view DeadKey = "Dead";
  static constexpr std::string_view NameKey = "Name";
  static constexpr std::string_view FightValueKey = "FightValue";
  static constexpr std::string_view GotRewardKey = "GotReward";
  static constexpr std::string_view AutoMatchKey = "AutoMatch";
  static constexpr std::string_view GetAIKey = "GetAI";
  static constexpr std::string_view AIDatasKey = "AIData";
  static constexpr std::string_view KingRewardID = "10";
  static constexpr std::string_view PVP1V1RewardID = "16";
  static constexpr int32_t BestScoreCount = 6;
  static constexpr int32_t RankLimit = 20;
  // Players of a co-op room: the room size of co-op activity scenes, and the
  // count below which the master may call AI players or the room is offered
  // for matching.
  static constexpr int32_t PVECount = 4;
  // Players of a King PVP room.
  static constexpr int32_t PVPCount = 4;
  static constexpr int32_t MaxCharacterCount = 3;
  // The King PVP entry ticket.
  static constexpr std::string_view KingEnterItemID = "65";
  static constexpr int32_t PVPLessScore = 300;
  static constexpr std::array<int32_t, 3> PVPResetScores{5400, 3600, 1800};

  static constexpr std::string_view GetServerIPRoute = "MatchRoomHandler.GetServerIP";
  static constexpr std::string_view GetRoomServerIPRoute = "MatchRoomHandler.GetRoomServerIP";
  static constexpr std::string_view GetRoomServerInfoRoute = "MatchRoomHandler.GetRoomServerInfo";
  static constexpr std::string_view QueryRoomListRoute = "MatchRoomHandler.QueryRoomList";
  static constexpr std::string_view QueryRegionsInfoRoute = "MatchRoomHandler.QueryRegionsInfo";
  static constexpr std::string_view DeleteRoomInfoServerIDRoute = "MatchRoomHandler.DeleteRoomInfoServerID";
  static constexpr std::string_view MatchPVPRoomRoute = "MatchRoomHandler.MatchPVPRoom";
  static constexpr std::string_view MatchPVERoomRoute = "MatchRoomHandler.MatchPVERoom";
  static constexpr std::string_view QueryWorldKingRankDatasRoute = "MatchRoomHandler.QueryWorldKingRankDatas";
  static constexpr std::string_view GMSetKingScoreRoute = "MatchRoomHandler.GMSetKingScore";
  static constexpr std::string_view GMKingPVPEndGameRoute = "MatchRoomHandler.GMKingPVPEndGame";
  static constexpr std::string_view GMPVP1V1EndGameRoute = "MatchRoomHandler.GMPVP1V1EndGame";

  explicit MatchRoomManager(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;
  // The region sent with server requests; the region test sets it.
  int32_t BestRegion = 1;
  // The world King ranking last received.
  KingRankDataList WorldKingRankDatas;

  // A room server on which to create a room (empty ID).
  void GetServerIP(Callback<EndPointData> inCallback);
  // The server holding that room.
  void GetRoomServerIP(const std::string& inRoomID, Callback<EndPointData> inCallback);
  void GetRoomServerInfo(Callback<ServerInfos> inCallback);
  void QueryRoomList(const GNET::MatchRoom::QueryRoomInfo& inQuery,
                     Callback<GNET::MatchRoom::RoomDBInfoContainer> inCallback);
  // The room servers, each with its region and load.
  void QueryRegionsInfo(Callback<ServerInfos> inCallback);
  void DeleteRoomInfoServerID(Callback<ServerInfos> inCallback, const ServerInfos& inInfos);
  // The server and, in ID, the King PVP room to join (empty: create one).
  void MatchPVPRoom(Callback<EndPointData> inCallback);
  // The server and, in ID, the co-op room of the scene to join (empty:
  // create one). The last room id goes as given, empty too.
  void MatchPVERoom(const std::string& inSceneID, const std::string& LastRoomID, Callback<EndPointData> inCallback);
  // The world ranking with the own entry named and sorted in; its items go
  // into the inventory. An error keeps the earlier ranking.
  void QueryWorldKingRankDatas(Callback<KingRankDataList> inCallback);
  // The three GM requests: only the server decides whether the account may.
  void GMSetKingScore(int32_t theValue, DoneCallback inCallback);
  void GMKingPVPEndGame(int32_t theValue, const std::vector<std::string>& inRoles, DoneCallback inCallback);
  void GMPVP1V1EndGame(int32_t theValue, const std::vector<std::string>& inRoles, DoneCallback inCallback);

 private:
  template <class T>
  void Send(std::string_view inRoute, boost::json::object inData, Callback<T> inCallback,
            std::function<void(T&)> inOnReply = {});
  void SendDone(std::string_view inRoute, boost::json::object inData, DoneCallback inCallback);
};
