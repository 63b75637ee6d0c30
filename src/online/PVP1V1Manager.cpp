/*
 * Sends the one-against-one requests to the server by route and brings the answers back to the
 * caller's callback. Matching and the GM requests pass the answer straight on. The ladder query
 * first stores the board in the manager, then feeds quests and inventory from it, and calls back
 * last, so the caller finds both already updated.
 */
#include "online/PVP1V1Manager.h"

#include "items/ItemManager.h"
#include "online/MatchRoomManager.h"
#include "online/model/ServerInfo.h"
#include "quests/QuestManager.h"
#include "quests/model/QuestType.h"
#include "startup/AccountManager.h"
#include "startup/AccountRequest.h"

#include <utility>

namespace {
constexpr std::string_view kService = "PVP1V1Manager";
}  // namespace

PVP1V1Manager::PVP1V1Manager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}

void PVP1V1Manager::MatchPVP1V1Room(Callback<GNET::MatchRoom::EndPointData> inCallback) {
  // Region 1 is the fallback when there is no account root or it has no match room manager.
  const int32_t region = AccountManager && AccountManager->MatchRoomManager ? AccountManager->MatchRoomManager->BestRegion : 1;
  RequestRecord<GNET::MatchRoom::EndPointData>(
      AccountManager, kService, MatchPVP1V1RoomRoute, {{RoomServer::Entry::ServerInfo::RegionKey, region}},
      [inCallback = std::move(inCallback)](const WWWError* inError, GNET::MatchRoom::EndPointData* inReply) {
        if (inCallback) inCallback(inError, inReply);
      });
}

void PVP1V1Manager::QueryPVP1V1RankRankDatas(Callback<::RankDataList> inCallback) {
  RequestRecord<::RankDataList>(
      AccountManager, kService, QueryPVP1V1RankRankDatasRoute, {},
      [this, inCallback = std::move(inCallback)](const WWWError* inError, ::RankDataList* inReply) {
        // A failed query leaves before the store below, so the board held from an earlier answer
        // survives it.
        if (!inReply) {
          if (inCallback) inCallback(inError, nullptr);
          return;
        }
        // Stored first, because the quest level, the items and the pointer given to the callback
        // are all read from the member. The next successful answer overwrites the same object, so
        // a caller that keeps the pointer will see the newer ladder through it.
        RankDataList = std::move(*inReply);
        // Quests get the band, not the raw score: 300 points are reported as level 2.
        if (AccountManager->QuestManager)
          AccountManager->QuestManager->ProcessQuestProgress(
              QuestType::PVP1V1Cup, PVP1V1Score::GetScoreLevel(RankDataList.PlayerData.Value), 0);
        if (AccountManager->ItemManager)
          for (const ItemData& item : RankDataList.Items) AccountManager->ItemManager->UpdateClientItem(item);
        if (inCallback) inCallback(nullptr, &RankDataList);
      });
}

void PVP1V1Manager::GMPVP1V1AddScore(int32_t inValue, DoneCallback inCallback) {
  RequestDone(AccountManager, GMPVP1V1AddScoreRoute, {{PVP1V1Score::ScoreKey, inValue}}, std::move(inCallback));
}

void PVP1V1Manager::GMPVP1V1NextWeek(DoneCallback inCallback) {
  RequestDone(AccountManager, GMPVP1V1NextWeekRoute, {}, std::move(inCallback));
}
