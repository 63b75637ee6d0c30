/*
 * Builds the JSON body for a room or ranking request, sends it under its route and hands the
 * answer to the caller's callback. Requests that expect a record pass through Send, which can
 * first let a hook work on the record; the GM requests pass through SendDone, whose callback gets
 * no record. BestRegion is read when a request is made, so a change affects later calls and not
 * those already sent. The ranking query also keeps state: it rebuilds WorldKingRankDatas before
 * its caller hears of the answer.
 */
#include "online/MatchRoomManager.h"

#include "foundation/core/JsonSerializer.h"
#include "items/ItemManager.h"
#include "net/HttpManager.h"
#include "net/ReplyMapping.h"
#include "online/model/NetPlayerInfo.h"
#include "startup/AccountManager.h"
#include "startup/AccountRequest.h"
#include "startup/model/AccountData.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace {

constexpr std::string_view kService = "MatchRoomManager";

// Keeps order and duplicates. An empty list gives an empty array, so its key is still present in
// the body.
boost::json::array Texts(const std::vector<std::string>& inTexts) {
  boost::json::array out;
  for (const std::string& text : inTexts) out.emplace_back(text);
  return out;
}

}  // namespace

// The leading :: is needed because the member AccountManager hides the class of that name in this
// scope.
MatchRoomManager::MatchRoomManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}

template <class T>
void MatchRoomManager::Send(std::string_view inRoute, boost::json::object inData, Callback<T> inCallback,
                            std::function<void(T&)> inOnReply) {
  RequestRecord<T>(AccountManager, kService, inRoute, std::move(inData),
                   [inCallback = std::move(inCallback), inOnReply = std::move(inOnReply)](const WWWError* inError,
                                                                                         T* inRecord) {
                     // The hook gets the record as mutable and runs first, so what it stores is in
                     // place when the caller's callback runs. Without a record it is skipped,
                     // which leaves stored state untouched on failure.
                     if (inRecord && inOnReply) inOnReply(*inRecord);
                     if (inCallback) inCallback(inError, inRecord);
                   });
}

void MatchRoomManager::SendDone(std::string_view inRoute, boost::json::object inData, DoneCallback inCallback) {
  RequestDone(AccountManager, inRoute, std::move(inData), std::move(inCallback));
}

void MatchRoomManager::GetServerIP(Callback<EndPointData> inCallback) {
  Send<EndPointData>(GetServerIPRoute, {{RoomServer::Entry::ServerInfo::RegionKey, BestRegion}},
                     std::move(inCallback));
}

void MatchRoomManager::GetRoomServerIP(const std::string& inRoomID, Callback<EndPointData> inCallback) {
  Send<EndPointData>(GetRoomServerIPRoute, {{RoomIDKey, inRoomID}}, std::move(inCallback));
}

void MatchRoomManager::GetRoomServerInfo(Callback<ServerInfos> inCallback) {
  Send<ServerInfos>(GetRoomServerInfoRoute, {}, std::move(inCallback));
}

void MatchRoomManager::QueryRoomList(const GNET::MatchRoom::QueryRoomInfo& inQuery,
                                     Callback<GNET::MatchRoom::RoomDBInfoContainer> inCallback) {
  Send<GNET::MatchRoom::RoomDBInfoContainer>(QueryRoomListRoute,
                                             JsonSerializer::s_JsonSerializer.SerializeToJson(inQuery),
                                             std::move(inCallback));
}

void MatchRoomManager::QueryRegionsInfo(Callback<ServerInfos> inCallback) {
  Send<ServerInfos>(QueryRegionsInfoRoute, {}, std::move(inCallback));
}

void MatchRoomManager::DeleteRoomInfoServerID(Callback<ServerInfos> inCallback, const ServerInfos& inInfos) {
  // The infos are turned into JSON before the request leaves, so the reference need not outlive
  // this call.
  Send<ServerInfos>(DeleteRoomInfoServerIDRoute, JsonSerializer::s_JsonSerializer.SerializeToJson(inInfos),
                    std::move(inCallback));
}

void MatchRoomManager::MatchPVPRoom(Callback<EndPointData> inCallback) {
  Send<EndPointData>(MatchPVPRoomRoute, {{RoomServer::Entry::ServerInfo::RegionKey, BestRegion}},
                     std::move(inCallback));
}

void MatchRoomManager::MatchPVERoom(const std::string& inSceneID, const std::string& LastRoomID,
                                    Callback<EndPointData> inCallback) {
  Send<EndPointData>(MatchPVERoomRoute,
                     {{SceneIDKey, inSceneID},
                      {LastRoomIDKey, LastRoomID},
                      {RoomServer::Entry::ServerInfo::RegionKey, BestRegion}},
                     std::move(inCallback));
}

void MatchRoomManager::QueryWorldKingRankDatas(Callback<KingRankDataList> inCallback) {
  Send<KingRankDataList>(
      QueryWorldKingRankDatasRoute, {},
      [this, inCallback = std::move(inCallback)](const WWWError* inError, const KingRankDataList* inReply) {
        if (!inCallback) return;
        if (!inReply) return inCallback(inError, nullptr);
        // Passes the stored ranking and not the reply: it has the own entry in its list, and the
        // pointer still holds after the callback returns. The next successful query changes what
        // it points at.
        inCallback(nullptr, &WorldKingRankDatas);
      },
      [this](KingRankDataList& ioRanking) {
        // Replaces the whole ranking, so the own entry added below does not pile up over repeated
        // queries.
        WorldKingRankDatas = ioRanking;
        // A reference, so the name and guild filled in below stay in MyData as well as in the copy
        // added to the list.
        KingRankData& own = WorldKingRankDatas.MyData;
        if (const ::AccountData* account = AccountManager->AccountData.get()) {
          if (account->Info) own.Name = account->Info->Name;
          if (account->Guild) own.Guild = account->Guild->GuildName;
        }
        WorldKingRankDatas.RankList.push_back(own);
        // Stable, so on equal ranks the own entry, added last, stays behind the others. A reply
        // with ranks 4, 1, 2 and own rank 3 ends up as 1, 2, 3, 4.
        std::stable_sort(WorldKingRankDatas.RankList.begin(), WorldKingRankDatas.RankList.end(),
                         [](const KingRankData& a, const KingRankData& b) { return a.Rank < b.Rank; });
        if (AccountManager->ItemManager)
          for (const ItemData& item : WorldKingRankDatas.Items) AccountManager->ItemManager->UpdateClientItem(item);
      });
}

void MatchRoomManager::GMSetKingScore(int32_t theValue, DoneCallback inCallback) {
  SendDone(GMSetKingScoreRoute, {{ScoreKey, theValue}}, std::move(inCallback));
}

void MatchRoomManager::GMKingPVPEndGame(int32_t theValue, const std::vector<std::string>& inRoles,
                                        DoneCallback inCallback) {
  SendDone(GMKingPVPEndGameRoute, {{ScoreKey, theValue}, {GNET::NetPlayerInfo::RoleIDsKey, Texts(inRoles)}},
           std::move(inCallback));
}

void MatchRoomManager::GMPVP1V1EndGame(int32_t theValue, const std::vector<std::string>& inRoles,
                                       DoneCallback inCallback) {
  SendDone(GMPVP1V1EndGameRoute, {{ScoreKey, theValue}, {GNET::NetPlayerInfo::RoleIDsKey, Texts(inRoles)}},
           std::move(inCallback));
}
