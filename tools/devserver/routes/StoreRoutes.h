#pragma once

#include "hosts/DevServer.h"

#include <boost/json.hpp>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace devserver {

// What the store routes price and grant from: the content's store rows,
// price groups, shop refreshes, the item rows of its drops, its items'
// kinds, the fragments a duplicate hero gives, and an activity row the login
// changes. Empty without content: every store route then refuses.
struct StoreContent {
  struct Row {
    std::string id;
    int type = 0;
    std::vector<std::string> itemIDs;
    int count = 0;
    std::string dropID;
    std::string priceItemID;
    int price = 0;
    std::string priceRefrence;
    int resetInterval = 0;
    int buyLimit = 0;
    int freeInterval = 0;
    int freeCumulative = 0;
    int freeBuyLimit = 0;
    std::string freeExchangeItemID;
    std::string value;
  };
  struct ShopReset {
    bool unlimited = false;
    int interval = 1;
    std::vector<int> costs;
  };
  struct Item {
    int type = 0;
    std::string value;
    int stackLimit = 0;
  };
  struct Grant {
    std::string itemID;
    std::int64_t count = 0;
  };
  struct Fragment {
    std::string itemID;
    std::int64_t count = 0;
  };

  std::vector<Row> rows;
  std::map<std::string, std::vector<std::pair<int, int>>, std::less<>> priceGroups;
  std::map<int, ShopReset> shopResets;
  std::map<std::string, std::vector<Grant>, std::less<>> drops;
  std::map<std::string, Item, std::less<>> items;
  std::map<std::string, Fragment, std::less<>> heroFragments;
  // The hero each skin dresses (Fashion Role), by the skin's id.
  std::map<std::string, std::string, std::less<>> skinHeroes;
  // The login's change of an activity row ("SActivity"); empty for none.
  boost::json::object activityChange;

  const Row* Find(std::string_view inID) const;
};

// The store content of a content folder; empty without one.
StoreContent ReadStoreContent(const std::filesystem::path& inContent);

// Runs a handler on the account a request names, under the account store's
// lock (the game routes' own account access).
using StoreAccountHandler = std::function<Reply(const ReceivedRequest&, boost::json::object& inAccount)>;
using StoreAccountAccess = std::function<DevServer::Handler(StoreAccountHandler)>;

// The seven "NewStoreHandler." routes of the game-currency stores over each
// account's purchase and refresh records: content prices (price groups and
// the login's special offer), free uses accrued by time, tickets, purchase
// limits with their resets, summons that give their drop's item list (a hero
// already owned becomes its fragments), manual refreshes that re-pick the
// shop's goods and answer the records with "Gold", coins for diamonds, the
// rating prompt once per account, banners and limited-summon titles.
void RegisterStoreRoutes(DevServer& inServer, const StoreAccountAccess& inAccess,
                         std::shared_ptr<const StoreContent> inContent);

// What the login answer carries of the stores: the summon definitions, the
// special offer and the activity change; the server's own store records
// stay on the server.
void AddStoreLogin(boost::json::object& ioAnswer, const StoreContent& inContent);

}  // namespace devserver
