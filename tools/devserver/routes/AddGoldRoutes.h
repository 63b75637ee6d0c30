#pragma once

#include "hosts/DevServer.h"
#include "EventRoutes.h"
#include "world/GameClock.h"

#include <boost/json.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string_view>

namespace devserver {

// The feature switches of the top-up, spend and growth-plan events every
// account gets: top-ups A, B and C ("130", "131", "132"), the spend events
// ("138" and the new accounts' "133") and the growth plan ("121").
inline const std::set<int> kAddGoldFeatureSwitches = {130, 131, 132, 133, 138, 121};

// The diamonds the account has topped up (the sample purchases), and one
// top-up at a time on the game clock: paid diamonds onto the header,
// recorded for the top-up events and the first top-up gift, by the day it
// was paid on. The answer is the new balance and total.
std::int64_t TopUpTotal(const boost::json::object& inAccount);
boost::json::object TopUp(boost::json::object& ioAccount, std::int64_t inGold, std::int64_t inNow = GameNow());
// The diamonds topped up on each game day (DayOf) that had a top-up.
std::map<std::int64_t, std::int64_t> TopUpsByDay(const boost::json::object& inAccount);
// When the top-ups first reached the normal month card's pay target
// (kNormalCardPayTarget); none before.
std::optional<std::int64_t> NormalCardReached(const boost::json::object& inAccount);

// As content/StaticData/PUBLIC_VARIABLE.txt has them: the top-up total that
// activates the normal month card, and the one that makes the growth plan
// the account's (QualificationsGrowthPlan).
inline constexpr std::int64_t kNormalCardPayTarget = 300;
inline constexpr std::int64_t kGrowthPlanTopUps = 600;

// The accumulated top-up, diamond-spend and growth-plan routes over each
// account:
//   - "AddGoldHandler.SamplePurchase": a top-up of "Gold" diamonds (1 to
//     100000), the store's purchase as it would be paid;
//   - "AddGoldReward_A_Handler.", "_B_", "_C_": a table that runs from a day
//     before the account's first query to a week after it, over the
//     diamonds the account has topped up, one record per account and
//     event, and its claim:
//     A pays one row ("Error_TargetGold" below its target, "Error_Received"
//     for a claimed row), B one reward of its pick and C all rewards, each
//     once ("Error_Received" after it);
//   - "CostGoldRewardHandler." and "NewAccountCostGoldRewardHandler.": the
//     same over the diamonds the account has spent since its record began
//     (every diamond a route takes, as it takes it);
//   - "GrowthPlanHandler.": a plan active once the account's top-ups reach
//     kGrowthPlanTopUps ("No Active" before), one claim per level row
//     ("FightValue Not Enough" below the row's level, "Received" after it).
// Unknown rewards answer "Error_NoRewardItem" ("No Data" for the plan).
void RegisterAddGoldRoutes(DevServer& inServer, const EventAccountAccess& inAccess, EventGrant inGrant);

// One of those routes run on an account as the server keeps it, at a time
// on the game clock (seconds); a refusal leaves the account as it was.
Reply AddGoldRoute(std::string_view inRoute, const boost::json::object& inData, boost::json::object& ioAccount,
                   std::int64_t inNow, const EventGrant& inGrant);

}  // namespace devserver
