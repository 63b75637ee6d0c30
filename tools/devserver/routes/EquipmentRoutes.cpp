#include "routes/AccountItems.h"

#include "rules/AccountJson.h"
#include "rules/Economy.h"
#include "world/GameClock.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace devserver {

// The equipment, gem, recipe and rune routes. Like the item routes they
// keep the items as the client's copy has them; the rules they apply are
// the sample content's, written out below (the dev server reads no design
// tables), and the items' dev-server test holds them to the shipped tables.
// Whatever a request names must be owned, in the units asked, unlocked, and
// paid for from the account's money; anything else is refused and changes
// nothing.
struct SamplePiece {
  const char* equipID;
  // One colour per gem hole.
  std::vector<int> holes;
  int subAttrCount = 0;
};

namespace {

// Sub attributes in the order this server rolls them, each at one fixed
// value inside its range: the guaranteed two first.
const std::pair<const char*, double> kSubAttributeRoll[] = {
    {"SA_ATK", 10}, {"SA_HP", 80}, {"SA_DEF", 6}, {"SA_CRT", 10}};

// Every piece of the sample levels by the group ELG1: the experience each
// level costs up to the top level 5, and the money per point of experience
// fed at each level.
constexpr int kTopLevel = 5;
constexpr std::int64_t kLevelCostExp[kTopLevel] = {100, 150, 200, 300, 0};
constexpr float kLevelCostMoney[kTopLevel] = {1.0f, 1.2f, 1.5f, 2.0f, 2.5f};

// The experience one unit of an equipment material gives (ITEM Exp_Lv1).
std::int64_t FeedExpOf(std::string_view inStaticID) {
  if (inStaticID == "3101") return 50;
  if (inStaticID == "3102") return 200;
  return 0;
}

// A class-up step of the sample (EquipClass): the next item, its money and
// its materials.
struct ClassStep {
  const char* next;
  std::int64_t money;
  std::vector<std::pair<const char*, std::int64_t>> materials;
};
const ClassStep* ClassStepOf(std::string_view inStaticID) {
  static const std::map<std::string, ClassStep, std::less<>> kSteps{
      {"5201", {"5211", 500, {{"3001", 3}, {"3002", 1}}}}};
  auto it = kSteps.find(inStaticID);
  return it == kSteps.end() ? nullptr : &it->second;
}

// The sample's gems (ITEM and Gem): hole colour, paid removal, the gem a
// merge of five makes and what the merge costs.
struct SampleGem {
  int color;
  std::int64_t removeCost;
  const char* upgradeItem;
  std::int64_t mergeCost;
};
const SampleGem* SampleGemOf(std::string_view inStaticID) {
  static const std::map<std::string, SampleGem, std::less<>> kGems{{"2001", {1, 100, "2004", 500}},
                                                                   {"2002", {2, 100, "", 500}},
                                                                   {"2003", {1, 0, "", 0}},
                                                                   {"2004", {1, 200, "", 1000}}};
  auto it = kGems.find(inStaticID);
  return it == kGems.end() ? nullptr : &it->second;
}
constexpr std::int64_t kGemMergeCount = 5;

// The sample's recipes (ItemExchange).
struct Recipe {
  int type;
  const char* source;
  std::int64_t sourceCount;
  const char* target;
  std::int64_t targetCount;
  std::int64_t money;
  std::int64_t levelLimit;
  // A feature bit, or -1 for none.
  int version = -1;
};
const Recipe* RecipeOf(std::string_view inID) {
  static const std::map<std::string, Recipe, std::less<>> kRecipes{
      {"IE101", {1, "3101", 5, "3102", 1, 100, 1}},  {"IE102", {1, "3001", 3, "3002", 1, 200, 3}},
      {"IE201", {2, "3001", 2, "3002", 1, 150, 1}},  {"IE202", {2, "3101", 10, "3002", 1, 300, 1, 168}},
      {"IE301", {3, "3002", 3, "5202", 1, 1000, 5}}, {"IE401", {4, "3002", 3, "5203", 1, 1000, 5}},
      {"IE501", {5, "3002", 3, "5204", 1, 1000, 5}}, {"IE601", {6, "3002", 3, "5201", 1, 1000, 5}},
      {"IE701", {7, "4100", 10, "4001", 5, 500, 1}}};
  auto it = kRecipes.find(inID);
  return it == kRecipes.end() ? nullptr : &it->second;
}

// The merge events (GemMergeEvent): merges alternate between the empty
// event and the one that gives a gem back and brings the pet P6001 (its
// item 6001) affection.
constexpr const char* kEmptyMergeEvent = "GME0";
constexpr const char* kPetMergeEvent = "GME1";
constexpr const char* kMergeEventPetItem = "6001";
constexpr double kMergeEventFeeling = 10;

// The account's piece of that unique id with its equipment part, or null.
boost::json::object* PieceOf(boost::json::object& account, std::string_view inUID) {
  boost::json::array& items = ItemList(account);
  auto item = FindItem(items, "_id", inUID);
  if (item == items.end()) return nullptr;
  boost::json::value* equip = item->as_object().if_contains("EquipData");
  return equip && equip->is_object() ? &item->as_object() : nullptr;
}

boost::json::object& EquipDataOf(boost::json::object& piece) { return piece["EquipData"].as_object(); }

// "EquipHandler.AddExp": the whetstones of SupportItemUIDs are fed to the
// piece, which climbs the sample group's levels up to the account level's
// cap (as the client checks before it sends); money is taken per point fed
// at the piece's level.
Reply EquipAddExp(const EconomyContent& inEconomy, const boost::json::object& inData, boost::json::object& account) {
  boost::json::object* piece = PieceOf(account, Text(inData, "ItemUID"));
  if (!piece) return Reply::Error("Error NoItem", "no such piece");
  boost::json::object& equip = EquipDataOf(*piece);
  const std::int64_t level = std::max<std::int64_t>(1, Number(equip, "Level"));
  // The account level caps the group's top level.
  std::int64_t top = kTopLevel;
  if (const EconomyContent::Level* row = AccountLevelOf(inEconomy, account))
    top = std::clamp<std::int64_t>(row->equipLevelCap, 1, kTopLevel);
  if (level >= top) return Reply::Error("Error Level Max", "the piece is at its level cap");
  const boost::json::value* fed = inData.if_contains("SupportItemUIDs");
  if (!fed || !fed->is_object() || fed->as_object().empty())
    return Reply::Error("Error MaterialNotEnough", "nothing to feed");
  const auto materials = RequestCounts(fed);
  if (!materials) return Reply::Error("Error Item count not enough", "a count is not a whole number of units");
  boost::json::array& items = ItemList(account);
  std::int64_t exp = 0;
  for (const auto& [uid, units] : *materials) {
    auto material = FindItem(items, "_id", uid);
    if (material == items.end() || &material->as_object() == piece)
      return Reply::Error("Error NoItem", "no such material");
    if (CountOf(*material) < units) return Reply::Error("Error Item count not enough", "too few units");
    if (IsLocked(material->as_object())) return Reply::Error("Error Item Lock", "locked");
    const std::int64_t each = FeedExpOf(Text(material->as_object(), "_StaticID"));
    if (each == 0) return Reply::Error("Error ExpNotEnough", "not an equipment material");
    exp += each * units;
  }
  const auto cost = static_cast<std::int64_t>(
      std::floor(static_cast<float>(exp) * kLevelCostMoney[static_cast<std::size_t>(level - 1)]));
  if (!Pay(account, cost)) return Reply::Error("Error MoneyNotEnough", "too little money");
  for (const auto& [uid, units] : *materials) TakeUnits(account, uid, units);
  // The piece moved in the list only if a material before it left; find it again.
  piece = PieceOf(account, Text(inData, "ItemUID"));
  boost::json::object& data = EquipDataOf(*piece);
  std::int64_t now = level;
  std::int64_t total = Number(data, "Exp") + exp;
  while (now < top && total >= kLevelCostExp[static_cast<std::size_t>(now - 1)]) {
    total -= kLevelCostExp[static_cast<std::size_t>(now - 1)];
    ++now;
    if (now == top) total = 0;
  }
  data["Level"] = now;
  data["Exp"] = total;
  SyncBagCount(account);
  std::int64_t units = 0;
  for (const auto& [uid, count] : *materials) units += count;
  NoteQuestProgress(account, kQuestEquipAddExpItemCount, units);
  NoteQuestProgress(account, kQuestEquipAddExpCount, 1);
  return Reply::Json({{"NewItemData", *piece}, {"NowMoney", MoneyOf(account)}});
}

// "EquipHandler.ClassUp": the piece becomes the next step of its chain, its
// gem slots appended up to the new holes and its roll topped up; the step's
// money and materials are taken.
Reply EquipClassUp(const EconomyContent&, const boost::json::object& inData, boost::json::object& account) {
  boost::json::object* piece = PieceOf(account, Text(inData, "ItemUID"));
  if (!piece) return Reply::Error("Error NoItem", "no such piece");
  const ClassStep* step = ClassStepOf(Text(*piece, "_StaticID"));
  const SamplePiece* next = step ? SamplePieceOf(step->next) : nullptr;
  if (!step || !next) return Reply::Error("Error Class Max", "the piece is at the top of its chain");
  boost::json::array& items = ItemList(account);
  for (const auto& [material, count] : step->materials) {
    auto stack = FindItem(items, "_StaticID", material);
    if (stack == items.end() || CountOf(*stack) < count || IsLocked(stack->as_object()))
      return Reply::Error("Error MaterialNotEnough", "too few materials");
  }
  if (!Pay(account, step->money)) return Reply::Error("Error MoneyNotEnough", "too little money");
  for (const auto& [material, count] : step->materials) {
    auto stack = FindItem(items, "_StaticID", material);
    TakeUnits(account, Text(stack->as_object(), "_id"), count);
  }
  piece = PieceOf(account, Text(inData, "ItemUID"));
  (*piece)["_StaticID"] = step->next;
  boost::json::object& equip = EquipDataOf(*piece);
  equip["ItemID"] = step->next;
  equip["EquipID"] = next->equipID;
  boost::json::array& slots = ArrayAt(equip, "GemItemIDList");
  while (slots.size() < next->holes.size()) slots.push_back("");
  boost::json::object& subs = ObjectAt(equip, "SubAttrMap");
  for (const auto& [id, value] : kSubAttributeRoll)
    if (static_cast<int>(subs.size()) < next->subAttrCount && !subs.contains(id)) subs[id] = value;
  SyncBagCount(account);
  NoteQuestProgress(account, kQuestEquipAddClass, 1);
  return Reply::Json({{"NewItemData", *piece}, {"NowMoney", MoneyOf(account)}});
}

// "GemHandler.Mosaic": one gem of the stack goes into the piece's first
// empty hole of its colour; the answer is the piece.
Reply GemMosaic(const EconomyContent&, const boost::json::object& inData, boost::json::object& account) {
  boost::json::object* piece = PieceOf(account, Text(inData, "EquipUID"));
  if (!piece) return Reply::Error("Error NoItem", "no such piece");
  boost::json::array& items = ItemList(account);
  auto stack = FindItem(items, "_id", Text(inData, "GemUID"));
  if (stack == items.end() || CountOf(*stack) < 1) return Reply::Error("GemNotEnough", "no such gem");
  const std::string gemID = Text(stack->as_object(), "_StaticID");
  const SampleGem* gem = SampleGemOf(gemID);
  const SamplePiece* shape = SamplePieceOf(Text(*piece, "_StaticID"));
  if (!gem || !shape) return Reply::Error("Error_GemData", "not a gem or not a piece with holes");
  boost::json::array& slots = ArrayAt(EquipDataOf(*piece), "GemItemIDList");
  std::size_t hole = shape->holes.size();
  for (std::size_t i = 0; i < shape->holes.size() && i < slots.size(); ++i) {
    if (shape->holes[i] == gem->color && slots[i].is_string() && slots[i].as_string().empty()) {
      hole = i;
      break;
    }
  }
  if (hole == shape->holes.size()) return Reply::Error("HoleNotEnough", "no open hole of the gem's colour");
  slots[hole] = gemID;
  const std::string pieceUID = Text(*piece, "_id");
  TakeUnits(account, Text(stack->as_object(), "_id"), 1);
  SyncBagCount(account);
  return Reply::Json(*PieceOf(account, pieceUID));
}

// "GemHandler.Remove": the gem leaves its hole; a paid removal gives it
// back, an unpaid one loses it.
Reply GemRemove(const EconomyContent&, const boost::json::object& inData, boost::json::object& account) {
  boost::json::object* piece = PieceOf(account, Text(inData, "EquipUID"));
  if (!piece) return Reply::Error("Error NoItem", "no such piece");
  const std::string gemID = Text(inData, "GemItemID");
  boost::json::array& slots = ArrayAt(EquipDataOf(*piece), "GemItemIDList");
  auto slot = std::find_if(slots.begin(), slots.end(), [&](const boost::json::value& value) {
    return !gemID.empty() && value.is_string() && value.as_string() == gemID;
  });
  const SampleGem* gem = SampleGemOf(gemID);
  if (slot == slots.end() || !gem) return Reply::Error("Error_GemData", "the piece holds no such gem");
  const bool paid = Flag(inData, "UseGold");
  if (paid && !Pay(account, gem->removeCost)) return Reply::Error("Error Money not enough", "too little money");
  *slot = "";
  boost::json::array returned;
  const std::string pieceUID = Text(*piece, "_id");
  if (paid) returned.push_back(GiveItem(account, gemID, 1));
  SyncBagCount(account);
  return Reply::Json({{"NewEquip", *PieceOf(account, pieceUID)}, {"ReturnGem", std::move(returned)}});
}

// "GemHandler.Upgrade": five gems of one kind merge into one of the next
// quality for the kind's merge cost, with the next merge event.
Reply GemUpgrade(const EconomyContent&, const boost::json::object& inData, boost::json::object& account) {
  const boost::json::value* sent = inData.if_contains("GemUIDs");
  if (!sent || !sent->is_object()) return Reply::Error("GemNotEnough", "no gems");
  const auto gems = RequestCounts(sent);
  if (!gems) return Reply::Error("GemNotEnough", "a count is not a whole number of gems");
  boost::json::array& items = ItemList(account);
  std::int64_t total = 0;
  std::string kind;
  for (const auto& [uid, units] : *gems) {
    auto stack = FindItem(items, "_id", uid);
    if (stack == items.end() || CountOf(*stack) < units)
      return Reply::Error("GemNotEnough", "too few gems");
    const std::string id = Text(stack->as_object(), "_StaticID");
    if (!SampleGemOf(id)) return Reply::Error("Error_GemData", "not a gem");
    if (!kind.empty() && kind != id) return Reply::Error("Error_GemGenre", "gems of different kinds");
    kind = id;
    total += units;
  }
  if (total != kGemMergeCount) return Reply::Error("GemNotEnough", "a merge takes five gems");
  const SampleGem* gem = SampleGemOf(kind);
  if (std::string_view(gem->upgradeItem).empty()) return Reply::Error("Error_GemMaxLevel", "the gem merges no further");
  if (!Pay(account, gem->mergeCost)) return Reply::Error("Error Money not enough", "too little money");
  for (const auto& [uid, units] : *gems) TakeUnits(account, uid, units);
  const std::int64_t merges = Number(account, "GemMerges");
  account["GemMerges"] = merges + 1;
  const bool petEvent = merges % 2 == 1;
  boost::json::object answer{{"NewGemItem", GiveItem(account, gem->upgradeItem, 1)},
                             {"EventID", petEvent ? kPetMergeEvent : kEmptyMergeEvent},
                             {"ReturnMoney", 0}};
  boost::json::array returned;
  if (petEvent) {
    returned.push_back(GiveItem(account, kind, 1));
    auto pet = FindItem(items, "_StaticID", kMergeEventPetItem);
    boost::json::value* part = pet == items.end() ? nullptr : pet->as_object().if_contains("PetData");
    if (part && part->is_object()) {
      boost::json::object& petData = part->as_object();
      const boost::json::value* feeling = petData.if_contains("Feeling");
      const double now = feeling && feeling->is_number() ? feeling->to_number<double>() : 0.0;
      petData["Feeling"] = now + kMergeEventFeeling;
      answer["NewPetItem"] = pet->as_object();
    }
  }
  answer["ReturnGems"] = std::move(returned);
  answer["NowMoney"] = MoneyOf(account);
  SyncBagCount(account);
  NoteQuestProgress(account, kQuestGemUpgradeTimes, 1);
  NoteQuestProgress(account, kQuestItemExchange, 0, 1);
  NoteQuestProgress(account, kQuestItemExchange, 1, 1);
  return Reply::Json(answer);
}

// "ItemExchangeHandler.ExchangeItem": Count makes of the recipe StaticID,
// at its level and feature bit, from the first stack of its source item.
Reply ExchangeItem(const EconomyContent&, const boost::json::object& inData, boost::json::object& account) {
  const Recipe* recipe = RecipeOf(Text(inData, "StaticID"));
  const std::int64_t makes = RequestCountAt(inData, "Count").value_or(0);
  if (!recipe || makes < 1 || makes > 999) return Reply::Error("Error_Data", "no such recipe");
  if (recipe->version >= 0) {
    const std::vector<std::uint8_t> bits = DecodeBase64(Text(account, "VersionControlInfo"));
    const auto byte = static_cast<std::size_t>(recipe->version / 8);
    if (byte >= bits.size() || (bits[byte] & (1u << (recipe->version % 8))) == 0)
      return Reply::Error("Error_Data", "the recipe is switched off");
  }
  if (Number(InfoOf(account), "Level") < recipe->levelLimit)
    return Reply::Error("Error_Level", "the account level is too low");
  boost::json::array& items = ItemList(account);
  auto source = FindItem(items, "_StaticID", recipe->source);
  if (source == items.end() || CountOf(*source) < makes * recipe->sourceCount || IsLocked(source->as_object()))
    return Reply::Error("Error_ItemCount", "too few source items");
  if (!Pay(account, makes * recipe->money)) return Reply::Error("Error Money not enough", "too little money");
  TakeUnits(account, Text(source->as_object(), "_id"), makes * recipe->sourceCount);
  boost::json::array made;
  if (const SamplePiece* piece = SamplePieceOf(recipe->target)) {
    for (std::int64_t i = 0; i < makes * recipe->targetCount; ++i)
      made.push_back(NewPiece(account, recipe->target, *piece));
  } else {
    made.push_back(GiveItem(account, recipe->target, makes * recipe->targetCount));
  }
  SyncBagCount(account);
  // What the exchange made, by the recipe's kind: equipment pieces, skill
  // materials or equipment materials.
  NoteQuestProgress(account, kQuestItemExchange, 0, makes);
  const int kind = recipe->type >= 3 && recipe->type <= 6 ? 4 : recipe->type == 2 ? 3 : recipe->type == 1 ? 2 : 0;
  if (kind != 0) NoteQuestProgress(account, kQuestItemExchange, kind, makes);
  return Reply::Json(
      {{"CreateItemResult", boost::json::object{{"Items", std::move(made)}}}, {"NowMoney", MoneyOf(account)}});
}

// "ItemExchangeHandler.BreakItem": BreakTimes breaks of the item UID (of
// table id ItemID), each taking its BreakNeed units.
Reply BreakOneItem(const EconomyContent&, const boost::json::object& inData, boost::json::object& account) {
  boost::json::array& items = ItemList(account);
  auto item = FindItem(items, "_id", Text(inData, "UID"));
  if (item == items.end() || Text(item->as_object(), "_StaticID") != Text(inData, "ItemID"))
    return Reply::Error("Error_Data", "no such item");
  const BreakItem* gain = BreakItemOf(Text(item->as_object(), "_StaticID"));
  const std::int64_t times = RequestCountAt(inData, "BreakTimes").value_or(0);
  if (!gain || times < 1 || times > 999) return Reply::Error("Error_Data", "the item does not break");
  const boost::json::object& held = item->as_object();
  if (IsLocked(held) || !Text(held, "EquipRoleID").empty()) return Reply::Error("Error_Data", "locked or fitted");
  if (CountOf(*item) < gain->need * times) return Reply::Error("Error_ItemCount", "too few units");
  TakeUnits(account, Text(held, "_id"), gain->need * times);
  boost::json::array granted{GiveItem(account, gain->id, gain->count * times)};
  SyncBagCount(account);
  return Reply::Json({{"CreateItemResult", boost::json::object{{"Items", std::move(granted)}}}});
}

// "RuneHandler.RemoveRune": the rune goes back to the bag, free of charge.
Reply RemoveRune(const EconomyContent&, const boost::json::object& inData, boost::json::object& account) {
  boost::json::array& items = ItemList(account);
  auto rune = FindItem(items, "_id", Text(inData, "ItemUID"));
  if (rune == items.end() || !rune->as_object().contains("RuneData"))
    return Reply::Error("Error NoItem", "no such rune");
  rune->as_object().erase("EquipRoleID");
  SyncBagCount(account);
  return Reply::Json({{"NowMoney", MoneyOf(account)}});
}

using EquipmentHandler = Reply (*)(const EconomyContent&, const boost::json::object&, boost::json::object&);
const std::map<std::string, EquipmentHandler, std::less<>>& EquipmentHandlers() {
  static const std::map<std::string, EquipmentHandler, std::less<>> kHandlers{
      {"EquipHandler.AddExp", &EquipAddExp},
      {"EquipHandler.ClassUp", &EquipClassUp},
      {"GemHandler.Mosaic", &GemMosaic},
      {"GemHandler.Remove", &GemRemove},
      {"GemHandler.Upgrade", &GemUpgrade},
      {"ItemExchangeHandler.ExchangeItem", &ExchangeItem},
      {"ItemExchangeHandler.BreakItem", &BreakOneItem},
      {"RuneHandler.RemoveRune", &RemoveRune}};
  return kHandlers;
}

}  // namespace

const SamplePiece* SamplePieceOf(std::string_view inStaticID) {
  static const std::map<std::string, SamplePiece, std::less<>> kPieces{
      {"5001", {"E5001", {1}, 2}},      {"5002", {"E5002", {2}, 2}}, {"5101", {"E5101", {1}, 2}},
      {"5201", {"E5201", {1, 2}, 3}},   {"5202", {"E5202", {2}, 3}}, {"5203", {"E5203", {}, 3}},
      {"5204", {"E5204", {}, 3}},       {"5205", {"E5205", {1}, 2}}, {"5206", {"E5206", {2}, 2}},
      {"5211", {"E5211", {1, 2, 1}, 4}}};
  auto it = kPieces.find(inStaticID);
  return it == kPieces.end() ? nullptr : &it->second;
}

// A flag the client writes as 1 or 0 (a JSON true counts too).
bool Flag(const boost::json::object& data, std::string_view key) {
  const boost::json::value* value = data.if_contains(key);
  if (!value) return false;
  if (value->is_bool()) return value->get_bool();
  return Number(data, key) != 0;
}

bool IsLocked(const boost::json::object& item) { return Number(item, "IsLock") != 0; }

// Takes units of a stack; a stack used up leaves the list.
void TakeUnits(boost::json::object& account, const std::string& inUID, std::int64_t inUnits) {
  boost::json::array& items = ItemList(account);
  auto item = FindItem(items, "_id", inUID);
  if (item == items.end()) return;
  const std::int64_t left = CountOf(*item) - inUnits;
  if (left < 1)
    items.erase(item);
  else
    item->as_object()["Count"] = left;
}

// A new piece of the sample as this server rolls one: level 1, every hole
// open, the first sub attributes of its roll.
boost::json::object NewPiece(boost::json::object& account, const std::string& inStaticID, const SamplePiece& inPiece) {
  boost::json::object subs;
  for (int i = 0; i < inPiece.subAttrCount && i < static_cast<int>(std::size(kSubAttributeRoll)); ++i)
    subs[kSubAttributeRoll[i].first] = kSubAttributeRoll[i].second;
  boost::json::array slots;
  for (std::size_t i = 0; i < inPiece.holes.size(); ++i) slots.push_back("");
  boost::json::object piece{{"_id", NewItemUID(Text(InfoOf(account), "_id"))},
                            {"_StaticID", inStaticID},
                            {"Count", 1},
                            {"IsNew", 1},
                            {"EquipData", boost::json::object{{"ItemID", inStaticID},
                                                              {"EquipID", inPiece.equipID},
                                                              {"Level", 1},
                                                              {"Exp", 0},
                                                              {"GemItemIDList", std::move(slots)},
                                                              {"SubAttrMap", std::move(subs)}}}};
  ItemList(account).push_back(piece);
  return piece;
}

void RegisterEquipmentRoutes(DevServer& inServer, WithAccount withAccount, std::shared_ptr<const EconomyContent> economy) {
  using Request = const ReceivedRequest&;
  for (const auto& [route, handler] : EquipmentHandlers())
    inServer.On(route, withAccount([handler = handler, economy](Request request, boost::json::object& account) {
                  return handler(*economy, request.data, account);
                }));
}

Reply EquipmentRoute(std::string_view inRoute, const boost::json::object& inData, boost::json::object& ioAccount) {
  static const EconomyContent kNoContent;
  return EquipmentRoute(inRoute, kNoContent, inData, ioAccount);
}

Reply EquipmentRoute(std::string_view inRoute, const EconomyContent& inEconomy, const boost::json::object& inData,
                     boost::json::object& ioAccount) {
  auto handler = EquipmentHandlers().find(inRoute);
  if (handler == EquipmentHandlers().end()) return Reply::Error("NoRoute", "not an equipment route");
  return handler->second(inEconomy, inData, ioAccount);
}

}  // namespace devserver
