#pragma once

#include "hosts/DevServer.h"
#include "routes/GameRoutes.h"
#include "rules/Economy.h"

#include <boost/json.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace devserver {

// What the account, item, equipment, hero and stage routes share; each is
// defined once, with the family it belongs to.

// A route's handler on the account the request names, and the access that
// runs it under the account lock (RegisterGameRoutes).
using AccountRouteHandler = std::function<Reply(const ReceivedRequest&, boost::json::object& inAccount)>;
using WithAccount = std::function<DevServer::Handler(AccountRouteHandler)>;

// The items and the bag (ItemRoutes.cpp).
boost::json::array& ItemList(boost::json::object& account);
boost::json::array::iterator FindItem(boost::json::array& items, std::string_view key, std::string_view value);
std::int64_t CountOf(const boost::json::value& item);
boost::json::object GiveItem(boost::json::object& account, const std::string& inStaticID, std::int64_t inCount);
void GiveStartingItems(boost::json::object& account);

// The break items of the sample content (ITEM BreakItem, BreakCount and
// BreakNeed): what one break of an item grants and how many units it takes.
struct BreakItem {
  const char* id;
  std::int64_t count;
  std::int64_t need = 1;
};
const BreakItem* BreakItemOf(std::string_view inStaticID);

void RegisterBagRoutes(DevServer& inServer, WithAccount withAccount);
void RegisterItemRoutes(DevServer& inServer, WithAccount withAccount, std::shared_ptr<const EconomyContent> economy);

// The equipment, gems, recipes and runes (EquipmentRoutes.cpp).
struct SamplePiece;
const SamplePiece* SamplePieceOf(std::string_view inStaticID);
boost::json::object NewPiece(boost::json::object& account, const std::string& inStaticID, const SamplePiece& inPiece);
void TakeUnits(boost::json::object& account, const std::string& inUID, std::int64_t inUnits);
bool Flag(const boost::json::object& data, std::string_view key);
bool IsLocked(const boost::json::object& item);
void RegisterEquipmentRoutes(DevServer& inServer, WithAccount withAccount, std::shared_ptr<const EconomyContent> economy);

// The heroes (HeroRoutes.cpp).
boost::json::object* HeroOf(boost::json::object& account, std::string_view id);
void RegisterHeroRoutes(DevServer& inServer, WithAccount withAccount, std::shared_ptr<const EconomyContent> economy);

// The stages (StageRoutes.cpp): what their routes are given, from the
// content and the command line.
struct StageRecordsConfig {
  StageRules rules;
  FirstClearRewards firstClear;
  // The content's drops, levels and energy; without content a clear pays
  // the fixed coins and tome.
  EconomyContent economy;
  bool Knows(std::string_view inID) const { return rules.stageIDs.empty() || rules.stageIDs.count(inID) > 0; }
};
void OpenDefaultStages(boost::json::object& account, const StageRules& inRules);
boost::json::object GiveCoins(boost::json::object& account, std::int64_t inAmount);
void RegisterStageRoutes(DevServer& inServer, WithAccount withAccount, std::shared_ptr<const StageRecordsConfig> config);

}  // namespace devserver
