#pragma once

#include "hosts/DevServer.h"

#include <boost/json.hpp>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace devserver {

// Runs a handler on the account a request names, under the account store's
// lock; the access refuses every account that is not a GM.
using GmAccountHandler = std::function<Reply(const ReceivedRequest&, boost::json::object& inAccount)>;
using GmAccountAccess = std::function<DevServer::Handler(GmAccountHandler)>;
// Units of an item onto an account (coins and diamonds to the wallet); the
// answer is the granted entry as the client's item list reads it.
using GmGrant =
    std::function<boost::json::object(boost::json::object& ioAccount, const std::string& inItemID, std::int64_t inCount)>;

// What the grants take from the content folder: the pet table's pets, the
// character table's heroes, the drop table's item rows and the top
// affection level. Empty without content: the grants then give nothing.
struct GmContent {
  struct Pet {
    std::string id;
    // The pet's own item (the pet table's SummonItem).
    std::string item;
    std::int64_t initialClass = 0;
  };
  std::vector<Pet> pets;
  // The playable heroes' character ids, in table order.
  std::vector<std::string> heroes;
  // A drop's item rows, each at its least count (the server rolls no dice).
  std::map<std::string, std::vector<std::pair<std::string, std::int64_t>>, std::less<>> drops;
  // The last row of the pet love-level table.
  std::int64_t topLoveLevel = 0;
  std::int64_t topLoveValue = 0;
};
GmContent ReadGmContent(const std::filesystem::path& inContent);

// The GM console's own commands no feature's routes answer: pet grants and
// affection, every hero, the petting counter, test drops, store, gift store
// and carnival resets, the endless-tower layer, quest creation, the account
// header, the test system message and the account's age.
void RegisterGmRoutes(DevServer& inServer, const GmAccountAccess& inAccess,
                      std::shared_ptr<const GmContent> inContent = nullptr, GmGrant inGrant = {});

// One of those routes run on an account as the server keeps it. Tests of
// the rules call it directly.
Reply GmRoute(std::string_view inRoute, const boost::json::object& inData, boost::json::object& ioAccount,
              const GmContent& inContent = GmContent{}, const GmGrant& inGrant = {});

}  // namespace devserver
