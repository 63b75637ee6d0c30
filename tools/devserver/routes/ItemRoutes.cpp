#include "routes/AccountItems.h"

#include "rules/AccountJson.h"
#include "rules/Economy.h"
#include "routes/PetRoutes.h"
#include "world/GameClock.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace devserver {

namespace {

// The six pieces the starting hero (character "2") wears: the sample
// content's ranger set at level 1, as this server rolled them. A real server
// rolls each new piece's sub attributes from the piece's pool; these values
// are one such roll, fixed so that every new account sums the same. The
// bow's first hole holds a ruby.
boost::json::array StartingHeroEquipment(const std::string& inAccountID) {
  struct Piece {
    const char* item;
    boost::json::array gems;
    boost::json::object subAttributes;
  };
  const Piece pieces[] = {
      {"5201", {"2001", ""}, {{"SA_ATK", 12.5}, {"SA_HP", 90}, {"SA_DEF", 6}}},
      {"5202", {""}, {{"SA_ATK", 9}, {"SA_HP", 100}, {"SA_CRT", 10}}},
      {"5203", {}, {{"SA_ATK", 11}, {"SA_HP", 75}, {"SA_DEF", 8}}},
      {"5204", {}, {{"SA_ATK", 10}, {"SA_HP", 110}, {"SA_DEF", 5}}},
      {"5205", {""}, {{"SA_ATK", 14}, {"SA_HP", 64}}},
      {"5206", {""}, {{"SA_ATK", 8.5}, {"SA_HP", 118}}},
  };
  boost::json::array worn;
  for (const Piece& piece : pieces) {
    const std::string item = piece.item;
    worn.push_back(boost::json::object{{"_id", NewItemUID(inAccountID)},
                                       {"_StaticID", item},
                                       {"Count", 1},
                                       {"EquipRoleID", "2"},
                                       {"EquipData", boost::json::object{{"ItemID", item},
                                                                         {"EquipID", "E" + item},
                                                                         {"Level", 1},
                                                                         {"Exp", 0},
                                                                         {"GemItemIDList", piece.gems},
                                                                         {"SubAttrMap", piece.subAttributes}}}});
  }
  return worn;
}

// The runes and pets of a new account: a rune the starting hero wears, a
// second bag rune beside the starting rune 9001, rune essence, the lobby's
// pet "12", pet 13's fragments (as many as its summon takes, so the pet
// list can summon it) and pet food. Fixed, as the hero's pieces are, so
// every new account sums the same.
boost::json::array StartingRunesAndPets(const std::string& inAccountID) {
  return boost::json::array{
      boost::json::object{{"_id", NewItemUID(inAccountID)},
                          {"_StaticID", "9101"},
                          {"Count", 1},
                          {"EquipRoleID", "2"},
                          {"RuneData", boost::json::object{{"RuneID", "R9101"},
                                                           {"Level", 3},
                                                           {"MainAttrID", "MA_ATK"},
                                                           {"SubAttrMap", {{"SUB_ATK", 8}, {"SUB_HP", 60}}},
                                                           {"Exp", 40}}}},
      boost::json::object{{"_id", NewItemUID(inAccountID)},
                          {"_StaticID", "9202"},
                          {"Count", 1},
                          {"RuneData", boost::json::object{{"RuneID", "R9202"},
                                                           {"Level", 1},
                                                           {"MainAttrID", "MA_DEF"},
                                                           {"SubAttrMap", {{"SUB_DEF", 5}}},
                                                           {"Exp", 0}}}},
      boost::json::object{{"_id", NewItemUID(inAccountID)}, {"_StaticID", "9501"}, {"Count", 10}},
      boost::json::object{{"_id", NewItemUID(inAccountID)},
                          {"_StaticID", "6012"},
                          {"Count", 1},
                          {"PetData", boost::json::object{{"PetID", "12"},
                                                          {"Class", 1},
                                                          {"FeelLevel", 3},
                                                          {"Feeling", 200},
                                                          {"Awakened", false}}}},
      boost::json::object{{"_id", NewItemUID(inAccountID)}, {"_StaticID", "6113"}, {"Count", 30}},
      boost::json::object{{"_id", NewItemUID(inAccountID)}, {"_StaticID", "6201"}, {"Count", 5}},
  };
}

// The bag of the sample content's public constants: AddBagSize more slots
// per purchase, priced by AddBagSizeGold.
constexpr std::int64_t kAddBagSize = 10;
constexpr std::int64_t kAddBagSizeGold[] = {20, 40, 80, 160};

}  // namespace

// The item routes. The dev server has no design tables: it keeps the items
// as the client's copy has them, takes what a request names from the list
// (refusing what is not owned, too few units or a locked item), treats an
// id it already holds as a stack, prices every sold unit at 10 coins and
// counts every unfitted item as taking a bag slot.
boost::json::array& ItemList(boost::json::object& account) {
  boost::json::value& items = account["Items"];
  if (!items.is_array()) items = boost::json::array{};
  return items.as_array();
}

boost::json::array::iterator FindItem(boost::json::array& items, std::string_view key, std::string_view value) {
  return std::find_if(items.begin(), items.end(), [&](const boost::json::value& item) {
    return item.is_object() && Text(item.as_object(), key) == value;
  });
}

std::int64_t CountOf(const boost::json::value& item) {
  const boost::json::object& object = item.as_object();
  return object.contains("Count") ? Number(object, "Count") : 1;
}


// Adds units of a table id: onto the stack of the id when the account has
// one, else as a new item. The answer is the granted entry, its Count the
// units gained.
boost::json::object GiveItem(boost::json::object& account, const std::string& inStaticID, std::int64_t inCount) {
  boost::json::array& items = ItemList(account);
  auto held = FindItem(items, "_StaticID", inStaticID);
  if (held != items.end()) {
    held->as_object()["Count"] = CountOf(*held) + inCount;
    return {{"_id", Text(held->as_object(), "_id")}, {"_StaticID", inStaticID}, {"Count", inCount}};
  }
  boost::json::object item{{"_id", NewItemUID(Text(InfoOf(account), "_id"))}, {"_StaticID", inStaticID},
                           {"Count", inCount}};
  items.push_back(item);
  return item;
}

// A new account's starting inventory: skill tomes, a sword, a rune and a
// chest of the sample content, the materials and gems the forge and the
// equipment upgrades use (grand tomes, whetstones, red and blue gems), the
// hero experience potions and the starting hero's fragments the training
// panel spends, the PVP entry tickets, the starting hero's equipment, and
// the runes and pets.
void GiveStartingItems(boost::json::object& account) {
  const std::string id = Text(InfoOf(account), "_id");
  ItemList(account) = boost::json::array{
      boost::json::object{{"_id", NewItemUID(id)}, {"_StaticID", "3001"}, {"Count", 5}},
      boost::json::object{{"_id", NewItemUID(id)},
                          {"_StaticID", "5001"},
                          {"Count", 1},
                          {"EquipData", boost::json::object{{"ItemID", "5001"},
                                                            {"EquipID", "E5001"},
                                                            {"Level", 1},
                                                            {"GemItemIDList", boost::json::array{""}},
                                                            {"SubAttrMap", {{"SA_ATK", 10}, {"SA_HP", 80}}}}}},
      boost::json::object{{"_id", NewItemUID(id)},
                          {"_StaticID", "9001"},
                          {"Count", 1},
                          {"RuneData", boost::json::object{{"RuneID", "R9001"}, {"Level", 1}}}},
      boost::json::object{{"_id", NewItemUID(id)}, {"_StaticID", "8001"}, {"Count", 1}},
      boost::json::object{{"_id", NewItemUID(id)}, {"_StaticID", "3002"}, {"Count", 2}},
      boost::json::object{{"_id", NewItemUID(id)}, {"_StaticID", "3101"}, {"Count", 20}},
      boost::json::object{{"_id", NewItemUID(id)}, {"_StaticID", "2001"}, {"Count", 6}},
      boost::json::object{{"_id", NewItemUID(id)}, {"_StaticID", "2002"}, {"Count", 2}},
      // The starting hero's training: experience potions and its fragments.
      boost::json::object{{"_id", NewItemUID(id)}, {"_StaticID", "3201"}, {"Count", 10}},
      boost::json::object{{"_id", NewItemUID(id)}, {"_StaticID", "4002"}, {"Count", 25}},
      // Entry tickets of the PVP modes: one per AI battle challenge.
      boost::json::object{{"_id", NewItemUID(id)}, {"_StaticID", kPVPEntryItem}, {"Count", kNewAccountPVPTickets}},
  };
  // Those tickets are the present refill hour's: the next tops them up.
  account[TicketMarkKey(kPVPEntryItem)] = TicketMark(GameNow());
  for (boost::json::value& piece : StartingHeroEquipment(id)) ItemList(account).push_back(std::move(piece));
  for (boost::json::value& piece : StartingRunesAndPets(id)) ItemList(account).push_back(std::move(piece));
  SyncBagCount(account);
}

const BreakItem* BreakItemOf(std::string_view inStaticID) {
  static const std::map<std::string, BreakItem, std::less<>> kBreakItems{
      {"5001", {"3001", 2}},    {"5002", {"3002", 1}}, {"5101", {"3001", 2}},    {"5201", {"3001", 2}},
      {"5202", {"3001", 2}},    {"5203", {"3001", 2}}, {"5204", {"3001", 2}},    {"5205", {"3001", 2}},
      {"5206", {"3001", 2}},    {"5211", {"3002", 1}}, {"4001", {"4100", 1, 2}}, {"4002", {"4100", 1, 2}},
      {"4003", {"4100", 1, 2}}, {"9001", {"31", 10}}};
  auto it = kBreakItems.find(inStaticID);
  return it == kBreakItems.end() ? nullptr : &it->second;
}

void RegisterBagRoutes(DevServer& inServer, WithAccount withAccount) {
  using Request = const ReceivedRequest&;
  inServer.On("AccountHandler.AddBagSize", withAccount([](Request, boost::json::object& account) {
                boost::json::object& info = InfoOf(account);
                const std::int64_t bought = Number(info, "AddBagCount") / kAddBagSize;
                if (bought < 0 || bought >= static_cast<std::int64_t>(std::size(kAddBagSizeGold)))
                  return Reply::Error("Error_BagFull", "no further expansion");
                if (!SpendGold(info, kAddBagSizeGold[bought])) return Reply::Error("Error Gold not enough", "too few diamonds");
                info["AddBagCount"] = Number(info, "AddBagCount") + kAddBagSize;
                SyncBagCount(account);
                return Reply::Json(info);
              }));
}

void RegisterItemRoutes(DevServer& inServer, WithAccount withAccount, std::shared_ptr<const EconomyContent> economy) {
  using Request = const ReceivedRequest&;
  inServer.On("ItemHandler.SetItemEquipRole", withAccount([](Request request, boost::json::object& account) {
                boost::json::array& items = ItemList(account);
                auto item = FindItem(items, "_id", Text(request.data, "ItemUID"));
                if (item == items.end()) return Reply::Error("Error NoItem", "no such item");
                const std::string hero = Text(request.data, "RoleGenre");
                if (hero.empty())
                  item->as_object().erase("EquipRoleID");
                else
                  item->as_object()["EquipRoleID"] = hero;
                SyncBagCount(account);
                return Reply::Json({{"BagItemCount", BagCount(account)}});
              }));
  inServer.On("ItemHandler.SetItemLockState", withAccount([](Request request, boost::json::object& account) {
                boost::json::array& items = ItemList(account);
                auto item = FindItem(items, "_id", Text(request.data, "UID"));
                if (item == items.end()) return Reply::Error("Error NoItem", "no such item");
                const boost::json::value* lock = request.data.if_contains("IsLock");
                item->as_object()["IsLock"] = lock && lock->is_bool() && lock->get_bool() ? 1 : 0;
                return Reply::Json(item->as_object());
              }));
  inServer.On("ItemHandler.SellItems", withAccount([](Request request, boost::json::object& account) {
                const boost::json::value* sold = request.data.if_contains("SellItemInfo");
                if (!sold || !sold->is_object()) return Reply::Error("Error NoItem", "nothing to sell");
                const auto units = RequestCounts(sold);
                if (!units) return Reply::Error("Error Item count not enough", "a count is not a whole number of units");
                boost::json::array& items = ItemList(account);
                for (const auto& [uid, count] : *units) {
                  auto item = FindItem(items, "_id", uid);
                  if (item == items.end()) return Reply::Error("Error NoItem", "no such item");
                  if (CountOf(*item) < count) return Reply::Error("Error Item count not enough", "too few units");
                  if (Number(item->as_object(), "IsLock") != 0) return Reply::Error("Error Item Lock", "locked");
                }
                std::int64_t money = 0;
                boost::json::object taken;
                for (const auto& [uid, count] : *units) {
                  auto item = FindItem(items, "_id", uid);
                  const std::int64_t left = CountOf(*item) - count;
                  money += 10 * count;
                  taken[uid] = count;
                  if (left < 1)
                    items.erase(item);
                  else
                    item->as_object()["Count"] = left;
                }
                boost::json::object& info = InfoOf(account);
                info["Money"] = Number(info, "Money") + money;
                SyncBagCount(account);
                return Reply::Json({{"CostItemInfo", std::move(taken)}, {"GetMoney", money}});
              }));
  // A card buys one of the choices its window lists; without an item table
  // nothing is a card.
  inServer.On("ItemHandler.ExchangeCardUse", withAccount([economy](Request request, boost::json::object& account) {
                boost::json::array& items = ItemList(account);
                auto card = FindItem(items, "_id", Text(request.data, "CardUID"));
                if (card == items.end() || CountOf(*card) < 1) return Reply::Error("Error NoItem", "no such card");
                const std::string chosen = Text(request.data, "ItemID");
                if (!IsCardChoice(*economy, Text(card->as_object(), "_StaticID"), chosen,
                                  Text(account, "VersionControlInfo")))
                  return Reply::Error("Error NoItem", "not a free-choice card, or not one of its choices");
                const std::string cardUID = Text(card->as_object(), "_id");
                boost::json::object granted;
                if (ItemRowOf(*economy, chosen)->type == 4) {
                  std::optional<boost::json::object> pet = GivePet(account, chosen);
                  if (!pet) return Reply::Error("Error NoItem", "the pet is owned already, or no pet the server keeps");
                  granted = std::move(*pet);
                } else if (const SamplePiece* piece = SamplePieceOf(chosen)) {
                  granted = NewPiece(account, chosen, *piece);
                } else {
                  granted = GiveItem(account, chosen, 1);
                }
                TakeUnits(account, cardUID, 1);
                SyncBagCount(account);
                return Reply::Json({{"Items", boost::json::array{std::move(granted)}}});
              }));
  inServer.On("ItemHandler.QueryItemByID", withAccount([](Request request, boost::json::object& account) {
                const std::string id = Text(request.data, "_StaticID");
                boost::json::array& items = ItemList(account);
                auto item = FindItem(items, "_StaticID", id);
                if (item == items.end()) return Reply::Json({{"_StaticID", id}, {"Count", 0}});
                return Reply::Json(item->as_object());
              }));
  // One event runs all the time, from yesterday to a week ahead: every coin
  // drop counts double.
  inServer.On("ExtraDropCountHandler.QueryData", withAccount([](Request, boost::json::object&) {
                const std::int64_t now = GameNow();
                boost::json::array texts{boost::json::object{{"Lang", "ENG"}, {"Value", "Double coins today!"}},
                                         boost::json::object{{"Lang", "CHS"}, {"Value", "今日金币双倍！"}}};
                boost::json::object filter{{"_id", "coins"}, {"ItemID", "1"}, {"AddMultiple", 0}, {"AddCount", 0}};
                boost::json::object event{{"_id", "double-coins"},
                                          {"StartTime", DateText(now - 86400)},
                                          {"EndTime", DateText(now + 7 * 86400)},
                                          {"Info", boost::json::object{{"ValueList", std::move(texts)}}},
                                          {"SettingList", boost::json::array{std::move(filter)}}};
                return Reply::Json({{"List", boost::json::array{std::move(event)}}});
              }));
  inServer.On("ItemExchangeHandler.BreakItemList", withAccount([](Request request, boost::json::object& account) {
                const boost::json::value* cost = request.data.if_contains("CostItemInfo");
                if (!cost || !cost->is_object()) return Reply::Error("Error NoItem", "nothing to break");
                boost::json::array& items = ItemList(account);
                for (const auto& entry : cost->as_object()) {
                  auto item = FindItem(items, "_id", entry.key());
                  if (item == items.end()) return Reply::Error("Error NoItem", "no such item");
                  const boost::json::object& piece = item->as_object();
                  if (Number(piece, "IsLock") != 0) return Reply::Error("Error Item Lock", "locked");
                  if (!Text(piece, "EquipRoleID").empty()) return Reply::Error("Error NoItem", "fitted to a hero");
                  if (!piece.contains("EquipData")) return Reply::Error("Error NoItem", "not equipment");
                  if (!BreakItemOf(Text(piece, "_StaticID"))) return Reply::Error("Error NoItem", "cannot break");
                  if (RequestCount(entry.value()) != 1) return Reply::Error("Error Item count not enough", "one piece each");
                }
                boost::json::array granted;
                for (const auto& entry : cost->as_object()) {
                  auto item = FindItem(items, "_id", entry.key());
                  const BreakItem* gain = BreakItemOf(Text(item->as_object(), "_StaticID"));
                  items.erase(item);
                  granted.push_back(GiveItem(account, gain->id, gain->count));
                }
                SyncBagCount(account);
                return Reply::Json({{"CostItemInfo", cost->as_object()},
                                    {"CreateItemResult", boost::json::object{{"Items", std::move(granted)}}}});
              }));
  // A GM route: only GM accounts get this far (RegisterGameRoutes).
  inServer.On("GMHandler.AddItem", withAccount([](Request request, boost::json::object& account) {
                const std::string id = Text(request.data, "ItemID");
                const std::optional<std::int64_t> count = RequestCountAt(request.data, "Count");
                if (id.empty() || !count) return Reply::Error("Error NoItem", "nothing to add");
                GiveItem(account, id, *count);
                SyncBagCount(account);
                return Reply::Ok();
              }));
  inServer.On("GMHandler.GMSetItemLv", withAccount([](Request request, boost::json::object& account) {
                boost::json::array& items = ItemList(account);
                auto item = FindItem(items, "_StaticID", Text(request.data, "ItemID"));
                if (item == items.end()) return Reply::Error("Error NoItem", "no such item");
                item->as_object()["Level"] = Number(request.data, "Lv");
                return Reply::Json({{"Lv", Number(request.data, "Lv")}});
              }));
  inServer.On("GMHandler.DeleteItem", withAccount([](Request request, boost::json::object& account) {
                boost::json::array& items = ItemList(account);
                auto item = FindItem(items, "_id", Text(request.data, "UID"));
                if (item == items.end()) return Reply::Error("Error NoItem", "no such item");
                items.erase(item);
                SyncBagCount(account);
                return Reply::Ok();
              }));
}

}  // namespace devserver
