#pragma once

#include "hosts/DevServer.h"
#include "routes/GuildRoutes.h"
#include "routes/RoomRoutes.h"
#include "routes/WorldBossStore.h"

#include <boost/json.hpp>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace devserver {

// What the room results are kept against: the abyss layer's stages, the
// guild boss stages, the King ladder's bands, and what a won King battle
// and a won duel pay.
struct RoomRecordContent {
  // The abyss stages of layer 0, in table order.
  std::vector<std::string> abyssScenes;
  // A band of the King ladder: up to CupPoint points, a gain counts
  // GetPercent of itself, a loss LosePercent. Ascending.
  struct KingBand {
    std::int64_t CupPoint = 0;
    std::int64_t GetPercent = 100;
    std::int64_t LosePercent = 100;
  };
  std::vector<KingBand> kingBands;
  // Only its guild boss stages are read.
  GuildContent guilds;
  // A reward row of "StaticData/KingPVPReward": the places MinRank..Rank at
  // the fight values MinFightValue..FightValue are paid the drop; the
  // bands worked out as the client works them out for its reward tables.
  struct RewardRow {
    std::int64_t rank = 0;
    std::int64_t minRank = 1;
    std::int64_t fightValue = 1;
    std::int64_t minFightValue = 0;
    std::string drop;
    // The text key of the row's band in the reward tables (RankDisplay).
    std::string display;
  };
  // The King battle's "Single" rows, by place and fight value; the duel's
  // "Single1V1" rows, by fight value alone (a win).
  std::vector<RewardRow> kingRewards;
  std::vector<RewardRow> duelRewards;
  // The one-against-one ladder: what a win adds and a loss takes off.
  std::int64_t duelWin = 90;
  std::int64_t duelLoss = 60;
  // The drop tables the rewards roll; none: nothing is paid.
  std::shared_ptr<const EconomyContent> economy;
};
// The row of the list for the place and the fight value; none when no band
// holds both.
const RoomRecordContent::RewardRow* RewardRowOf(const std::vector<RoomRecordContent::RewardRow>& inRows,
                                                 std::int64_t inRank, std::int64_t inFightValue);
// Units of an item onto the account, as every route pays them: the item's
// entry for the answer's item list.
using RoomGrant = std::function<boost::json::object(boost::json::object& ioAccount, const std::string& inItemID,
                                                    std::int64_t inCount)>;
RoomRecordContent ReadRoomRecordContent(const std::filesystem::path& inContent);
// The rows of one reward kind of StaticData/KingPVPReward ("Single",
// "PVP1V1", ...; "Week" takes every kind the table does not name, as the
// client's week list does), banded as above; none without content.
std::vector<RoomRecordContent::RewardRow> ReadRewardRows(const std::filesystem::path& inContent, std::string_view inType);
// The first row whose band of places holds the rank, whatever its fight
// values (the week rows band by score level alone); none when no band does.
const RoomRecordContent::RewardRow* RankRowOf(const std::vector<RoomRecordContent::RewardRow>& inRows, std::int64_t inRank);

// "RoomRecordHandler.KeepRoomRecord" keeps one player's room result (the
// room server's record, roomserver::RecordKeeper) on the account and answers
// what the player's result message adds:
//   - "WorldBoss": the damage goes to the day's boss of the world boss
//     store, the pool every account shares (never past what it holds); the
//     answer is {"BossDamage": what was counted};
//   - "GuildBoss": a guild member's damage on its guild's boss is kept on
//     its line of the week (GuildRoutes.h); the answer is {"BossDamage":
//     what was counted};
//   - "Abyss": a win passes the stage (the highest passed stays) and clears
//     the boss's damage; a loss adds the battle's share of the boss to it
//     (never the whole); the heroes' lost HP carries on; the answer is
//     {"Abyss": the record as the abyss query shows it};
//   - "King": the ladder change, by the band of the account's points, is
//     kept (never below 0 points) and the place's "Single" row at the
//     account's fight value is paid; the answer is {"RealScore": the change
//     kept, "ResultData": {"ItemList", "AccountInfo"} of what was paid};
//   - "Duel": a win adds duelWin to the account's one-against-one score
//     and pays the "Single1V1" row at its fight value, a loss takes duelLoss
//     off (never below 0); the answer is {"NowScore", "AddScore" (the
//     change kept), "ResultData" of a win}.
// Only this process's room server may call it: a request without the key
// RoomRecordKeeper passes is refused.
void RegisterRoomRecordRoutes(DevServer& inServer, const RoomAccountAccess& inAccess, RoomRecordContent inContent,
                              std::shared_ptr<WorldBossStore> inWorldBoss, RoomGrant inGrant = {});

// "RoomRecordHandler.WorldBossHP" answers {"HP": what the world boss's
// shared pool still holds} for the day's boss stage ("Scene"), to the room
// server alone; another stage is "NoData".
//
// The room server's keeper: the route above, run in-process. Any thread.
std::function<std::optional<boost::json::object>(const boost::json::object& inRecord)> RoomRecordKeeper(
    const DevServer& inServer);
// The room server's bound on a world boss's HP (roomserver::BossHPBound):
// the route above, run in-process. Any thread.
std::function<std::optional<std::int64_t>(const std::string& inScene)> RoomBossHP(const DevServer& inServer);

}  // namespace devserver
