/*
 * Serves the rune, pet and pet-quest routes of the dev server by changing an account's JSON in
 * place. PetRoute finds the handler by route name, runs it on a copy of the account and writes the
 * copy back when the reply counts as done. The handlers share the account's item list, its info
 * object and the PetServer records, and they reach items through pointers that an erase or insert
 * can break. Most therefore check first, then charge, then look their item up again. The quest
 * routes pass through BoardOf, which fills the board on first use; DispatchQuest stores a finish
 * time and a chance that Collect later turns into love and a reward.
 */
#include "routes/PetRoutes.h"

#include "rules/AccountJson.h"
#include "routes/BonusRoutes.h"
#include "world/GameClock.h"
#include "routes/QuestRoutes.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace devserver {

namespace {

// The server's own pet records, beside the account copy: the refills used,
// when the petting counter last stood at its cap, the dispatch board and
// when each dispatch comes back (seconds on the game clock).
constexpr std::string_view kPetServerKey = "PetServer";

boost::json::object& PetServerOf(boost::json::object& account) { return ObjectAt(account, kPetServerKey); }

// Every key of the records made at once, before a route takes references
// into them: adding a key to an object may move its other values.
void EnsurePetServer(boost::json::object& account) {
  boost::json::object& server = PetServerOf(account);
  // ValueAt leaves these three without a number until a route sets one. RegrowTouch and BoardOf
  // rely on that: they test is_int64 to tell a record not yet started from one in use. RegrowTouch
  // also reads TouchAt with at(), which throws if the key is missing.
  for (std::string_view key : {"ResetCount", "TouchAt", "Filled"}) ValueAt(server, key);
  for (std::string_view key : {"Board", "FinishAt"}) ObjectAt(server, key);
  boost::json::object& board = ObjectAt(server, "Board");
  ArrayAt(board, "QuestList");
  ObjectAt(board, "QuestCDTime");
  ObjectAt(board, "WeightAddition");
  // The info object is made here too, because handlers hold it and the PetServer object by
  // reference at the same time, and creating either one late could move the other.
  InfoOf(account);
}

boost::json::array& Items(boost::json::object& account) { return ArrayAt(account, "Items"); }

// The pointer points into the Items array, so it holds only until an item is added or erased. Look
// the item up again after TakeUnits, TakeByID, GiveUnits or AddPet.
boost::json::object* ItemByUID(boost::json::object& account, std::string_view uid) {
  for (boost::json::value& item : Items(account))
    if (item.is_object() && Text(item.as_object(), "_id") == uid) return &item.as_object();
  return nullptr;
}

// Finds the first stack with this table id. GiveUnits adds to that stack and TakeByID draws on it
// alone, so units in a second stack of the same id are not counted.
boost::json::object* ItemByID(boost::json::object& account, std::string_view id) {
  for (boost::json::value& item : Items(account))
    if (item.is_object() && Text(item.as_object(), "_StaticID") == id) return &item.as_object();
  return nullptr;
}

// An item without a Count stands for one unit, so an entry that carries no Count can be fed or
// taken like a stack of one.
std::int64_t Units(const boost::json::object& item) { return item.contains("Count") ? Number(item, "Count") : 1; }

// Takes units of a stack; a stack used up leaves the list.
void TakeUnits(boost::json::object& account, std::string_view uid, std::int64_t units) {
  boost::json::array& items = Items(account);
  for (auto it = items.begin(); it != items.end(); ++it) {
    if (!it->is_object() || Text(it->as_object(), "_id") != uid) continue;
    // Taking 3 of 5 leaves a Count of 2, while taking 1 from an item without a Count leaves 0 and
    // erases it. The caller must have checked the amount already, since asking for more than the
    // stack holds also just erases it.
    const std::int64_t left = Units(it->as_object()) - units;
    if (left < 1)
      items.erase(it);
    else
      it->as_object()["Count"] = left;
    // Returning at once matters after the erase, which invalidates the iterator the loop would go
    // on to advance.
    return;
  }
}

// Units of a table id onto its stack, or a new stack; the granted entry.
boost::json::object GiveUnits(boost::json::object& account, const std::string& id, std::int64_t count) {
  if (boost::json::object* held = ItemByID(account, id)) {
    (*held)["Count"] = Units(*held) + count;
    // The returned Count is what was granted, not the new size of the stack: 1 unit added to a
    // stack of 4 gives back 1 while the stack holds 5.
    return {{"_id", Text(*held, "_id")}, {"_StaticID", id}, {"Count", count}};
  }
  // The unique id is made before Items is called, so no reference into the account is held while
  // NewItemUID works on it.
  boost::json::object item{{"_id", NewItemUID(account)}, {"_StaticID", id}, {"Count", count}};
  Items(account).push_back(item);
  return item;
}

// A map of unique id to count as the client sends it; false for a count
// that is not a whole number of units (RequestCount).
bool Counts(const boost::json::object& data, std::string_view key,
            std::vector<std::pair<std::string, std::int64_t>>& out) {
  const boost::json::value* map = data.if_contains(key);
  // A missing key is a success with nothing in the list, so callers also test for an empty list to
  // refuse a request that feeds nothing.
  if (!map) return true;
  auto counts = RequestCounts(map);
  if (!counts) return false;
  out = std::move(*counts);
  return true;
}

// Whether the account holds each unit asked for, unlocked.
bool Holds(boost::json::object& account, const std::vector<std::pair<std::string, std::int64_t>>& wanted) {
  // Counts are added up per unique id before the comparison. Two entries of 3 for a stack of 5
  // would each pass alone, but their total of 6 is refused.
  std::map<std::string, std::int64_t> total;
  for (const auto& [uid, count] : wanted) total[uid] += count;
  for (const auto& [uid, count] : total) {
    const boost::json::object* item = ItemByUID(account, uid);
    if (!item || Number(*item, "IsLock") != 0 || Units(*item) < count) return false;
  }
  return true;
}

// What the account's level allows its pets: the love level the account
// level caps them at (PetLvRestrict).
struct PetLimits {
  // The default sets no account limit, so LoveCap then gives the limit of the pet's class alone.
  std::int64_t loveCap = INT64_MAX;
};

// ---- Runes, by the sample rune level group LG_RUNE and the item table.

constexpr std::int64_t kRuneMaxLevel = 15;
// The experience needed to leave a level: 100 at level 1, 200 at level 2, up to 1400 at level 14.
// Level 15 and anything out of range give 0, so loops over this must stop at kRuneMaxLevel
// themselves.
std::int64_t RuneLevelExp(std::int64_t level) { return level >= 1 && level < kRuneMaxLevel ? 100 * level : 0; }
// Money per point of experience fed. At level 7, 1000 points cost 1000; at level 8 they cost 1500.
double RuneLevelMoney(std::int64_t level) { return level <= 7 ? 1.0 : 1.5; }

// The experience an item gives a rune (ITEM Exp_Lv1 and Exp_Rate): rune
// essence 9501 its 100 and 9502 its 400; a rune its 50 plus 0.3 of all the
// experience it holds; nothing else feeds.
std::int64_t RuneFeedExp(const boost::json::object& item) {
  if (Text(item, "_StaticID") == "9501") return 100;
  if (Text(item, "_StaticID") == "9502") return 400;
  const boost::json::value* rune = item.if_contains("RuneData");
  // The -1 marks an item that feeds nothing. RuneUpgrade refuses the request on any negative
  // value.
  if (!rune || !rune->is_object()) return -1;
  const boost::json::object& data = rune->as_object();
  // Exp holds only the progress within the current level, so the cost of the levels already
  // climbed is added back. A level 3 rune with Exp 55 totals 55 + 100 + 200 = 355, and 0.3 of that
  // is cut to 106, so it feeds 156.
  std::int64_t total = Number(data, "Exp");
  for (std::int64_t level = 1; level < Number(data, "Level"); ++level) total += RuneLevelExp(level);
  return 50 + static_cast<std::int64_t>(0.3 * static_cast<double>(total));
}

// Returns the whole item, not its RuneData, because callers also need the item's id and its
// EquipRoleID. An item without a RuneData object counts as no rune.
boost::json::object* RuneOf(boost::json::object& account, std::string_view uid) {
  boost::json::object* item = ItemByUID(account, uid);
  if (!item) return nullptr;
  boost::json::value* rune = item->if_contains("RuneData");
  return rune && rune->is_object() ? item : nullptr;
}

// "RuneHandler.RuneUpgrade": the materials' experience climbs the sample
// levels; money is taken per point at the rune's level before the feeding.
Reply RuneUpgrade(const boost::json::object& data, boost::json::object& account, const PetLimits&) {
  const std::string uid = Text(data, "RuneUID");
  std::vector<std::pair<std::string, std::int64_t>> materials;
  if (!RuneOf(account, uid)) return Reply::Error("Data Error", "no such rune");
  if (!Counts(data, "SupportRuneUIDs", materials) || materials.empty())
    return Reply::Error("Data Error", "nothing fed");
  std::int64_t exp = 0;
  for (const auto& [material, count] : materials) {
    const boost::json::object* item = ItemByUID(account, material);
    // A rune may not be its own material: it would be erased by the feeding that raises it. An
    // unknown id gets the same -1.
    const std::int64_t each = material == uid || !item ? -1 : RuneFeedExp(*item);
    if (each < 0) return Reply::Error("Data Error", "that does not feed a rune");
    exp += each * count;
  }
  // Must come before Pay and TakeUnits, as neither of them looks at whether the materials suffice.
  if (!Holds(account, materials)) return Reply::Error("Data Error", "too few materials");
  // This reference holds while the level and experience are written, but not past the first
  // TakeUnits, which may erase an item standing before the rune.
  boost::json::object& rune = RuneOf(account, uid)->at("RuneData").as_object();
  std::int64_t level = std::max<std::int64_t>(Number(rune, "Level"), 1);
  if (level >= kRuneMaxLevel) return Reply::Error("Max Level Error", "the rune is at its top level");
  const auto cost = static_cast<std::int64_t>(std::floor(static_cast<double>(exp) * RuneLevelMoney(level)));
  if (!Pay(account, cost)) return Reply::Error("Money Not Enough Error", "too little money");
  std::int64_t held = Number(rune, "Exp") + exp;
  // Each level's cost is taken off as it is passed. A level 1 rune with Exp 0 fed 400 pays 100,
  // then 200, and stops at level 3 with 100 held, because level 3 asks for 300.
  while (level < kRuneMaxLevel && held >= RuneLevelExp(level)) {
    held -= RuneLevelExp(level);
    ++level;
  }
  // Experience beyond the top level is dropped, though the money was charged for all of it.
  if (level >= kRuneMaxLevel) held = 0;
  // Reads the old Level, so it has to stand before the line that overwrites it.
  const std::int64_t gained = level - std::max<std::int64_t>(Number(rune, "Level"), 1);
  rune["Level"] = level;
  rune["Exp"] = held;
  // Copied before the materials go, since erasing them can shift the rune's place in the list. The
  // reply sends this copy.
  const boost::json::object upgraded = *RuneOf(account, uid);
  std::int64_t units = 0;
  for (const auto& [material, count] : materials) {
    TakeUnits(account, material, count);
    units += count;
  }
  SyncBagCount(account);
  NoteQuestProgress(account, kQuestRuneAddExpItemCount, units);
  if (gained > 0) NoteQuestProgress(account, kQuestRuneUpgradeLevel, gained);
  return Reply::Json({{"RuneItemData", upgraded}, {"NowMoney", MoneyOf(account)}});
}

// "RuneHandler.MosaicRune": the rune goes onto the hero, into a part the
// hero has free: a hero wears one rune per part.
Reply MosaicRune(const boost::json::object& data, boost::json::object& account, const PetLimits&) {
  boost::json::object* rune = RuneOf(account, Text(data, "ItemUID"));
  if (!rune) return Reply::Error("RunePart NO Item", "no such rune");
  const std::string hero = Text(data, "RoleGenre");
  // Wearing is recorded on the rune, not on the hero. RoleMap is read only to check that the
  // account has the hero.
  const boost::json::value* heroes = account.if_contains("RoleMap");
  if (hero.empty() || !heroes || !heroes->is_object() || !heroes->as_object().contains(hero))
    return Reply::Error("Data Error", "no such hero");
  // Part 0 means SampleRunePart does not know the item, and then no clash is looked for. The rune
  // itself is left out of the search by address, so putting it again on the hero who already wears
  // it succeeds.
  if (const int part = SampleRunePart(Text(*rune, "_StaticID")); part != 0)
    for (const boost::json::value& item : Items(account))
      if (item.is_object() && &item.as_object() != rune && item.as_object().contains("RuneData") &&
          Text(item.as_object(), "EquipRoleID") == hero && SampleRunePart(Text(item.as_object(), "_StaticID")) == part)
        return Reply::Error("Data Error", "the hero wears a rune on that part");
  (*rune)["EquipRoleID"] = hero;
  SyncBagCount(account);
  return Reply::Ok();
}

// "RuneHandler.SaveRuneEquip": the loadout's runes go on and off; the bag
// count comes back as text.
Reply SaveRuneEquip(const boost::json::object& data, boost::json::object& account, const PetLimits&) {
  // The moves are gathered first and applied together, each as a rune id with the hero who gets
  // it. An empty hero name takes the rune off.
  std::vector<std::pair<std::string, std::string>> moves;
  if (const boost::json::value* on = data.if_contains("EquipRuneList")) {
    if (!on->is_object()) return Reply::Error("Data Error", "no loadout");
    for (const auto& [hero, uids] : on->as_object()) {
      if (!uids.is_array()) return Reply::Error("Data Error", "no loadout");
      for (const boost::json::value& uid : uids.as_array())
        if (uid.is_string()) moves.emplace_back(std::string(uid.as_string()), std::string(hero));
    }
  }
  // These are appended after the runes going on, so a rune named in both lists ends up off. A
  // value that is not an array is passed over here, whereas a malformed EquipRuneList refuses the
  // request.
  if (const boost::json::value* off = data.if_contains("UnEquipRuneList"); off && off->is_array())
    for (const boost::json::value& uid : off->as_array())
      if (uid.is_string()) moves.emplace_back(std::string(uid.as_string()), std::string());
  // An id that is not one of the account's runes is skipped, and the rest of the loadout is still
  // applied.
  for (const auto& [uid, hero] : moves)
    if (boost::json::object* rune = RuneOf(account, uid)) (*rune)["EquipRoleID"] = hero;
  SyncBagCount(account);
  return Reply::Json({{"BagItemCount", std::to_string(Number(InfoOf(account), "BagItemCount"))}});
}

// ---- Pets, by the sample pet, class, love-level and item tables.

struct SamplePet {
  // The table id of the bag item that is the pet itself. Owning one entry with this id is what
  // SummonPet and GivePet take as having the pet.
  const char* item;
  const char* fragment;
  std::int64_t summonCount;
  // An index into the rows of ClassStepOf. Pet 14 starts at class 1, so its first class step costs
  // the second row: 20 fragments, 10 food and 4000 money.
  std::int64_t initialClass;
  // Awakening: materials and money.
  std::vector<std::pair<const char*, std::int64_t>> awakening;
  std::int64_t awakeningMoney;
};
// The sample pets by pet id.
const std::map<std::string, SamplePet, std::less<>>& SamplePets() {
  // Built once and kept for the life of the program, so the pointers SamplePetOf hands out stay
  // valid. std::less<> lets find take a string_view without building a string.
  static const std::map<std::string, SamplePet, std::less<>> kPets{
      {"12", {"6012", "6112", 30, 0, {{"6112", 20}, {"6201", 10}}, 5000}},
      {"13", {"6013", "6113", 30, 0, {{"6113", 20}}, 5000}},
      {"14", {"6014", "6114", 40, 1, {{"6114", 30}, {"6202", 10}}, 8000}},
  };
  return kPets;
}
const SamplePet* SamplePetOf(std::string_view petID) {
  auto it = SamplePets().find(petID);
  return it == SamplePets().end() ? nullptr : &it->second;
}

// A class step of every sample pet: its own fragments, pet food and money;
// class 3 is the top.
struct ClassStep {
  std::int64_t fragments;
  std::int64_t food;
  std::int64_t money;
  std::int64_t maxLove;
};
const ClassStep* ClassStepOf(std::int64_t petClass) {
  // Row n holds the cost of leaving class n and the love cap while in it. The last row costs
  // nothing because no step leaves class 3; AddClass turns that class away before using the costs.
  static const ClassStep kSteps[] = {{10, 5, 2000, 5}, {20, 10, 4000, 10}, {30, 15, 6000, 15}, {0, 0, 0, 20}};
  return petClass >= 0 && petClass < 4 ? &kSteps[petClass] : nullptr;
}
constexpr std::int64_t kTopClass = 3;

// The love level the pet's class tops out at, no higher than the account's
// cap.
std::int64_t LoveCap(const boost::json::object& inPetData, std::int64_t inAccountCap) {
  // A class outside the table caps love at level 1. Otherwise the lower limit wins: a class 1 pet
  // may reach 10, but only 7 if the account level allows 7.
  const ClassStep* step = ClassStepOf(Number(inPetData, "Class"));
  return std::min(step ? step->maxLove : 1, inAccountCap);
}

// Affection each unit of pet food gives.
std::int64_t PetFoodOf(std::string_view id) { return id == "6201" ? 50 : id == "6202" ? 150 : 0; }
// The affection a love level rises at.
std::int64_t LoveValueOf(std::int64_t level) {
  // These are running totals, not the cost of each level: level 1 rises once Feeling reaches 50
  // and level 2 once it reaches 150 in all. Past level 20 the answer is INT64_MAX, which no
  // ordinary total reaches.
  static const std::int64_t kLove[] = {50,   150,  300,  500,  750,  1050, 1400, 1800, 2250, 2750,
                                       3300, 3900, 4550, 5250, 6000, 6800, 7650, 8550, 9500, 10500};
  return level >= 1 && level <= 20 ? kLove[level - 1] : INT64_MAX;
}

boost::json::object* PetOf(boost::json::object& account, std::string_view uid) {
  boost::json::object* item = ItemByUID(account, uid);
  if (!item) return nullptr;
  boost::json::value* pet = item->if_contains("PetData");
  return pet && pet->is_object() ? item : nullptr;
}

// Takes the listed units of the first stacks of the table ids, recording
// unique id -> units taken; false, and nothing taken, when short.
bool TakeByID(boost::json::object& account, const std::vector<std::pair<std::string, std::int64_t>>& wanted,
              boost::json::object& taken) {
  // Two passes make this all or nothing: the first only checks and notes the stacks, the second
  // takes. Each entry is checked by itself, so the list must not name the same table id twice.
  std::vector<std::pair<std::string, std::int64_t>> byUID;
  for (const auto& [id, count] : wanted) {
    const boost::json::object* item = ItemByID(account, id);
    if (!item || Units(*item) < count) return false;
    byUID.emplace_back(Text(*item, "_id"), count);
  }
  for (const auto& [uid, count] : byUID) {
    TakeUnits(account, uid, count);
    // Adds to what is already recorded under that unique id, where a missing entry counts as 0, so
    // a record carried over from an earlier call would keep its amounts.
    taken[uid] = Number(taken, uid) + count;
  }
  return true;
}

// Checks run from the pet to the food to the love cap, and only then is anything changed. The food
// is named by unique id here, unlike the class and awakening routes, which find their materials by
// table id.
Reply AddPetExp(const boost::json::object& data, boost::json::object& account, const PetLimits& inLimits) {
  const std::string uid = Text(data, "PetUID");
  std::vector<std::pair<std::string, std::int64_t>> food;
  if (!PetOf(account, uid)) return Reply::Error("Error_PetDataNotFound", "no such pet");
  if (!Counts(data, "ExpMaterialMap", food) || food.empty()) return Reply::Error("Error_ItemNotEnough", "nothing fed");
  std::int64_t gained = 0;
  for (const auto& [material, count] : food) {
    const boost::json::object* item = ItemByUID(account, material);
    const std::int64_t each = item ? PetFoodOf(Text(*item, "_StaticID")) : 0;
    if (each < 1) return Reply::Error("Error_ItemNotEnough", "that is no pet food");
    gained += each * count;
  }
  if (!Holds(account, food)) return Reply::Error("Error_ItemNotEnough", "too little food");
  boost::json::object& pet = PetOf(account, uid)->at("PetData").as_object();
  // At the cap the feeding is refused before any food is taken. Below it all the food is taken,
  // even if part of the affection goes past the cap.
  if (std::max<std::int64_t>(Number(pet, "FeelLevel"), 1) >= LoveCap(pet, inLimits.loveCap))
    return Reply::Error("Error_PetLvMax", "the pet's love level is at its cap");
  GivePetLove(pet, gained, inLimits.loveCap);
  // Copied before TakeUnits, because erasing an empty food stack can move the pet within the list.
  const boost::json::object fed = *PetOf(account, uid);
  std::int64_t units = 0;
  for (const auto& [material, count] : food) {
    TakeUnits(account, material, count);
    units += count;
  }
  SyncBagCount(account);
  NoteQuestProgress(account, kQuestPetEat, units);
  return Reply::Json(fed);
}

// The petting counter as it stands now: below the cap it regrows one try
// per 1800 seconds from the time it last stood full or was last petted.
constexpr std::int64_t kTouchCap = 5;
constexpr std::int64_t kTouchRegrow = 1800;
// Brings TouchHead up to date when it is read instead of on a timer, so it has to run before the
// counter is used. With 2 tries, TouchAt 1000 and a clock of 5000, 4000 / 1800 gives 2 more tries,
// and TouchAt moves to 4600.
void RegrowTouch(boost::json::object& account) {
  boost::json::object& server = PetServerOf(account);
  boost::json::object& info = InfoOf(account);
  if (!info.contains("TouchHead")) info["TouchHead"] = kTouchCap;
  const std::int64_t now = GameNow();
  // The first use starts the clock at the present moment, so a fresh record yields no regrown
  // tries.
  if (!server.at("TouchAt").is_int64()) server["TouchAt"] = now;
  std::int64_t touch = Number(info, "TouchHead");
  std::int64_t since = Number(server, "TouchAt");
  // While the counter is full, TouchAt follows the clock. Otherwise the time spent full would
  // count as regrowth right after the next petting.
  if (touch >= kTouchCap) {
    server["TouchAt"] = now;
    return;
  }
  const std::int64_t grown = (now - since) / kTouchRegrow;
  if (grown <= 0) return;
  touch = std::min(kTouchCap, touch + grown);
  // Below the cap, only the whole intervals used are added, which keeps the part of an interval
  // already waited. Setting it to now would lose that part on each call.
  since = touch >= kTouchCap ? now : since + grown * kTouchRegrow;
  info["TouchHead"] = touch;
  server["TouchAt"] = since;
  info["LastTouchHeadTime"] = DateText(since);
}

Reply TouchHead(const boost::json::object&, boost::json::object& account, const PetLimits&) {
  RegrowTouch(account);
  boost::json::object& info = InfoOf(account);
  const std::int64_t touch = Number(info, "TouchHead");
  if (touch < 1) return Reply::Error("Error_No_TouchHead", "no petting try left");
  boost::json::object& server = PetServerOf(account);
  // The regrowth interval starts with the petting that leaves the cap. Petting below the cap does
  // not touch TouchAt, so an interval already running goes on.
  if (touch >= kTouchCap) server["TouchAt"] = GameNow();
  info["TouchHead"] = touch - 1;
  info["LastTouchHeadTime"] = DateText(Number(server, "TouchAt"));
  NoteQuestProgress(account, kQuestPetTouchHead, 1);
  return Reply::Json({{"TouchHead", touch - 1},
                      {"LastUpdateTime", DateText(Number(server, "TouchAt"))},
                      {"Rewards", boost::json::array{}}});
}

// The sample constants: one paid refill, 50 diamonds.
constexpr std::int64_t kResetTimes = 1;
constexpr std::int64_t kResetPrice = 50;

Reply ResetTouchHead(const boost::json::object&, boost::json::object& account, const PetLimits&) {
  boost::json::object& server = PetServerOf(account);
  const std::int64_t used = Number(server, "ResetCount");
  // The limit is tested before SpendGold, so a refill that is not allowed charges nothing.
  if (used >= kResetTimes) return Reply::Error("Error_Reset_Limit", "every refill is used");
  if (!SpendGold(InfoOf(account), kResetPrice)) return Reply::Error("Error_Reset_Gold", "too few diamonds");
  server["ResetCount"] = used + 1;
  InfoOf(account)["TouchHead"] = kTouchCap;
  // The counter is set to the cap, not raised by it, and the regrowth time starts afresh to match
  // the full counter.
  server["TouchAt"] = GameNow();
  return Reply::Json({{"ResetCount", used + 1}});
}

// A new pet as it joins the account: its pet item at the pet's first class,
// love level 1.
boost::json::object AddPet(boost::json::object& account, const std::string& inPetID, const SamplePet& inSample) {
  boost::json::object pet{
      {"_id", NewItemUID(account)},
      {"_StaticID", inSample.item},
      {"Count", 1},
      {"IsNew", 1},
      {"PetData",
       boost::json::object{
           {"PetID", inPetID}, {"Class", inSample.initialClass}, {"FeelLevel", 1}, {"Feeling", 0}, {"Awakened", false}}}};
  // The list gets a copy, and so does the caller. Later changes to the account's pet do not show
  // in the returned object.
  Items(account).push_back(pet);
  SyncBagCount(account);
  return pet;
}

Reply SummonPet(const boost::json::object& data, boost::json::object& account, const PetLimits&) {
  const std::string petID = Text(data, "PetID");
  const SamplePet* sample = SamplePetOf(petID);
  if (!sample) return Reply::Error("Error_StaticDataNotFound", "no such pet");
  // Ownership is tested before the fragments are taken, so a second summon of the same pet costs
  // nothing.
  if (ItemByID(account, sample->item)) return Reply::Error("Error_AlreadyHave", "the pet is owned already");
  boost::json::object taken;
  if (!TakeByID(account, {{sample->fragment, sample->summonCount}}, taken))
    return Reply::Error("Error_ItemNotEnough", "too few fragments");
  return Reply::Json({{"Items", boost::json::array{AddPet(account, petID, *sample)}}});
}

Reply AddClass(const boost::json::object& data, boost::json::object& account, const PetLimits&) {
  const std::string uid = Text(data, "PetUID");
  boost::json::object* item = PetOf(account, uid);
  if (!item) return Reply::Error("Error_PetDataNotFound", "no such pet");
  const std::string petID = Text(item->at("PetData").as_object(), "PetID");
  const SamplePet* sample = SamplePetOf(petID);
  const std::int64_t petClass = Number(item->at("PetData").as_object(), "Class");
  const ClassStep* step = ClassStepOf(petClass);
  if (!sample || !step) return Reply::Error("Error_StaticDataNotFound", "no class row");
  if (petClass >= kTopClass) return Reply::Error("Error_PeClassMax", "the pet is at its top class");
  // Tested before TakeByID so that the Pay below it can go without a check of its own.
  if (MoneyOf(account) < step->money) return Reply::Error("Error_MoneyNotEnough", "too little money");
  boost::json::object taken;
  if (!TakeByID(account, {{sample->fragment, step->fragments}, {"6201", step->food}}, taken))
    return Reply::Error("Error_ItemNotEnough", "too few fragments or too little food");
  Pay(account, step->money);
  // The pet is looked up again because TakeByID may have erased a used-up stack and shifted the
  // list. The item pointer from the start must not be used from here on.
  boost::json::object& pet = PetOf(account, uid)->at("PetData").as_object();
  pet["Class"] = petClass + 1;
  SyncBagCount(account);
  return Reply::Json({{"NowMoney", MoneyOf(account)}, {"NewPetItem", *PetOf(account, uid)}, {"CostItems", taken}});
}

Reply Awakening(const boost::json::object& data, boost::json::object& account, const PetLimits&) {
  const std::string uid = Text(data, "PetUID");
  boost::json::object* item = PetOf(account, uid);
  if (!item) return Reply::Error("Error_PetDataNotFound", "no such pet");
  boost::json::object& before = item->at("PetData").as_object();
  const SamplePet* sample = SamplePetOf(Text(before, "PetID"));
  if (!sample) return Reply::Error("Error_StaticDataNotFound", "no pet row");
  const boost::json::value* awakened = before.if_contains("Awakened");
  // The flag counts as set when it is true or a number other than 0; a missing key means the pet
  // is not awake.
  if (awakened &&
      ((awakened->is_bool() && awakened->get_bool()) || (awakened->is_number() && Number(before, "Awakened") != 0)))
    return Reply::Error("Error_PetAwakened", "the pet is awake already");
  if (MoneyOf(account) < sample->awakeningMoney) return Reply::Error("Error_MoneyNotEnough", "too little money");
  std::vector<std::pair<std::string, std::int64_t>> wanted;
  // For pet 14 this asks for 30 of 6114 and 10 of 6202, besides the 8000 money tested above. The
  // table's C strings become std::string here to fit TakeByID.
  for (const auto& [id, count] : sample->awakening) wanted.emplace_back(id, count);
  boost::json::object taken;
  if (!TakeByID(account, wanted, taken)) return Reply::Error("Error_ItemNotEnough", "too few materials");
  Pay(account, sample->awakeningMoney);
  PetOf(account, uid)->at("PetData").as_object()["Awakened"] = true;
  SyncBagCount(account);
  return Reply::Json({{"NowMoney", MoneyOf(account)}, {"NewPetItem", *PetOf(account, uid)}, {"CostItems", taken}});
}

// ---- Dispatch: a board of the sample quests the account's level allows.

struct SampleQuest {
  const char* id;
  // Minutes on the game clock, before any halving by the subscription.
  std::int64_t costMins;
  // The lowest account level at which BoardOf and ResetQuest put the quest on the board.
  std::int64_t limitLow;
  std::vector<const char*> conditions;
  std::int64_t needPetCount;
  // The love each pet sent gains: an ordinary return, and a perfect one.
  std::int64_t feelNormal;
  std::int64_t feelBig;
};
const SampleQuest kSampleQuests[] = {{"PQ_EVENT", 45, 1, {}, 1, 5, 10},
                                     {"PQ_1", 30, 1, {"QC_FIRE", "QC_PET12"}, 1, 5, 10},
                                     {"PQ_2", 60, 5, {"QC_ICE", "QC_LOVE"}, 2, 8, 15}};
const SampleQuest* SampleQuestOf(std::string_view id) {
  for (const SampleQuest& quest : kSampleQuests)
    if (id == quest.id) return &quest;
  return nullptr;
}

// What a pet brings to a dispatch: the conditions it meets by itself once
// its class opens them, and its base rate by love level.
struct SampleQuestAbility {
  const char* ability;
  // The rate at love level 1 and what each level above adds (the sample's
  // rate rows run in even steps).
  double firstRate;
  // A pet 12 at love level 1 brings 0.32, and at level 20 it brings 0.32 + 19 * 0.02 = 0.70.
  double levelStep;
};
const SampleQuestAbility* SampleQuestAbilityOf(std::string_view petID) {
  static const std::map<std::string, SampleQuestAbility, std::less<>> kAbilities{
      {"12", {"QC_FIRE", 0.32, 0.02}}, {"13", {"QC_ICE", 0.32, 0.02}}, {"14", {"QC_THUNDER", 0.27, 0.02}}};
  auto it = kAbilities.find(petID);
  return it == kAbilities.end() ? nullptr : &it->second;
}
constexpr std::int64_t kTopQuestRateLevel = 20;
// The pet class from which a pet's own ability counts.
constexpr std::int64_t kQuestAbilityClass = 2;

struct SampleQuestCondition {
  double rate;
  // 1-7: an element the pets' fates bring (the sample has no fate rates);
  // 10: a given pet; 11: a total of love levels; 12: a given pet at a love
  // level.
  int type;
  // Read according to type: a pet id for 10 and 12, the total of love levels for 11. Only type 12
  // reads value2, as the love level needed.
  double value;
  double value2;
};
const SampleQuestCondition* SampleQuestConditionOf(std::string_view id) {
  static const std::map<std::string, SampleQuestCondition, std::less<>> kConditions{
      {"QC_FIRE", {0.2, 4, 0, 0}},    {"QC_ICE", {0.2, 5, 0, 0}}, {"QC_THUNDER", {0.2, 6, 0, 0}},
      {"QC_PET12", {0.3, 10, 12, 0}}, {"QC_LOVE", {0.1, 11, 5, 0}}};
  auto it = kConditions.find(id);
  return it == kConditions.end() ? nullptr : &it->second;
}

// The success chance of sending these pets (their "PetData") on the quest,
// as the dispatch screen estimates it; a condition counts once however many
// pets meet it.
double DispatchSuccessRate(const SampleQuest& inQuest, const std::vector<const boost::json::object*>& inPets) {
  // For PQ_2 with pet 13 (love 3, class 2) and pet 14 (love 2, class 1), the base rates are 0.36 +
  // 0.29 = 0.65. Pet 13 opens QC_ICE for 0.2, and the love total of 5 meets QC_LOVE for 0.1,
  // giving 0.95. The sum is not limited here; DispatchQuest cuts it at 1.
  double rate = 0;
  for (const boost::json::object* pet : inPets)
    if (const SampleQuestAbility* ability = SampleQuestAbilityOf(Text(*pet, "PetID"))) {
      // A love level outside 1 to 20 brings no base rate, though the pet can still meet conditions
      // below.
      const std::int64_t level = Number(*pet, "FeelLevel");
      if (level >= 1 && level <= kTopQuestRateLevel)
        rate += ability->firstRate + ability->levelStep * static_cast<double>(level - 1);
    }
  for (const char* id : inQuest.conditions) {
    const SampleQuestCondition* condition = SampleQuestConditionOf(id);
    if (!condition) continue;
    const bool own = std::any_of(inPets.begin(), inPets.end(), [id](const boost::json::object* inPet) {
      const SampleQuestAbility* ability = SampleQuestAbilityOf(Text(*inPet, "PetID"));
      return ability && std::string_view(ability->ability) == id && Number(*inPet, "Class") >= kQuestAbilityClass;
    });
    // A pet's own ability and the type test further down add separately. They do not overlap in
    // the sample, where the abilities name conditions of types 4 to 6 and the type test covers 10
    // to 12.
    if (own) rate += condition->rate;
    // The pet id is stored as a number but compared as text, so 12.0 is first turned into "12".
    const std::string petID = std::to_string(static_cast<std::int64_t>(condition->value));
    std::int64_t love = 0;
    bool named = false;
    bool namedAtLevel = false;
    for (const boost::json::object* pet : inPets) {
      love += Number(*pet, "FeelLevel");
      if (Text(*pet, "PetID") != petID) continue;
      named = true;
      if (static_cast<double>(Number(*pet, "FeelLevel")) >= condition->value2) namedAtLevel = true;
    }
    if ((condition->type == 10 && named) || (condition->type == 11 && static_cast<double>(love) >= condition->value) ||
        (condition->type == 12 && namedAtLevel))
      rate += condition->rate;
  }
  return rate;
}

// What a collected quest grants: one unit of pet food.
constexpr const char* kQuestReward = "6201";
constexpr std::int64_t kResetGold = 20;
constexpr double kFastGoldRate = 0.5;
constexpr std::size_t kDispatchPetCountMax = 4;

boost::json::object& BoardOf(boost::json::object& account) {
  boost::json::object& server = PetServerOf(account);
  // This reference is held while Board and QuestList are fetched, so both Filled and Board must
  // already exist in the records. EnsurePetServer sees to that before a handler runs.
  boost::json::value& filled = ValueAt(server, "Filled");
  boost::json::object& board = ObjectAt(server, "Board");
  boost::json::array& quests = ArrayAt(board, "QuestList");
  // Filled marks that the board was once set up, so a board emptied by collecting stays empty
  // until ResetQuest. At account level 1 the first fill lists PQ_EVENT and PQ_1; PQ_2 needs level
  // 5.
  if (!filled.is_int64()) {
    filled = std::int64_t{1};
    for (const SampleQuest& sample : kSampleQuests)
      if (Number(InfoOf(account), "Level") >= sample.limitLow)
        quests.push_back(boost::json::object{{"QuestID", sample.id}, {"GetQuestTime", DateText(GameNow())}});
  }
  return board;
}

boost::json::object* QuestOf(boost::json::object& account, std::string_view id) {
  for (boost::json::value& quest : ArrayAt(BoardOf(account), "QuestList"))
    if (quest.is_object() && Text(quest.as_object(), "QuestID") == id) return &quest.as_object();
  return nullptr;
}

// Whether pets are out is read from PetDispatchData alone: DispatchQuest adds the object,
// CancelDispatchQuest erases it, and Collect removes the whole quest.
bool IsOut(const boost::json::object& quest) {
  const boost::json::value* out = quest.if_contains("PetDispatchData");
  return out && out->is_object();
}

// Returns a reference so that DispatchQuest can write through it. Reading an unknown quest adds an
// entry of 0, and that insertion may move the other entries, so do not keep the reference.
std::int64_t& FinishAt(boost::json::object& account, std::string_view id) {
  boost::json::value& at = ValueAt(ObjectAt(PetServerOf(account), "FinishAt"), id);
  if (!at.is_int64()) at = std::int64_t{0};
  return at.as_int64();
}

Reply QueryQuest(const boost::json::object&, boost::json::object& account, const PetLimits&) {
  return Reply::Json(BoardOf(account));
}

Reply DispatchQuest(const boost::json::object& data, boost::json::object& account, const PetLimits&) {
  const std::string id = Text(data, "QuestID");
  const SampleQuest* sample = SampleQuestOf(id);
  boost::json::object* quest = QuestOf(account, id);
  if (!quest || !sample) return Reply::Error("Data Error", "no such quest on the board");
  if (IsOut(*quest)) return Reply::Error("DispatchError_QuestProcessing", "pets are out on it already");
  const boost::json::value* sent = data.if_contains("DispatchPetUID");
  if (!sent || !sent->is_array() || sent->as_array().empty())
    return Reply::Error("DispatchError_PetNotEnough", "no pet");
  if (sent->as_array().size() > kDispatchPetCountMax) return Reply::Error("DispatchError_Max", "too many pets");
  std::vector<std::string> pets;
  for (const boost::json::value& uid : sent->as_array()) {
    if (!uid.is_string() || !PetOf(account, uid.as_string()))
      return Reply::Error("DispatchError_PetNotEnough", "no such pet");
    const std::string text(uid.as_string());
    // The same pet twice would count twice toward the number needed and toward the success rate.
    if (std::find(pets.begin(), pets.end(), text) != pets.end())
      return Reply::Error("DispatchError_PetDispatching", "a pet sent twice");
    pets.push_back(text);
  }
  if (static_cast<std::int64_t>(pets.size()) < sample->needPetCount)
    return Reply::Error("DispatchError_PetNotEnough", "the quest needs more pets");
  // Pets carry no mark of being out, so the other quests' lists are searched for each pet. Erasing
  // a quest's dispatch data is therefore enough to free its pets.
  for (boost::json::value& other : ArrayAt(BoardOf(account), "QuestList")) {
    if (!other.is_object() || !IsOut(other.as_object())) continue;
    for (const boost::json::value& uid : ArrayAt(other.as_object()["PetDispatchData"].as_object(), "DispatchPetID"))
      if (uid.is_string() && std::find(pets.begin(), pets.end(), std::string(uid.as_string())) != pets.end())
        return Reply::Error("DispatchError_PetDispatching", "a pet is out already");
  }
  // The first subscription halves the time, as the board shows it.
  const std::int64_t minutes = HoldsSubscription1(account, GameNow()) ? sample->costMins / 2 : sample->costMins;
  // The halving is whole-number division, so the 45 minutes of PQ_EVENT become 22, and the pets
  // are back after 1320 seconds.
  const std::int64_t finish = GameNow() + minutes * 60;
  boost::json::array ids;
  boost::json::array items;
  std::vector<const boost::json::object*> sentPets;
  for (const std::string& uid : pets) {
    ids.push_back(boost::json::string(uid));
    items.push_back(*PetOf(account, uid));
  }
  // Done in a second loop because adding to items may move the entries already there, which would
  // leave earlier pointers dangling. The array is moved into the reply only after the rate is
  // worked out.
  for (const boost::json::value& item : items) sentPets.push_back(&item.as_object().at("PetData").as_object());
  // The chance is kept as it stood when the pets left; above 1 is certain.
  const double rate = std::min(1.0, DispatchSuccessRate(*sample, sentPets));
  quest = QuestOf(account, id);
  (*quest)["PetDispatchData"] =
      boost::json::object{{"FinishTime", DateText(finish)}, {"DispatchPetID", std::move(ids)}, {"SuccessRate", rate}};
  // The quest holds the time as text for the client, and this holds the same moment in seconds,
  // which is the one Collect calculates with.
  FinishAt(account, id) = finish;
  return Reply::Json({{"PetQuest", BoardOf(account)}, {"PetItems", std::move(items)}});
}

Reply CancelDispatchQuest(const boost::json::object& data, boost::json::object& account, const PetLimits&) {
  boost::json::object* quest = QuestOf(account, Text(data, "QuestID"));
  if (!quest || !IsOut(*quest)) return Reply::Error("Data Error", "no pets out on that quest");
  // The pets come home without love or a reward, and the quest waits on the board again. Its
  // FinishAt entry stays, but Collect refuses a quest that is not out and the next dispatch
  // overwrites the time.
  quest->erase("PetDispatchData");
  return Reply::Json(BoardOf(account));
}

// A quest collected: it leaves the board and grants its reward.
Reply Collect(const boost::json::object& data, boost::json::object& account, bool fast, const PetLimits& inLimits) {
  const std::string id = Text(data, "QuestID");
  boost::json::object* quest = QuestOf(account, id);
  if (!quest || !IsOut(*quest)) return Reply::Error("Data Error", "no pets out on that quest");
  // Seconds until the return, zero or negative once the pets are back. A fast collect then costs
  // nothing.
  const std::int64_t left = FinishAt(account, id) - GameNow();
  std::int64_t cost = 0;
  if (!fast && left > 0) return Reply::Error("Not Time's UP Error", "the pets are not back yet");
  if (fast && left > 0) {
    // Both steps round up: 90 seconds count as 2 minutes and cost 1 diamond, while 5 minutes come
    // to 2.5 and cost 3. Any time left costs at least 1.
    const double minutes = std::ceil(static_cast<double>(left) / 60.0);
    cost = static_cast<std::int64_t>(std::ceil(minutes * kFastGoldRate));
    if (!SpendGold(InfoOf(account), cost)) return Reply::Error("Error Gold not enough", "too few diamonds");
  }
  // The dispatch's own roll: the same pets sent at the same time come back
  // the same way.
  const boost::json::object out = quest->at("PetDispatchData").as_object();
  // Dispatch data without a numeric rate counts as 0, which gives an ordinary return.
  const double rate = out.contains("SuccessRate") && out.at("SuccessRate").is_number()
                          ? out.at("SuccessRate").to_number<double>()
                          : 0.0;
  // The seed has no part that depends on how the quest is collected, so paying to finish early
  // meets the same roll as waiting.
  std::mt19937_64 random(std::hash<std::string>{}(Text(InfoOf(account), "_id") + "/" + id + "/" +
                                                  std::to_string(FinishAt(account, id))));
  // A rate of 1 needs no draw and a rate of 0 cannot win. At 0.82 the return is perfect when the
  // draw falls below 0.82.
  const bool perfect = rate >= 1 || (rate > 0 && std::uniform_real_distribution<double>(0, 1)(random) < rate);
  const SampleQuest* sample = SampleQuestOf(id);
  const std::int64_t love = sample ? (perfect ? sample->feelBig : sample->feelNormal) : 0;
  boost::json::array petItems;
  if (const boost::json::value* sent = out.if_contains("DispatchPetID"); sent && sent->is_array())
    for (const boost::json::value& uid : sent->as_array())
      if (boost::json::object* pet = uid.is_string() ? PetOf(account, uid.as_string()) : nullptr; pet && love > 0) {
        // Love is given even to a pet at its cap, where only Feeling grows. Ids that are no longer
        // pets of the account are passed over.
        GivePetLove(pet->at("PetData").as_object(), love, inLimits.loveCap);
        petItems.push_back(*pet);
      }
  boost::json::array& quests = ArrayAt(BoardOf(account), "QuestList");
  quests.erase(std::remove_if(quests.begin(), quests.end(),
                              [&id](const boost::json::value& q) {
                                return q.is_object() && Text(q.as_object(), "QuestID") == id;
                              }),
               quests.end());
  // Erased only after the roll, which reads the time through FinishAt and would get 0 once the
  // entry is gone.
  ObjectAt(PetServerOf(account), "FinishAt").erase(id);
  boost::json::object granted = GiveUnits(account, kQuestReward, 1);
  SyncBagCount(account);
  NoteQuestProgress(account, kQuestPetQuestCount, 1);
  return Reply::Json({{"PetQuest", BoardOf(account)},
                      {"PetItems", std::move(petItems)},
                      {"RewardItems", boost::json::object{{"Items", boost::json::array{granted}}}},
                      {"IsPerfect", perfect},
                      {"CostGold", cost}});
}

// A paid reset: the waiting quests make way for the sample quests not out.
Reply ResetQuest(const boost::json::object&, boost::json::object& account, const PetLimits&) {
  if (!SpendGold(InfoOf(account), kResetGold)) return Reply::Error("Error Gold not enough", "too few diamonds");
  boost::json::array& quests = ArrayAt(BoardOf(account), "QuestList");
  // Quests with pets out are kept along with their dispatch data. At level 5 with PQ_1 out, the
  // board becomes PQ_1, PQ_EVENT, PQ_2, and the QuestOf test in the loop below keeps PQ_1 from
  // being listed twice.
  quests.erase(std::remove_if(quests.begin(), quests.end(),
                              [](const boost::json::value& q) { return !q.is_object() || !IsOut(q.as_object()); }),
               quests.end());
  for (const SampleQuest& sample : kSampleQuests)
    if (Number(InfoOf(account), "Level") >= sample.limitLow && !QuestOf(account, sample.id))
      ArrayAt(BoardOf(account), "QuestList")
          .push_back(boost::json::object{{"QuestID", sample.id}, {"GetQuestTime", DateText(GameNow())}});
  return Reply::Json(BoardOf(account));
}

using PetHandler = Reply (*)(const boost::json::object&, boost::json::object&, const PetLimits&);
// The names are matched letter for letter, so their spelling must stay as the client sends it. The
// two ComplateQuest routes share Collect and differ only in the flag that allows paying for the
// time left.
const std::map<std::string, PetHandler, std::less<>>& PetHandlers() {
  static const std::map<std::string, PetHandler, std::less<>> kHandlers{
      {"RuneHandler.RuneUpgrade", &RuneUpgrade},
      {"RuneHandler.MosaicRune", &MosaicRune},
      {"RuneHandler.SaveRuneEquip", &SaveRuneEquip},
      {"PetHandler.AddPetExp", &AddPetExp},
      {"PetHandler.TouchHead", &TouchHead},
      {"PetHandler.ResetTouchHead", &ResetTouchHead},
      {"PetHandler.SummonPet", &SummonPet},
      {"PetHandler.AddClass", &AddClass},
      {"PetHandler.Awakening", &Awakening},
      {"PetQuestHandler.QueryQuest", &QueryQuest},
      {"PetQuestHandler.DispatchQuest", &DispatchQuest},
      {"PetQuestHandler.CancelDispatchQuest", &CancelDispatchQuest},
      {"PetQuestHandler.ComplateQuest",
       [](const boost::json::object& d, boost::json::object& a, const PetLimits& l) { return Collect(d, a, false, l); }},
      {"PetQuestHandler.ComplateQuest_Fast",
       [](const boost::json::object& d, boost::json::object& a, const PetLimits& l) { return Collect(d, a, true, l); }},
      {"PetQuestHandler.ResetQuest", &ResetQuest}};
  return kHandlers;
}

}  // namespace

int SampleRunePart(std::string_view inItemID) {
  // Only the length, the first two characters and the last one count: "9103" is part 3 and "9206"
  // part 6, while "9107" and "9100" give 0, which means no known part.
  if (inItemID.size() != 4 || (inItemID.substr(0, 2) != "91" && inItemID.substr(0, 2) != "92")) return 0;
  const char last = inItemID[3];
  return last >= '1' && last <= '6' ? last - '0' : 0;
}

Reply PetRoute(std::string_view inRoute, const boost::json::object& inData, boost::json::object& ioAccount) {
  // Static because the overload takes it by reference and each call can share the same empty
  // content.
  static const EconomyContent kNoContent;
  return PetRoute(inRoute, kNoContent, inData, ioAccount);
}

Reply PetRoute(std::string_view inRoute, const EconomyContent& inEconomy, const boost::json::object& inData,
               boost::json::object& ioAccount) {
  auto it = PetHandlers().find(inRoute);
  if (it == PetHandlers().end()) return Reply::Error("UnknownRouteError", std::string(inRoute));
  // A refusal leaves the account as it was: the handler works on a copy.
  boost::json::object working = ioAccount;
  // Runs on the copy, so records made for a request that is then refused are dropped with it.
  EnsurePetServer(working);
  PetLimits limits;
  // Without a level row the account sets no cap on love, and the pet's class alone limits it.
  if (const EconomyContent::Level* level = AccountLevelOf(inEconomy, working)) limits.loveCap = level->petLevelCap;
  Reply reply = it->second(inData, working, limits);
  // The one place where a handler's changes reach the caller's account. A handler that throws also
  // leaves it untouched, since the exception skips this line.
  if (IsDone(reply)) ioAccount = std::move(working);
  return reply;
}

void RegisterPetRoutes(DevServer& inServer, const PetAccountAccess& inAccess,
                       std::shared_ptr<const EconomyContent> inEconomy) {
  for (const auto& [route, handler] : PetHandlers()) {
    // The handler outlives this loop, so it captures its own copy of the name. It also holds the
    // shared pointer, which keeps the economy content alive as long as the route; the pointer must
    // not be null, as each request dereferences it.
    const std::string name = route;
    inServer.On(route, inAccess([name, inEconomy](const ReceivedRequest& inRequest, boost::json::object& ioAccount) {
                  return PetRoute(name, *inEconomy, inRequest.data, ioAccount);
                }));
  }
}

void GivePetLove(boost::json::object& ioPetData, std::int64_t inLove, std::int64_t inAccountCap) {
  if (inLove <= 0) return;
  // The cap is worked out from the pet's present class, so after a class step the next gift can
  // use the higher one.
  const std::int64_t cap = LoveCap(ioPetData, inAccountCap);
  std::int64_t level = std::max<std::int64_t>(Number(ioPetData, "FeelLevel"), 1);
  // Feeling is a lifetime total and is not reduced by a level. A level 1 pet with 0 given 250
  // passes 50 and 150 but not 300, so it ends at level 3 with Feeling 250. At the cap the total
  // still grows, and the first gift after the cap rises may bring several levels at once.
  const std::int64_t feeling = Number(ioPetData, "Feeling") + inLove;
  while (level < cap && feeling >= LoveValueOf(level)) ++level;
  ioPetData["Feeling"] = feeling;
  ioPetData["FeelLevel"] = level;
}

std::optional<boost::json::object> GivePet(boost::json::object& ioAccount, std::string_view inItemID) {
  // The map is keyed by pet id while the caller has an item id, so the rows are searched one by
  // one. An empty result means either that the item is no sample pet or that the account owns it
  // already.
  for (const auto& [petID, sample] : SamplePets()) {
    if (inItemID != sample.item) continue;
    if (ItemByID(ioAccount, sample.item)) return std::nullopt;
    return AddPet(ioAccount, petID, sample);
  }
  return std::nullopt;
}

void AddPetLogin(boost::json::object& ioAnswer, const boost::json::object& inAccount) {
  // The account is const here and may not have the records yet, so they are looked up without
  // being created, and a missing one reports 0 refills used.
  const boost::json::value* server = inAccount.if_contains(kPetServerKey);
  ioAnswer["ResetCount"] = server && server->is_object() ? Number(server->as_object(), "ResetCount") : 0;
}

}  // namespace devserver
