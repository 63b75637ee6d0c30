#pragma once

#include "hosts/DevServer.h"
#include "routes/EventRoutes.h"
#include "routes/SocialRoutes.h"

#include <boost/json.hpp>

#include <cstdint>
#include <set>
#include <string_view>

namespace devserver {

// The feature switches every account gets for these routes: the monthly
// sign-in ("127"), the first top-up reward ("128"), the carnivals of new
// accounts ("260") and of the event ("261"), and gift codes ("9").
inline const std::set<int> kSignInFeatureSwitches = {9, 127, 128, 260, 261};

// The monthly sign-in's routes over each account, "SignIn_MonthHandler.":
//   - ".QueryTable": the current month of the game clock, 31 rows;
//   - ".QueryRecord": the account's month, started again when the month
//     changes;
//   - ".Receive": one claim per game day, days taken in order ("Error
//     Received" on the same day, "Error RewardEnd" after the last row); a
//     seventh day in a row adds a consecutive-day reward;
//   - ".FillSignInReward": a make-up once today is claimed, never past
//     today's day of the month ("Error Receive not yet", "Error Receive
//     Limit"), for FillSignInGold diamonds plus SignInMonthFillIncreaseCost
//     for each make-up done this month ("Error ErrorGoldToFillSibnIn").
// And the gift codes, "SerialNumberHandler.": one announced event, and the
// one code "WELCOME", redeemed once per account ("SNExchangedError" after
// that, "SNNotFoundError" for any other code); its items come as a reward
// mail to take ("RewardError" without a mail box).
// And the first top-up gift, "FirstAddGoldHandler.": completed once the
// account holds paid diamonds, the gift (the "128" list's items) taken once
// ("Error_NoComplated" before, "Error_Rewarded" after).
// And the carnivals, "CarnivalHandler." ("IsQueryNewAccount" picks the
// quest version "260" or "261"): a seven-day run from the game day the
// account first asks, its record, and the final reward taken once
// ("Error_ErrorRewarded" after, "Error_ErrorData" once the run is over).
void RegisterSignInRoutes(DevServer& inServer, const EventAccountAccess& inAccess, EventGrant inGrant,
                          ServerMailer inMail);

// One of those routes run on an account at a time on the game clock
// (seconds); a refusal leaves the account as it was.
Reply SignInRoute(std::string_view inRoute, const boost::json::object& inData, boost::json::object& ioAccount,
                  std::int64_t inNow, const EventGrant& inGrant, const ServerMailer& inMail = {});

}  // namespace devserver
