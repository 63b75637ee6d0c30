#pragma once

#include "DevServer.h"
#include "GuildRoutes.h"
#include "RoomRoutes.h"
#include "WorldBossStore.h"

#include <boost/json.hpp>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace devserver {

// What the room results are kept against: the abyss layer's stages, the
// guild boss stages and the King ladder's bands.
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
};
RoomRecordContent ReadRoomRecordContent(const std::filesystem::path& inContent);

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
//     kept (never below 0 points); the answer is {"RealScore": the change
//     kept}.
// Only this process's room server may call it: a request without the key
// RoomRecordKeeper passes is refused.
void RegisterRoomRecordRoutes(DevServer& inServer, const RoomAccountAccess& inAccess, RoomRecordContent inContent,
                              std::shared_ptr<WorldBossStore> inWorldBoss);

// The room server's keeper: the route above, run in-process. Any thread.
std::function<std::optional<boost::json::object>(const boost::json::object& inRecord)> RoomRecordKeeper(
    const DevServer& inServer);

}  // namespace devserver
