#pragma once

#include "hosts/DevServer.h"
#include "routes/WorldBossStore.h"

#include <boost/json.hpp>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace devserver {

// What the activity, world boss, abyss and ranking routes read of the
// content: each activity row's daily attempts and paid-attempt prices, the
// world boss stage and the abyss stages. Empty without content.
struct ActivityContent {
  struct Row {
    int count = 1;
    std::vector<std::int64_t> resetCosts;
    std::string group;
    std::string type;
    // The row's last day ("yyyy/M/d H:m:s"); empty: none.
    std::string endTime;
  };
  std::map<std::string, Row, std::less<>> rows;
  // The row ids in table order.
  std::vector<std::string> order;
  // The world boss stages (stage type 13), in table order: one a day.
  std::vector<std::string> worldBossScenes;
  // The abyss stages of layer 0, in table order.
  std::vector<std::string> abyssScenes;
};
ActivityContent ReadActivityContent(const std::filesystem::path& inContent);

// Runs a handler on the account a request names, under the account store's
// lock; a GM route is refused there for every account that is no GM.
using ActivityAccountHandler = std::function<Reply(const ReceivedRequest&, boost::json::object& inAccount)>;
using ActivityAccountAccess = std::function<DevServer::Handler(ActivityAccountHandler)>;
// Adds units of an item to the account as the other routes do; the answer
// is the granted entry.
using ActivityGrant =
    std::function<boost::json::object(boost::json::object& inAccount, const std::string& inItemID, std::int64_t inCount)>;

// The activity, world boss, abyss and leaderboard routes:
//   - "ActivityHandler.": one rotation per activity row of the content, in
//     table order, under the row's group, from a fixed start to the row's
//     end date (or far ahead), so every shipped mode is on the lists and the
//     row's own weekdays and hours decide when it is open (the duel, which
//     the client always lists, has none); the account's attempt records ("ActivityDatas", which the login
//     answer carries), a paid attempt at the row's next "ResetCosts" price
//     (refused with "Times not enough" past the last, "ErrorGoldNotEnough"
//     without the diamonds; it gives one attempt back and answers the record
//     with the new "Gold" total), the side stories' reset at the next
//     midnight, the maker's product, one computer-steered account, and the
//     GM reset of every record;
//   - "RankingHandler.": the six boards, sample players and guilds with the
//     account's own entry (its guild's on the guild boards, ranked only on a
//     hero board of a hero it owns);
//   - "WorldBossHandler.": the day's boss of the world boss store, the one
//     pool and ranking every account shares (WorldBossStore.h), and its GM
//     routes;
//   - "AbyssHandler.QueryAbyssData": a set of sample players on layer 0 with
//     the account's entry ("DevAbyss"); the reward (coins) of a week the
//     account played the abyss in (a room result kept, RoomRecordRoutes.h)
//     comes with its first query after that week, once. The GM routes move
//     the account's stage, reset it or turn its week (its play of this week
//     then counts as last week's).
// The GM routes answer GM accounts only (the access refuses the others).
void RegisterActivityRoutes(DevServer& inServer, const ActivityAccountAccess& inAccess,
                            std::shared_ptr<const ActivityContent> inContent, ActivityGrant inGrant,
                            std::shared_ptr<WorldBossStore> inWorldBoss);

}  // namespace devserver
