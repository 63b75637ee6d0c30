#pragma once

#include "hosts/DevServer.h"
#include "routes/EventRoutes.h"

#include <boost/json.hpp>

#include <cstdint>
#include <functional>
#include <set>
#include <string_view>
#include <utility>

namespace devserver {

class GameDays;

// The switches of the stepped and consecutive-day top-ups, the top-up
// ranking and the month cards, on for every account.
inline const std::set<int> kAddGoldStepFeatureSwitches = {175, 264, 263, 112, 113, 26, 27};

using AddGoldStepAccountHandler = std::function<Reply(const ReceivedRequest&, boost::json::object& inAccount)>;
using AddGoldStepAccountAccess = std::function<DevServer::Handler(AddGoldStepAccountHandler)>;

// One run of each event, open from a day before the account first asks to
// six days after, and one record per account, over the diamonds the account
// has topped up (TopUp):
//   - "AddGoldReward_Step_Handler.": three steps (300, 3000, 6480 diamonds)
//     of two rewards each; one claim per step ("Error_Received" after it,
//     "Error_TargetGold" below the target, "Error_Data" for no such step,
//     "Error_NoRewardItem" for no such reward);
//   - "AddGoldContinueHandler.": rows of 100 a day for 1 and 3 days and of
//     300 for 2 days, over what each day of the run had topped up; one
//     claim per row ("Error_Rewarded", "Error_Data", "Error_AddGoldDay");
//   - "AddGoldRankHandler.": bands 1-3 (1000), 4-10 (500), 11-50 (100); the
//     account at its top-ups among three sample players; on the first new
//     game day after the run (with inDays) the account's place is paid once,
//     in a reward mail of the server's own, its band's reward when its
//     top-ups reach the band's minimum, else the first lower band's whose
//     minimum they reach;
//   - "MonthCardHandler.QueryMonthCardData": the normal card from the day
//     the top-ups reached its pay target, and each level card bought on the
//     store's shop page (BuyMonthCard) with its end.
void RegisterAddGoldStepRoutes(DevServer& inServer, const AddGoldStepAccountAccess& inAccess, EventGrant inGrant,
                               GameDays* inDays = nullptr);

// The ranking's pay at that time on the game clock: nothing before the
// run is over or once paid (the routes' step of each new game day).
void PayTopUpRanking(boost::json::object& ioAccount, std::int64_t inNow);

// As content/StaticData/PUBLIC_VARIABLE.txt has them: the days a card
// lasts (a bought level card, and the normal card from its activation),
// and the most days a level card may hold.
inline constexpr std::int64_t kMonthCardDays = 30;
inline constexpr std::int64_t kMonthCardMaxDays = 180;
// The shop page's rows that sell the level cards (content/StaticData/
// NewStore.txt), each with its card's level; their diamonds are a top-up.
inline constexpr std::pair<std::string_view, int> kMonthCardRows[] = {{"Shop3_MonthCard_Lv1", 1},
                                                                       {"Shop3_MonthCard_Lv2", 2}};

// Whether the account holds the month card of that level at that time on
// the game clock: 0 the normal card, 1 and 2 the paid level cards.
bool HoldsMonthCard(const boost::json::object& inAccount, int inLevel, std::int64_t inNow);
// The level of the card a store row sells; 0 for any other row.
int MonthCardOfStoreRow(std::string_view inStoreID);
// A level card bought: kMonthCardDays more from its end (or from now);
// false, and nothing changed, when that would pass kMonthCardMaxDays.
bool BuyMonthCard(boost::json::object& ioAccount, int inLevel, std::int64_t inNow);

// One of those routes on an account as the server keeps it, at a time on the
// game clock (seconds); a refusal leaves the account as it was.
Reply AddGoldStepRoute(std::string_view inRoute, const boost::json::object& inData, boost::json::object& ioAccount,
                       std::int64_t inNow, const EventGrant& inGrant);

}  // namespace devserver
