/*
 * Fetches leaderboards and keeps them, with one shared request path behind all the public queries.
 * That path maps the reply, merges the player's or guild's own entry into the list, works out the
 * places again, stores the board and calls back. The queries differ in their route, in how the own
 * entry is merged and in where the board is kept. When there is no connection or no usable reply,
 * the caller gets the held board instead.
 */
#include "online/RankingManager.h"

#include "net/HttpManager.h"
#include "net/ReplyMapping.h"
#include "startup/AccountManager.h"

#include <algorithm>
#include <utility>

namespace {

constexpr std::string_view kService = "RankingManager";

}  // namespace

RankingManager::RankingManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}

void RankingManager::Query(std::string_view inRoute, boost::json::object inData, OwnEntry inOwn,
                           std::function<const RankDataList*()> inHeld, std::function<RankDataList&()> inStore,
                           Callback inCallback) {
  // Used both when nothing can be sent and when the reply fails. The empty board is static because
  // the callback takes a reference, which stays valid after this lambda returns.
  auto answerHeld = [inHeld, inCallback] {
    static const RankDataList kEmpty;
    const RankDataList* held = inHeld();
    if (inCallback) inCallback(held ? *held : kEmpty);
  };
  if (!AccountManager || !AccountManager->HttpManager) {
    answerHeld();
    return;
  }
  // Copied into a string because the view may no longer be valid when the reply handler uses the
  // route.
  const std::string route(inRoute);
  AccountManager->HttpManager->Request(
      route, inData,
      AccountManager->WhileAlive([route, inOwn, inStore, inCallback, answerHeld](const WWWError* inError,
                                                                                 const boost::json::object* inReply) {
        std::optional<RankDataList> list = MapReply<RankDataList>(inError, inReply, kService, route);
        if (!list) {
          answerHeld();
          return;
        }
        const bool hasOwn = list->HasPlayerData();
        // Takes out the first entry with the own name, even when the own entry is then left out
        // for being unranked. With own entry Mira at rank 0, a Mira in the server's list
        // disappears and none is added.
        if (inOwn != OwnEntry::Append && hasOwn) {
          auto same = std::find_if(list->Ranks.begin(), list->Ranks.end(),
                                   [&](const RankData& entry) { return entry.Name == list->PlayerData.Name; });
          if (same != list->Ranks.end()) list->Ranks.erase(same);
        }
        // Rank 0 means unranked, and only the hero boards drop the own entry for it.
        if (hasOwn && (inOwn != OwnEntry::ReplaceByNameWhenRanked || list->PlayerData.Rank != 0))
          list->Ranks.push_back(list->PlayerData);
        // Runs after the merge, since a removed or added entry shifts the places of those below
        // it.
        list->ReRankAll();
        // Asked for only after success: for a hero board this call creates the map entry, and
        // doing so on a failure would leave an empty board that later calls take for a held one.
        RankDataList& board = inStore();
        board = std::move(*list);
        if (inCallback) inCallback(board);
      }));
}

// The board is captured by reference and used when the reply arrives, so pass only boards that
// live as long as the manager, such as its members.
void RankingManager::Query(std::string_view inRoute, OwnEntry inOwn, RankDataList& ioBoard, Callback inCallback) {
  Query(
      inRoute, {}, inOwn, [&ioBoard]() -> const RankDataList* { return &ioBoard; },
      [&ioBoard]() -> RankDataList& { return ioBoard; }, std::move(inCallback));
}

void RankingManager::QueryPlayerFightValue(Callback inCallback) {
  Query("RankingHandler.QueryPlayerFightValue", OwnEntry::Append, PlayerFightValueRankList, std::move(inCallback));
}

void RankingManager::QueryPlayerTotalFightValue(Callback inCallback) {
  Query("RankingHandler.QueryPlayerTotalFightValue", OwnEntry::Append, PlayerTotalFightValueRankList,
        std::move(inCallback));
}

void RankingManager::QueryAchieveCount(Callback inCallback) {
  Query("RankingHandler.QueryAchieveCount", OwnEntry::Append, AchieveCountRankList, std::move(inCallback));
}

void RankingManager::QueryGuildFightValue(Callback inCallback) {
  Query("RankingHandler.QueryGuildFightValue", OwnEntry::ReplaceByName, GuildFightValueRankList, std::move(inCallback));
}

void RankingManager::QueryGuildActive(Callback inCallback) {
  Query("RankingHandler.QueryGuildActive", OwnEntry::ReplaceByName, GuildActiveList, std::move(inCallback));
}

void RankingManager::QueryRoleFightValue(bool inForce, const std::string& inRoleID, Callback inCallback) {
  if (!inForce) {
    // A held board answers before this function returns, so the callback must be ready to run
    // inside the call.
    if (auto held = QueryRoleFightValueRankMap.find(inRoleID); held != QueryRoleFightValueRankMap.end()) {
      if (inCallback) inCallback(held->second);
      return;
    }
  }
  // A failed board is not kept, so the next call asks again.
  Query(
      "RankingHandler.QueryRoleFightValue", {{"StaticID", inRoleID}}, OwnEntry::ReplaceByNameWhenRanked,
      [this, inRoleID]() -> const RankDataList* {
        // Looked up when the failure is answered, not when the request is sent, so a board that
        // another request stored meanwhile is the one given.
        auto held = QueryRoleFightValueRankMap.find(inRoleID);
        return held == QueryRoleFightValueRankMap.end() ? nullptr : &held->second;
      },
      [this, inRoleID]() -> RankDataList& { return QueryRoleFightValueRankMap[inRoleID]; }, std::move(inCallback));
}
