#pragma once

#include "hosts/DevServer.h"
#include "rules/Economy.h"

#include <boost/json.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

namespace devserver {

// Runs a handler on the account a request names, under the account store's
// lock (the game routes' own account access).
using PetAccountHandler = std::function<Reply(const ReceivedRequest&, boost::json::object& inAccount)>;
using PetAccountAccess = std::function<DevServer::Handler(PetAccountHandler)>;

// The rune routes beside the removal ("RuneHandler.RuneUpgrade",
// "MosaicRune", "SaveRuneEquip"), the six "PetHandler." routes and the six
// "PetQuestHandler." routes over each account's items, on the sample
// content's numbers: rune and pet levels, fragments, class and awakening
// costs, the petting counter with its regrowth time and paid refills, and a
// dispatch board of the sample quests.
// The account's level (the content's level rows) caps its pets' love levels.
void RegisterPetRoutes(DevServer& inServer, const PetAccountAccess& inAccess,
                       std::shared_ptr<const EconomyContent> inEconomy);

// One of those routes run on an account as the server keeps it; a refusal
// leaves the account as it was. Tests of the rules call it directly.
Reply PetRoute(std::string_view inRoute, const boost::json::object& inData, boost::json::object& ioAccount);
// As above, the account's level capping its pets' love levels.
Reply PetRoute(std::string_view inRoute, const EconomyContent& inEconomy, const boost::json::object& inData,
               boost::json::object& ioAccount);

// The slot part (1 to 6) of a sample rune item as the content's item table
// gives it (the rune items 9101 to 9106 and 9201 to 9206), 0 for any other.
int SampleRunePart(std::string_view inItemID);

// What the login answer carries of the pets: the paid refills of petting
// tries used ("ResetCount").
// Love a pet's part ("PetData") gains from a stage, its love level rising
// up to its class's top as feeding raises it, and no higher than the
// account's cap.
void GivePetLove(boost::json::object& ioPetData, std::int64_t inLove, std::int64_t inAccountCap = INT64_MAX);

void AddPetLogin(boost::json::object& ioAnswer, const boost::json::object& inAccount);

// Gives the account the sample pet whose pet item this is (6012 to 6014),
// as a summon would: the new pet item. None for an item that is no sample
// pet, or a pet the account owns already (a pet is had once).
std::optional<boost::json::object> GivePet(boost::json::object& ioAccount, std::string_view inItemID);

}  // namespace devserver
