#pragma once

#include "hosts/DevServer.h"
#include "rules/Economy.h"

#include <boost/json.hpp>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace devserver {

// What the expedition and tower routes read of the content: the stage
// type, layer (ClassID) and activity of each expedition and tower stage,
// and the activities of the event tower. Empty without content.
struct TrialContent {
  struct Stage {
    int type = 0;
    std::int64_t layer = 0;
    std::string activity;
    // The stage's drop, which a won expedition level pays.
    std::string drop;
  };
  std::map<std::string, Stage, std::less<>> stages;
  // Activity ids of type "Activity UnlimitedTower".
  std::map<std::string, bool, std::less<>> eventTowers;
  // The drop tables the expedition's levels roll from; none: a won level
  // pays nothing.
  std::shared_ptr<const EconomyContent> drops;
};

// Units of an item onto the account, the granted entry as an answer lists it.
using TrialGrant =
    std::function<boost::json::object(boost::json::object& inAccount, const std::string& inItemID, std::int64_t inCount)>;
TrialContent ReadTrialContent(const std::filesystem::path& inContent);

// Runs a handler on the account a request names, under the account store's
// lock; a GM route is refused there for every account that is no GM.
using TrialAccountHandler = std::function<Reply(const ReceivedRequest&, boost::json::object& inAccount)>;
using TrialAccountAccess = std::function<DevServer::Handler(TrialAccountHandler)>;

// The expedition and tower routes over each account:
//   - "ExpeditionHandler.QueryData": the account's record of today (a new
//     day starts it again at level 0 with no damage) and the day's 15
//     opponents, sample accounts growing with the level; the GM routes set
//     the level, restart the day and pass the current level;
//   - "UnlimitedTowerHandler.QueryFirstKillList" (the server's first kills)
//     and ".QueryActivityTowerData" (the event tower's progress, {} before
//     any clear);
//   - "StageHandler.EndGame", registered before, is wrapped: for an
//     expedition stage the record keeps the damage maps the request carries
//     and a won battle moves the level on and pays the level's stage drop
//     (the battle is booked without the stage's own clear, whose stars an
//     expedition battle does not report; a sweep is paid as a clear); a
//     cleared tower layer above the
//     progress becomes the progress, the first clear of a layer its first
//     kill, and the answer carries the new "UnlimitedTower" record and the
//     first kills (or "ActivityUnlimitedTower" for the event tower).
void RegisterTrialRoutes(DevServer& inServer, const TrialAccountAccess& inAccess,
                         std::shared_ptr<const TrialContent> inContent, TrialGrant inGrant = {});

}  // namespace devserver
