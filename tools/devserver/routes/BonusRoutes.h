#pragma once

#include "hosts/DevServer.h"
#include "routes/EventRoutes.h"

#include <boost/json.hpp>

#include <cstdint>
#include <functional>
#include <set>
#include <string_view>

namespace devserver {

// The switches of the hero packs ("151") and of the subscription ("1003",
// "1004"), on for every account.
inline const std::set<int> kBonusFeatureSwitches = {151, 1003, 1004};

using BonusAccountHandler = std::function<Reply(const ReceivedRequest&, boost::json::object& inAccount)>;
using BonusAccountAccess = std::function<DevServer::Handler(BonusAccountHandler)>;

// The small bonuses' routes over each account:
//   - "PetSendEnergyHandler.": two bands, 8 to 12 and 18 to 22; each may be
//     claimed once a game day for 30 energy. The band is the one of the
//     hour of the device's local time the claim sends ("LocalTime"), which
//     is taken only within the time zones of the server's clock (UTC-12 to
//     UTC+14, a quarter of an hour either way for a device clock that is
//     off); "Error_ErrorTableData" outside every band and for a local time
//     no time zone has now, "Error_ErrorReceiced" once claimed today; the
//     record is the game day's, a new day starts empty;
//   - "CharacterBonusGiftHandler.QueryTable": two packs of the diamond shop's
//     rows, open from a day before the account first asks to six days after;
//   - "SubscriptionHandler.QuerySubscription": level 1 taken two days ago,
//     levels 2 and 3 not taken.
void RegisterBonusRoutes(DevServer& inServer, const BonusAccountAccess& inAccess, EventGrant inGrant);

// One of those routes on an account as the server keeps it, at a time on the
// game clock (seconds); a refusal leaves the account as it was.
Reply BonusRoute(std::string_view inRoute, const boost::json::object& inData, boost::json::object& ioAccount,
                 std::int64_t inNow, const EventGrant& inGrant);

// Whether the account holds the first subscription (every account is
// granted it at its first query), which halves the pets' dispatch times.
bool HoldsSubscription1(boost::json::object& ioAccount, std::int64_t inNow);

}  // namespace devserver
