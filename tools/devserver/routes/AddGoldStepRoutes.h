#pragma once

#include "hosts/DevServer.h"
#include "routes/EventRoutes.h"

#include <boost/json.hpp>

#include <cstdint>
#include <functional>
#include <set>
#include <string_view>

namespace devserver {

// The switches of the stepped and consecutive-day top-ups, the top-up
// ranking and the month cards, on for every account.
inline const std::set<int> kAddGoldStepFeatureSwitches = {175, 264, 263, 112, 113, 26, 27};

using AddGoldStepAccountHandler = std::function<Reply(const ReceivedRequest&, boost::json::object& inAccount)>;
using AddGoldStepAccountAccess = std::function<DevServer::Handler(AddGoldStepAccountHandler)>;

// One run of each event, open from a day before the account first asks to
// six days after, and one record per account:
//   - "AddGoldReward_Step_Handler.": three steps (300, 3000, 6480 diamonds)
//     of two rewards each; 500 diamonds counted; one claim per step
//     ("Error_Received" after it, "Error_TargetGold" below the target,
//     "Error_Data" for no such step, "Error_NoRewardItem" for no such
//     reward);
//   - "AddGoldContinueHandler.": rows of 100 a day for 1 and 3 days and of
//     300 for 2 days; 120 topped up today and 320 yesterday; one claim per
//     row ("Error_Rewarded", "Error_Data", "Error_AddGoldDay");
//   - "AddGoldRankHandler.": bands 1-3 (1000), 4-10 (500), 11-50 (100); the
//     account at 600 among three sample players;
//   - "MonthCardHandler.QueryMonthCardData": the normal card activated two
//     days ago, the level-1 card ending in ten days.
void RegisterAddGoldStepRoutes(DevServer& inServer, const AddGoldStepAccountAccess& inAccess, EventGrant inGrant);

// Whether the account holds the paid month card of that level (1 or 2) at
// that time on the game clock.
bool HoldsMonthCard(const boost::json::object& inAccount, int inLevel, std::int64_t inNow);

// One of those routes on an account as the server keeps it, at a time on the
// game clock (seconds); a refusal leaves the account as it was.
Reply AddGoldStepRoute(std::string_view inRoute, const boost::json::object& inData, boost::json::object& ioAccount,
                       std::int64_t inNow, const EventGrant& inGrant);

}  // namespace devserver
