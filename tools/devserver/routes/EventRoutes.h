#pragma once

#include "hosts/DevServer.h"

#include <boost/json.hpp>

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <string_view>

namespace devserver {

// The feature switches of the events every account gets: the seven-day
// sign-ins of new accounts ("126"), of the sign-in event ("517") and of
// returning players ("518"); the slot machine ("122"); the online-time
// rewards, new-account ("139") and regular ("140"); the lucky cat, regular
// ("182") and new-account ("183").
inline const std::set<int> kEventFeatureSwitches = {122, 126, 139, 140, 182, 183, 517, 518};
// The slot machine's score, which its plays and resets pay and its score
// shop takes.
inline constexpr std::string_view kSlotMachineScoreItem = "42";

// Runs a handler on the account a request names, under the account store's
// lock, telling it whether the account is a GM.
using EventAccountHandler =
    std::function<Reply(const ReceivedRequest&, boost::json::object& inAccount, bool inIsGM)>;
using EventAccountAccess = std::function<DevServer::Handler(EventAccountHandler)>;
// Adds units of an item to the account as the other routes do; the answer
// is the granted entry.
using EventGrant =
    std::function<boost::json::object(boost::json::object& inAccount, const std::string& inItemID, std::int64_t inCount)>;

// The server events' routes over each account:
//   - "BusinessActivityHandler.QueryRewardTable" (the first top-up's list,
//     "128"; any other id: "Error NoData") and ".QueryFirstFailGameRewardTable";
//     "BusinessActivityImageHandler.QueryDatas", one tab picture;
//   - "FirstFailGameHandler.": the account's record, one claim of the
//     first-failure reward ("Error Received" after it), and its reset, for
//     GM accounts only;
//   - "SignInHandler.": a seven-day table with a bonus entry, one record per
//     variant ("NewAccount", "Activity", "Return"), one claim per game day
//     ("Error Received" on the same day, "Error RewardEnd" after seven), a
//     make-up claim for 50 diamonds of a day missed since the first claim,
//     the returning player's login report and the three GM routes;
//   - "LuckyCatHandler." and "NewAccountLuckyCatHandler.": a three-step
//     draw per variant, each step played once for its cost;
//   - "LittleMaryHandler.": a board of 16 cells with the jackpot, renewed
//     every 30 minutes or for diamonds, the first play of a game day free;
//   - "OnlineRewardHandler." (and its "_NewAccount" routes): four steps,
//     each unlocking its table's minutes ("WaitTime") after the last claim,
//     the first as many after the account's first look at the run.
void RegisterEventRoutes(DevServer& inServer, const EventAccountAccess& inAccess, EventGrant inGrant);

// One of those routes run on an account as the server keeps it, at a time
// on the game clock (seconds); a refusal leaves the account as it was.
// Tests of the rules call it directly.
Reply EventRoute(std::string_view inRoute, const boost::json::object& inData, boost::json::object& ioAccount,
                 bool inIsGM, std::int64_t inNow, const EventGrant& inGrant);

}  // namespace devserver
