/*
 * Reads the content's tables into one EconomyContent and applies their rules to an account held as
 * JSON: drops, energy, star charts, activity entries, card choices and levels. The rule functions
 * take the content as const, so what changes is the account's objects and the random generator
 * that the caller passes in. The current time is passed in as well, and the energy clock and the
 * day stamps are compared against it. A daily entry is tested by ActivityRefusal and booked by
 * CountActivityEntry as two separate calls, both working on the record that ActivityRecord first
 * brings to the current day. ChargeEnergy refills before it charges, so a caller needs no refill
 * of its own.
 */
#include "rules/Economy.h"

#include "rules/AccountJson.h"
#include "rules/Authority.h"
#include "world/GameClock.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>

namespace devserver {

namespace {

// The whole text must parse, or the default stands: "0.25" gives 0.25, while "25%" stops at the
// percent sign and gives inDefault. Callers choose the default by what an empty cell means to
// them, 1 for a drop's rate and 0 for a group's weight.
double Fraction(const std::string& inText, double inDefault) {
  if (inText.empty()) return inDefault;
  double value = inDefault;
  auto [end, ec] = std::from_chars(inText.data(), inText.data() + inText.size(), value);
  return ec == std::errc() && end == inText.data() + inText.size() ? value : inDefault;
}

// Both ends are included. An empty or reversed range gives inLeast without drawing, which also
// keeps the distribution within its precondition that the lower bound does not exceed the upper.
std::int64_t Between(std::int64_t inLeast, std::int64_t inMost, std::mt19937_64& ioRandom) {
  if (inMost <= inLeast) return inLeast;
  return std::uniform_int_distribution<std::int64_t>(inLeast, inMost)(ioRandom);
}

// Certain and impossible rates are settled without a draw, so they leave the generator where it
// was.
bool Chance(double inRate, std::mt19937_64& ioRandom) {
  if (inRate >= 1) return true;
  if (inRate <= 0) return false;
  return std::uniform_real_distribution<double>(0, 1)(ioRandom) < inRate;
}

// A feature switch as the item table names it; -1 when the text is not a
// whole number (the item waits for none).
int WholeNumber(const std::string& inText) {
  // "7" gives 7; "7a", "-3" and the empty text all give -1. Signs are ruled out because -1 itself
  // is the mark for no number.
  int value = -1;
  auto [end, ec] = std::from_chars(inText.data(), inText.data() + inText.size(), value);
  return ec == std::errc() && end == inText.data() + inText.size() && !inText.empty() && value >= 0 ? value : -1;
}

// Empty pieces are kept: "a--b" gives "a", "" and "b", and the empty text gives one empty piece.
// The result therefore has at least one element, and callers that want none for an empty cell must
// test the cell first.
std::vector<std::string> Split(const std::string& inText, char inSeparator) {
  std::vector<std::string> pieces;
  std::size_t from = 0;
  for (;;) {
    const std::size_t at = inText.find(inSeparator, from);
    pieces.push_back(inText.substr(from, at == std::string::npos ? std::string::npos : at - from));
    if (at == std::string::npos) return pieces;
    from = at + 1;
  }
}

// "a-b|c": (a and b) or c. Nothing is trimmed; the empty text is one
// alternative of the empty tag.
std::vector<std::vector<std::string>> TagAlternatives(const std::string& inExpression) {
  std::vector<std::vector<std::string>> alternatives;
  for (const std::string& alternative : Split(inExpression, '|')) alternatives.push_back(Split(alternative, '-'));
  return alternatives;
}

// A stage's chapter: the ClassID cell "0" and an empty one name the same.
std::string Chapter(std::string_view inClassID) { return inClassID == "0" ? std::string() : std::string(inClassID); }

// The edition the content ships as (MiscSetting's GameArea); empty when the
// setting cannot be read.
std::string ShippedEdition(const std::filesystem::path& inContent) {
  // The file is read and parsed anew at each call. A missing file leaves the text empty, which the
  // parser reports through ec instead of throwing, so it ends as no edition.
  std::ifstream file(inContent / "MiscSetting.asset", std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  boost::system::error_code ec;
  const boost::json::value setting = boost::json::parse(text, ec);
  return !ec && setting.is_object() ? Text(setting.as_object(), "GameArea") : std::string();
}

// The same moment is kept twice, as a number and as text. RefillEnergy reckons from the number, so
// both must be written together or the two would drift apart.
void SetEnergyTime(boost::json::object& ioInfo, std::int64_t inAt) {
  ioInfo["DevEnergyTime"] = inAt;
  ioInfo["LastEnergyTime"] = DateText(inAt);
}

}  // namespace

// Picks the path a table is read from: the edition's own copy if the table is one of those listed,
// the content ships as "Global" and the copy exists, else the common folder. A new per-edition
// table must be added to the list to be looked for there.
std::filesystem::path EditionTable(const std::filesystem::path& inContent, const std::string& inFileName) {
  // The tables an edition keeps a copy of: drops and the level tables.
  static const std::set<std::string, std::less<>> kEditionTables{
      "DropMain.txt",     "DropManager.txt",       "DropGroup.txt",       "ExtraDrop.txt",  "LevelEvent.txt",
      "CharacterLevelRefrence.txt", "EquipLevelGroup.txt", "PetLoveLevel.txt", "SkillUpgrade.txt"};
  // The name is tested first, so the setting file is not opened for tables that have no edition
  // copy.
  if (kEditionTables.contains(inFileName) && ShippedEdition(inContent) == "Global") {
    const std::filesystem::path own = inContent / "StaticData_Global" / inFileName;
    std::error_code ec;
    if (std::filesystem::is_regular_file(own, ec)) return own;
  }
  return inContent / "StaticData" / inFileName;
}

// Turns each table into the lookup the rules below use. How repeated keys are treated differs by
// table: stages, items and levels take the last row, skill levels and star nodes keep the first,
// and drops and groups collect all their rows. An empty path gives empty content.
EconomyContent ReadEconomyContent(const std::filesystem::path& inContent) {
  EconomyContent content;
  if (inContent.empty()) return content;
  const std::filesystem::path tables = inContent / "StaticData";
  auto edition = [&inContent](const char* inFileName) { return EditionTable(inContent, inFileName); };
  for (auto& row : ReadContentTable(tables / "SCENE.txt")) {
    if (row["ID"].empty()) continue;
    EconomyContent::Stage& stage = content.stages[row["ID"]];
    // An empty or "0" type cell is a normal stage.
    stage.type = ToNumber(row["SceneType"]) == 0 ? 1 : ToNumber(row["SceneType"]);
    stage.chapter = Chapter(row["ClassID"]);
    // A repeated ID fills the same stage again, so the earlier row's prices are cleared first
    // instead of being added to. A cell "10-20-50" becomes the prices 10, 20 and 50 in that order.
    stage.resetCosts.clear();
    if (!row["ResetCost"].empty())
      for (const std::string& price : Split(row["ResetCost"], '-')) stage.resetCosts.push_back(ToNumber(price));
    stage.reviveCost = ToNumber(row["ReviveCost"]);
    stage.energy = static_cast<int>(ToNumber(row["Energy"]));
    stage.heroExp = ToNumber(row["HeroExpGained"]);
    stage.petLove = ToNumber(row["PetLoveGained"]);
    stage.passLimit = ToNumber(row["PassLimit"]);
    stage.drop = row["DropID"];
    stage.firstPassDrop = row["FirstPassDropID"];
    stage.starDrops[0] = row["OneStarDropID"];
    stage.starDrops[1] = row["TwoStarDropID"];
    stage.starDrops[2] = row["ThreeStarDropID"];
    stage.minLevel = ToNumber(row["MinLevel"]);
    stage.activity = row["Activity"];
    stage.canSweep = ToNumber(row["CanPassCard"]) != 0;
  }
  // The extra entries go to one row, the first with both an ID and an EndTime. The flag outlives
  // the loop's turns so that later timed rows keep their plain count.
  bool lengthened = false;
  for (auto& row : ReadContentTable(tables / "Activity.txt")) {
    if (row["ID"].empty()) continue;
    EconomyContent::Activity& kept = content.activities[row["ID"]];
    kept.type = row["Type"];
    // An empty or "0" cell keeps one entry a day.
    if (!row["Count"].empty() && row["Count"] != "0") kept.count = ToNumber(row["Count"]);
    // The login tells the game the lengthened count; the server keeps it.
    if (!lengthened && !row["EndTime"].empty()) {
      kept.count += kLengthenedEventEntries;
      lengthened = true;
    }
    // "0" and an empty cell both mean that no stage must be cleared first; folding them into one
    // lets the checks test for empty alone.
    kept.preScene = row["PreScene"] == "0" ? "" : row["PreScene"];
    // "1-3-5" gives the days 1, 3 and 5. An empty cell splits into one empty piece, which
    // WholeNumber turns down, so the list stays empty, and ActivityRefusal reads an empty list as
    // open on each day.
    kept.weeks.clear();
    if (row["Weeks"] != "0")
      for (const std::string& piece : Split(row["Weeks"], '-'))
        if (const int day = WholeNumber(piece); day >= 0) kept.weeks.push_back(day);
  }
  // Rows that share an ID pile up in table order; RollDrop later rolls each of them by itself.
  for (auto& row : ReadContentTable(edition("DropMain.txt"))) {
    using Kind = EconomyContent::DropRow::Kind;
    if (row["ID"].empty()) continue;
    EconomyContent::DropRow kept;
    // An "Item" row falls through with the kind a new DropRow starts with, and a row of any other
    // unlisted type is left out.
    if (row["DropType"] == "Drop") kept.kind = Kind::Group;
    else if (row["DropType"] == "Tag") kept.kind = Kind::Tag;
    else if (row["DropType"] != "Item") continue;
    kept.reference = row["DropRefrence"];
    // The tag expression is split once here, so that a roll does not have to parse it again.
    if (kept.kind == Kind::Tag) kept.alternatives = TagAlternatives(kept.reference);
    // A rate that is empty or unreadable makes the row certain.
    kept.rate = Fraction(row["Rate"], 1);
    kept.count = std::max<std::int64_t>(1, ToNumber(row["Count"]));
    kept.least = ToNumber(row["Min"]);
    // Keeps the range from being reversed: a Min of 3 with an empty Max gives exactly 3.
    kept.most = std::max(kept.least, ToNumber(row["Max"]));
    content.drops[row["ID"]].push_back(std::move(kept));
  }
  for (auto& row : ReadContentTable(edition("DropGroup.txt"))) {
    if (row["GROUP"].empty()) continue;
    // Here an unreadable probability weighs nothing, so the entry stays in the group without being
    // drawn, the opposite of a drop row's missing rate.
    EconomyContent::GroupRow kept{row["ITEM"], ToNumber(row["MINCOUNT"]), ToNumber(row["MAXCOUNT"]),
                                  Fraction(row["PROBABILITY"], 0)};
    kept.most = std::max(kept.least, kept.most);
    content.groups[row["GROUP"]].push_back(std::move(kept));
  }
  for (auto& row : ReadContentTable(tables / "ITEM.txt")) {
    if (row["ID"].empty()) continue;
    // The tags are worked out at reading, since a Tag row tests each item of the table against
    // them. A VersionControl cell that is no whole number becomes -1, which IsSwitchedOn takes as
    // on.
    EconomyContent::Item item{row["ID"],
                              ItemDropTags(row["DropTag"], ToNumber(row["TYPE"]), ToNumber(row["Color"]),
                                           row["EQUIP_ROLE"], ToNumber(row["EQUIP_PART"])),
                              WholeNumber(row["VersionControl"]),
                              ToNumber(row["TYPE"]),
                              ToNumber(row["Color"]),
                              row["EQUIP_ROLE"],
                              ToNumber(row["Exp_Lv1"])};
    // A later row of an id replaces the earlier one in its place.
    auto held = std::find_if(content.items.begin(), content.items.end(),
                             [&item](const EconomyContent::Item& inHeld) { return inHeld.id == item.id; });
    if (held != content.items.end())
      *held = std::move(item);
    else
      content.items.push_back(std::move(item));
  }
  for (auto& row : ReadContentTable(edition("LevelEvent.txt"))) {
    if (row["Level"].empty()) continue;
    // The values are matched to the members of Level by position, so the order here has to follow
    // the order they are declared in.
    content.levels[ToNumber(row["Level"])] = {ToNumber(row["NeedExp"]),       ToNumber(row["EnergyLimit"]),
                                              ToNumber(row["EnergyGive"]),    ToNumber(row["RoleLvRestric"]),
                                              ToNumber(row["EuipLvRestrict"]), ToNumber(row["PetLvRestrict"])};
  }
  // A price's item cell and count; an empty cell or a count below 1 asks
  // for nothing.
  auto addMaterial = [](EconomyContent::Price& ioPrice, const std::string& inItem, const std::string& inCount) {
    if (!inItem.empty() && inItem != "0" && ToNumber(inCount) >= 1) ioPrice.materials.emplace_back(inItem, ToNumber(inCount));
  };
  for (auto& row : ReadContentTable(tables / "CharacterClassRefrence.txt")) {
    if (row["ID"].empty()) continue;
    // Names the experience table for this hero at this class; HeroLevels goes from here to
    // heroLevelExp. An empty cell adds no entry, which leaves the hero unlevelled at that class.
    if (!row["LevelGroup"].empty()) content.heroLevelGroups[row["ID"]][ToNumber(row["Class"])] = row["LevelGroup"];
    EconomyContent::Price& price = content.heroClasses[row["ID"]][ToNumber(row["Class"])];
    // The whole price is replaced before the material is added, or a repeated row would ask for
    // its fragments twice.
    price = {ToNumber(row["CostMoney"]), {}};
    addMaterial(price, row["FragmentID"], row["FragmentCount"]);
  }
  for (auto& row : ReadContentTable(tables / "Character.txt")) {
    // A hero without a fragment gets no entry at all, which differs from an entry with an empty
    // price.
    if (row["ID"].empty() || row["FragmentID"].empty()) continue;
    EconomyContent::Price& price = content.heroSummons[row["ID"]];
    price = {};
    addMaterial(price, row["FragmentID"], row["FragmentCount"]);
  }
  for (auto& row : ReadContentTable(edition("SkillUpgrade.txt"))) {
    if (row["Genre"].empty() || row["SkillLevel"].empty()) continue;
    EconomyContent::SkillLevel level{ToNumber(row["RoleLevel"]), {ToNumber(row["CostMoney"]), {}}};
    // Up to three materials come from the column pairs mat1 and cost1 to mat3 and cost3;
    // addMaterial passes over the unused pairs.
    for (const char* index : {"1", "2", "3"})
      addMaterial(level.price, row[std::string("mat") + index], row[std::string("cost") + index]);
    // The first row of a chain's level is the one the client reads.
    content.skillLevels[row["Genre"]].emplace(ToNumber(row["SkillLevel"]), std::move(level));
  }
  for (auto& row : ReadContentTable(edition("CharacterLevelRefrence.txt"))) {
    if (row["Group"].empty() || row["Level"].empty()) continue;
    content.heroLevelExp[row["Group"]][ToNumber(row["Level"])] = ToNumber(row["Exp"]);
  }
  for (auto& row : ReadContentTable(tables / "SceneClassStarReward.txt")) {
    // An empty or "0" type cell is the normal stages' ladder.
    const std::int64_t type = ToNumber(row["Type"]) == 0 ? 1 : ToNumber(row["Type"]);
    // Keyed by chapter and stage type. The chapter goes through the same folding of "0" and empty
    // as the stages' own, so that a ladder and its stages meet under one key.
    EconomyContent::StarLadder& ladder = content.starLadders[{Chapter(row["ClassID"]), type}];
    for (int step = 0; step < 3; ++step) {
      const std::string prefix = "Step" + std::to_string(step + 1);
      ladder.stars[step] = ToNumber(row[prefix + "_Star"]);
      // Split would give one empty drop for an empty cell, so the list is cleared first and filled
      // when there is text.
      ladder.drops[step].clear();
      if (!row[prefix + "_DropIDs"].empty()) ladder.drops[step] = Split(row[prefix + "_DropIDs"], '-');
    }
  }
  for (auto& row : ReadContentTable(tables / "EnergyCost.txt")) {
    if (row["ID"].empty()) continue;
    // The outer key is the number that a stage's Energy cell holds, which is thus a row of this
    // table and not the price itself. The inner key is the number of the entry.
    content.energyCosts[static_cast<int>(ToNumber(row["ID"]))][ToNumber(row["CostTimes"])] = ToNumber(row["Cost"]);
  }
  for (auto& row : ReadContentTable(tables / "Star.txt")) {
    if (row["StarID"].empty()) continue;
    EconomyContent::StarNode node;
    node.page = row["Page"];
    node.level = ToNumber(row["Level"]);
    node.junction = row["Junction"].empty() ? "-1" : row["Junction"];
    // An empty cell leaves the price unset, which UpgradeStar tells apart from a price of 0: the
    // first cannot be bought, the second costs nothing.
    if (!row["NeedCount"].empty()) node.price = ToNumber(row["NeedCount"]);
    node.closing = row["StarPosition"] == "99";
    // emplace keeps the first row of a node, and a repeated one is dropped.
    content.stars[row["RoleID"]].emplace(row["StarID"], std::move(node));
  }
  return content;
}

namespace {

// A node's ID is also its bit number in the opened map, so it must be a whole number. The limit of
// 65535 keeps the map within 8192 bytes whatever ID is asked for.
std::optional<std::size_t> StarBit(std::string_view inNode) {
  int bit = -1;
  auto [end, ec] = std::from_chars(inNode.data(), inNode.data() + inNode.size(), bit);
  if (ec != std::errc() || end != inNode.data() + inNode.size() || bit < 0 || bit > 65535) return std::nullopt;
  return static_cast<std::size_t>(bit);
}

// Bits count from the lowest of each byte: node 10 is byte 1, mask 4. A map too short to hold the
// node means that it is shut, as is an ID that is no bit number.
bool IsOpen(const std::vector<std::uint8_t>& inBits, std::string_view inNode) {
  const std::optional<std::size_t> bit = StarBit(inNode);
  return bit && *bit / 8 < inBits.size() && (inBits[*bit / 8] & (1u << (*bit % 8))) != 0;
}

// The map grows just far enough: opening node 20 in an empty map makes three bytes and sets bit 4
// of the last. The added bytes are zero, so no other node opens with them.
void Open(std::vector<std::uint8_t>& ioBits, std::string_view inNode) {
  const std::optional<std::size_t> bit = StarBit(inNode);
  if (!bit) return;
  if (ioBits.size() <= *bit / 8) ioBits.resize(*bit / 8 + 1, 0);
  ioBits[*bit / 8] = static_cast<std::uint8_t>(ioBits[*bit / 8] | (1u << (*bit % 8)));
}

}  // namespace

// Buys one node for a role. The tests come before the charge, so a refusal comes back with its
// reason and the unchanged balance, and neither the points nor the opened map is altered. On
// success the error is empty and points holds what is left.
StarUpgradeResult UpgradeStar(const EconomyContent& inContent, boost::json::object& ioAccount, std::string_view inRole,
                              std::string_view inNode) {
  boost::json::object& chart = ObjectAt(ioAccount, "StarInfo");
  boost::json::object& open = ObjectAt(chart, "RoleStarMap");
  StarUpgradeResult result{"", Number(chart, "DKP")};
  auto role = inContent.stars.find(inRole);
  const EconomyContent::StarNode* found = nullptr;
  if (role != inContent.stars.end())
    if (auto node = role->second.find(inNode); node != role->second.end()) found = &node->second;
  if (!found || !StarBit(inNode)) {
    result.error = "not a node of the chart";
    return result;
  }
  std::vector<std::uint8_t> bits = DecodeBase64(Text(open, inRole));
  const EconomyContent::StarNode& row = *found;
  // The first test that fails gives the reason. The order matters at the end of the chain: the
  // price is known to be set before it is dereferenced for the comparison with the points.
  if (IsOpen(bits, inNode)) result.error = "the node is open already";
  else if (row.junction != "-1" && !IsOpen(bits, row.junction)) result.error = "the node before it is shut";
  else if (Number(InfoOf(ioAccount), "Level") < row.level) result.error = "the account's level is too low";
  else if (!row.price || row.closing) result.error = "the closing node opens with its page";
  else if (result.points < *row.price) result.error = "too few star points";
  if (!result.error.empty()) return result;
  result.points -= *row.price;
  // ValueAt: the object's operator[] could move "RoleStarMap" under `open`.
  ValueAt(chart, "DKP") = result.points;
  // The node is opened before the page is looked over, so the purchase that completes a page
  // already counts.
  Open(bits, inNode);
  // The page's closing node follows the last of the others.
  bool pageDone = true;
  // With nodes 1, 2 and 3 on a page and 9 closing it, buying the last shut one of the three opens
  // 9 too, at no charge. The closing node is left out of the test, as it would otherwise hold back
  // its own page.
  const std::string* closing = nullptr;
  for (const auto& [id, other] : role->second) {
    if (other.page != row.page) continue;
    if (other.closing)
      closing = &id;
    else if (!IsOpen(bits, id))
      pageDone = false;
  }
  if (pageDone && closing) Open(bits, *closing);
  ValueAt(open, inRole) = Base64(bits);
  return result;
}

// Gathers the tags that a drop's tag expression can ask for. Type 2, color 3, role "4" and part 1
// give "Purple", "H", "T2" and "EP1" besides the pieces of the item's own tag cell.
std::set<std::string, std::less<>> ItemDropTags(const std::string& inDropTag, std::int64_t inType, std::int64_t inColor,
                                                const std::string& inRole, std::int64_t inPart) {
  std::set<std::string, std::less<>> tags;
  // An empty tag cell adds the empty tag, and that is what an empty expression in a drop row looks
  // for.
  for (std::string& piece : Split(inDropTag, '-')) tags.insert(std::move(piece));
  static constexpr const char* kColors[] = {"White", "Green", "Blue", "Purple", "Gold", "Red"};
  // The color is an index into the names, so a number outside 0 to 5 gets no color tag.
  if (inColor >= 0 && inColor <= 5) tags.insert(kColors[inColor]);
  // Gear, pets, runes and fashion name the class they fit.
  if (inType == 2 || inType == 4 || inType == 10 || inType == 13) {
    static constexpr std::pair<const char*, const char*> kClasses[] = {{"3", "A"}, {"4", "H"}, {"5", "L"}, {"6", "M"}};
    for (const auto& [role, letter] : kClasses)
      if (inRole == role) tags.insert(letter);
  }
  // These two are added for each item, even when the number is 0, so "EP0" selects the items with
  // part 0.
  tags.insert("T" + std::to_string(inType));
  tags.insert("EP" + std::to_string(inPart));
  return tags;
}

// Searches the list from the front and returns null for an unknown ID. The pointer leads into the
// content's own vector and lasts as long as that is not changed.
const EconomyContent::Item* ItemRowOf(const EconomyContent& inContent, std::string_view inItemID) {
  auto row = std::find_if(inContent.items.begin(), inContent.items.end(),
                          [inItemID](const EconomyContent::Item& inHeld) { return inHeld.id == inItemID; });
  return row == inContent.items.end() ? nullptr : &*row;
}

namespace {

// Version 10 is looked up as bit 2 of byte 1. A switch past the end of the bits counts as off,
// while an item without a switch is on whatever the bits say.
bool IsSwitchedOn(const EconomyContent::Item& inItem, const std::vector<std::uint8_t>& inBits) {
  if (inItem.version < 0) return true;
  const auto byte = static_cast<std::size_t>(inItem.version / 8);
  return byte < inBits.size() && (inBits[byte] & (1u << (inItem.version % 8))) != 0;
}

}  // namespace

// Decodes the text at each call; RollDrop decodes once and uses the overload above for its many
// items.
bool IsSwitchedOn(const EconomyContent::Item& inItem, std::string_view inVersionInfo) {
  return IsSwitchedOn(inItem, DecodeBase64(inVersionInfo));
}

// A card may be exchanged for an item of the card's color and, if the card names a role, of that
// same role; a card without one takes items of all roles. Both IDs must be in the item table, and
// the chosen item must be switched on for the given version text.
bool IsCardChoice(const EconomyContent& inContent, std::string_view inCardID, std::string_view inChosenID,
                  std::string_view inVersionInfo) {
  constexpr std::int64_t kFreeChoiceCard = 12;
  const EconomyContent::Item* card = ItemRowOf(inContent, inCardID);
  const EconomyContent::Item* chosen = ItemRowOf(inContent, inChosenID);
  if (!card || !chosen || card->type != kFreeChoiceCard) return false;
  if (chosen->type != 2 && chosen->type != 4 && chosen->type != 8) return false;
  if (chosen->color != card->color) return false;
  if (!card->role.empty() && chosen->role != card->role) return false;
  return IsSwitchedOn(*chosen, inVersionInfo);
}

// Rolls each row of a drop independently, so one call may give several items or none. An unknown
// drop ID gives an empty list. The draws happen in table order, which means that moving a row or a
// test changes what a given generator state yields.
std::vector<DroppedItem> RollDrop(const EconomyContent& inContent, std::string_view inDropID, std::mt19937_64& ioRandom,
                                  std::string_view inVersionInfo) {
  std::vector<DroppedItem> items;
  auto drop = inContent.drops.find(inDropID);
  if (drop == inContent.drops.end()) return items;
  const std::vector<std::uint8_t> bits = DecodeBase64(inVersionInfo);
  auto active = [&bits](const EconomyContent::Item& inItem) { return IsSwitchedOn(inItem, bits); };
  // Without an item table every Item row's item is taken as it stands.
  auto givable = [&](const std::string& inItem) {
    if (inContent.items.empty()) return true;
    const EconomyContent::Item* row = ItemRowOf(inContent, inItem);
    return row && active(*row);
  };
  // Joins repeated items into one entry: 2 and then 3 of the same item become a single 5, in the
  // place of the first. Blank items, "0" and counts below 1 are dropped here, so the rows need not
  // test for them.
  auto add = [&items](const std::string& inItem, std::int64_t inCount) {
    if (inItem.empty() || inItem == "0" || inCount <= 0) return;
    for (DroppedItem& held : items)
      if (held.itemID == inItem) {
        held.count += inCount;
        return;
      }
    items.push_back({inItem, inCount});
  };
  for (const EconomyContent::DropRow& row : drop->second) {
    using Kind = EconomyContent::DropRow::Kind;
    // Item rows of missing or switched-off items are no candidates at all.
    if (row.kind == Kind::Item && !givable(row.reference)) continue;
    // Comes after the test of the item, so a row that cannot be given uses up no draw.
    if (!Chance(row.rate, ioRandom)) continue;
    if (row.kind == Kind::Item) {
      add(row.reference, Between(row.least, row.most, ioRandom));
      continue;
    }
    // For a Tag row, Min and Max bound how many different items are kept, and Count is the amount
    // of each. Min 1, Max 2 and Count 5 give one or two items, five of each, if enough of them
    // match.
    if (row.kind == Kind::Tag) {
      std::vector<const EconomyContent::Item*> matches;
      for (const EconomyContent::Item& item : inContent.items) {
        if (!active(item)) continue;
        const bool matched = std::any_of(row.alternatives.begin(), row.alternatives.end(), [&item](const auto& inNeeds) {
          return std::all_of(inNeeds.begin(), inNeeds.end(),
                             [&item](const std::string& inTag) { return item.tags.contains(inTag); });
        });
        if (matched) matches.push_back(&item);
      }
      // Drawn at random down to the row's number; the rest keep table order.
      const std::int64_t keep = std::max<std::int64_t>(0, Between(row.least, row.most, ioRandom));
      // Each turn removes one match at an even chance: from five matches with two to keep, three
      // are erased. Fewer matches than asked for are all given.
      while (static_cast<std::int64_t>(matches.size()) > keep)
        matches.erase(matches.begin() + Between(0, static_cast<std::int64_t>(matches.size()) - 1, ioRandom));
      for (const EconomyContent::Item* item : matches) add(item->id, row.count);
      continue;
    }
    // For a Group row, Count is the number of draws, and the amounts come from the picked entry's
    // own range. Entries are not used up, so the same one can come more than once.
    auto group = inContent.groups.find(row.reference);
    if (group == inContent.groups.end()) continue;
    double total = 0;
    // Negative weights count as 0 both here and in the walk below; the two have to agree, or the
    // drawn point would not line up with the entries.
    for (const EconomyContent::GroupRow& pick : group->second) total += std::max(0.0, pick.weight);
    if (total <= 0) continue;
    for (std::int64_t n = 0; n < row.count; ++n) {
      // The point is walked down through the weights until it falls below zero. With weights 1 and
      // 3, a draw of 0.5 picks the first and 2.5 the second. An entry of weight 0 cannot take the
      // point below zero, so it is passed over.
      double at = std::uniform_real_distribution<double>(0, total)(ioRandom);
      for (const EconomyContent::GroupRow& pick : group->second) {
        at -= std::max(0.0, pick.weight);
        if (at < 0) {
          add(pick.item, Between(pick.least, pick.most, ioRandom));
          break;
        }
      }
    }
  }
  return items;
}

// A level without a row gets a cap of 60, so the energy rules still work on empty content.
std::int64_t EnergyLimit(const EconomyContent& inContent, const boost::json::object& inInfo) {
  auto level = inContent.levels.find(Number(inInfo, "Level"));
  return level == inContent.levels.end() ? 60 : level->second.energyLimit;
}

// Adds one energy for each full period since the stored clock, up to the cap. Energy already above
// the cap is left as it is, not cut down.
void RefillEnergy(const EconomyContent& inContent, boost::json::object& ioInfo, std::int64_t inNow) {
  const std::int64_t cap = EnergyLimit(inContent, ioInfo);
  const std::int64_t energy = Number(ioInfo, "Energy");
  // A full account gathers no waiting time, so its clock is kept at the present. An account
  // without a clock starts one here and gains nothing for the time before.
  if (energy >= cap || !ioInfo.contains("DevEnergyTime")) {
    SetEnergyTime(ioInfo, inNow);
    return;
  }
  const std::int64_t since = Number(ioInfo, "DevEnergyTime");
  // A clock that lies ahead of inNow gives no periods, and the account is left unchanged.
  const std::int64_t periods = inNow > since ? (inNow - since) / kEnergyPeriodSeconds : 0;
  if (periods <= 0) return;
  const std::int64_t refilled = std::min(cap, energy + periods);
  ioInfo["Energy"] = refilled;
  // The clock moves by whole periods so that the started one is not lost: after two and a half
  // periods two energy are added and half a period stays on the clock. At the cap the remainder is
  // dropped.
  SetEnergyTime(ioInfo, refilled >= cap ? inNow : since + periods * kEnergyPeriodSeconds);
}

// Gives the cost of a stage's inEntry-th entry. An entry that the table does not list costs what
// the highest listed one does: with costs for entries 1 to 3, the fifth is charged as the third.
// Unknown stages and those without a cost row are free.
std::int64_t EntryEnergy(const EconomyContent& inContent, std::string_view inStageID, std::int64_t inEntry) {
  auto stage = inContent.stages.find(inStageID);
  if (stage == inContent.stages.end() || stage->second.energy < 1) return 0;
  auto costs = inContent.energyCosts.find(stage->second.energy);
  if (costs == inContent.energyCosts.end() || costs->second.empty()) return 0;
  auto exact = costs->second.find(inEntry);
  return exact != costs->second.end() ? exact->second : costs->second.rbegin()->second;
}

// Takes the energy, or returns false and takes none. The refill runs in either case and stays in
// the account even when the charge is refused or the cost is zero.
bool ChargeEnergy(const EconomyContent& inContent, boost::json::object& ioInfo, std::int64_t inCost, std::int64_t inNow) {
  RefillEnergy(inContent, ioInfo, inNow);
  const std::int64_t energy = Number(ioInfo, "Energy");
  if (inCost <= 0) return true;
  if (energy < inCost) return false;
  // The refill clock starts when the energy falls below the cap.
  if (energy >= EnergyLimit(inContent, ioInfo)) SetEnergyTime(ioInfo, inNow);
  ioInfo["Energy"] = energy - inCost;
  // A running total beside the balance; it grows by what is charged, and refills do not lower it.
  ioInfo[kEnergySpentKey] = Number(ioInfo, kEnergySpentKey) + inCost;
  return true;
}

// Finds the activity's record, or adds one, and rolls its counters over to the current day before
// handing it out. The reference points into the account's array, so adding another record may
// invalidate it.
boost::json::object& ActivityRecord(boost::json::object& ioAccount, std::string_view inActivity, std::int64_t inNow) {
  boost::json::array& records = ArrayAt(ioAccount, "ActivityDatas");
  boost::json::object* record = nullptr;
  for (boost::json::value& value : records)
    if (boost::json::object* held = value.if_object(); held && Text(*held, "Activity") == inActivity) record = held;
  if (!record) {
    records.push_back(boost::json::object{{"Activity", inActivity}, {"Count", 0}, {"RetryCount", 0}, {"Time", DateText(inNow)}});
    // The pointer is taken after the push, since the array may move its elements when it grows.
    record = &records.back().as_object();
  }
  // Entries and bought entries count for the day they were made on.
  if (!record->contains("DevDay") || Number(*record, "DevDay") != DayOf(inNow)) {
    // A record that has no day stamp keeps its counts and is just stamped with today; one stamped
    // with another day starts again from zero.
    if (record->contains("DevDay")) {
      (*record)["Count"] = 0;
      (*record)["RetryCount"] = 0;
    }
    (*record)["DevDay"] = DayOf(inNow);
  }
  return *record;
}

// Returns the text of the refusal, or an empty string if the entry may go ahead. Stages that are
// unknown or belong to no activity are not refused. The entry is not counted here, though the
// record may be created or rolled over to today.
std::string ActivityRefusal(const EconomyContent& inContent, boost::json::object& ioAccount, std::string_view inStageID,
                            bool inPreSceneCleared, std::int64_t inNow) {
  auto stage = inContent.stages.find(inStageID);
  if (stage == inContent.stages.end() || stage->second.activity.empty()) return "";
  auto activity = inContent.activities.find(stage->second.activity);
  if (activity == inContent.activities.end()) return "Data error";
  const EconomyContent::Activity& row = activity->second;
  // The epoch's first day was a Thursday.
  const int weekday = static_cast<int>((DayOf(inNow) % 7 + 11) % 7);
  if (!row.weeks.empty() && std::find(row.weeks.begin(), row.weeks.end(), weekday) == row.weeks.end())
    return "Stage no open";
  if (!row.preScene.empty() && !inPreSceneCleared) return "Stage no open";
  // A negative count means no daily limit. Expeditions are left out here just as
  // CountActivityEntry leaves them out, so the two conditions must be changed together.
  if (row.count < 0 || row.type == "Expedition") return "";
  const boost::json::object& record = ActivityRecord(ioAccount, stage->second.activity, inNow);
  return Number(record, "Count") >= row.count ? "Times not enough" : "";
}

namespace {

// Returns the first record of the stage, or null when the account has no scene list or has not
// recorded the stage.
const boost::json::object* SceneRecord(const boost::json::object& inAccount, std::string_view inStageID) {
  const boost::json::value* scenes = inAccount.if_contains("Scenes");
  if (!scenes || !scenes->is_array()) return nullptr;
  for (const boost::json::value& scene : scenes->get_array())
    if (const boost::json::object* record = scene.if_object(); record && Text(*record, "SceneID") == inStageID)
      return record;
  return nullptr;
}

}  // namespace

// The stored number holds for the day stamped beside it. A record of yesterday with 3 entries
// reads as 0 today and is not rewritten, since the account is const here.
std::int64_t EntriesToday(const boost::json::object& inAccount, std::string_view inStageID, std::int64_t inNow) {
  const boost::json::object* record = SceneRecord(inAccount, inStageID);
  if (!record || Number(*record, "DevDay") != DayOf(inNow)) return 0;
  return Number(*record, "ToDayTimes");
}

// Answers what ActivityRefusal takes as inPreSceneCleared. Where nothing is required, because the
// stage, its activity or the earlier stage is not named, the answer is true.
bool PreSceneCleared(const EconomyContent& inContent, const boost::json::object& inAccount, std::string_view inStageID) {
  auto stage = inContent.stages.find(inStageID);
  if (stage == inContent.stages.end()) return true;
  auto activity = inContent.activities.find(stage->second.activity);
  if (activity == inContent.activities.end() || activity->second.preScene.empty()) return true;
  const boost::json::object* before = SceneRecord(inAccount, activity->second.preScene);
  if (!before) return false;
  const std::string stars = Text(*before, "StarString");
  // One star among the first three characters is enough: "010" counts as cleared and "000" does
  // not. The bound also covers a shorter or empty text.
  return std::any_of(stars.begin(), stars.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(stars.size(), 3)),
                     [](char c) { return c >= '1' && c <= '9'; });
}

// Books one entry on today's record. Activities without a daily limit are counted too, although
// ActivityRefusal does not look at their number.
void CountActivityEntry(const EconomyContent& inContent, boost::json::object& ioAccount, std::string_view inStageID,
                        std::int64_t inNow) {
  auto stage = inContent.stages.find(inStageID);
  if (stage == inContent.stages.end() || stage->second.activity.empty()) return;
  auto activity = inContent.activities.find(stage->second.activity);
  if (activity == inContent.activities.end() || activity->second.type == "Expedition") return;
  boost::json::object& record = ActivityRecord(ioAccount, stage->second.activity, inNow);
  record["Count"] = Number(record, "Count") + 1;
  record["Time"] = DateText(inNow);
}

namespace {

// The experience table of the hero's class's level group; null when the
// tables do not level the hero.
const std::map<std::int64_t, std::int64_t>* HeroLevels(const EconomyContent& inContent,
                                                      const boost::json::object& inHero) {
  // Goes from hero and class to the group's name and from there to its levels. A class below 1 is
  // read as class 1.
  auto hero = inContent.heroLevelGroups.find(Text(inHero, "StaticID"));
  if (hero == inContent.heroLevelGroups.end()) return nullptr;
  auto group = hero->second.find(std::max<std::int64_t>(Number(inHero, "Class"), 1));
  if (group == hero->second.end()) return nullptr;
  auto levels = inContent.heroLevelExp.find(group->second);
  return levels == inContent.heroLevelExp.end() || levels->second.empty() ? nullptr : &levels->second;
}

}  // namespace

const EconomyContent::Level* AccountLevelOf(const EconomyContent& inContent, boost::json::object& ioAccount) {
  auto level = inContent.levels.find(Number(InfoOf(ioAccount), "Level"));
  return level == inContent.levels.end() ? nullptr : &level->second;
}

// The lower of the hero table's highest level and the limit set by the account's level: a table up
// to 80 and a limit of 35 give 35. Zero means that the tables do not level this hero.
std::int64_t HeroLevelCap(const EconomyContent& inContent, boost::json::object& ioAccount,
                          const boost::json::object& inHero) {
  const std::map<std::int64_t, std::int64_t>* levels = HeroLevels(inContent, inHero);
  if (!levels) return 0;
  std::int64_t cap = levels->rbegin()->first;
  if (const EconomyContent::Level* account = AccountLevelOf(inContent, ioAccount))
    cap = std::min(cap, account->heroLevelCap);
  return cap;
}

// A hero's experience is a running total that level-ups do not reduce, unlike the account's in
// AddAccountExp. It is stored even at the cap, so a later call can turn it into levels once the
// cap has risen.
void GiveHeroExp(const EconomyContent& inContent, boost::json::object& ioAccount, boost::json::object& ioHero,
                 std::int64_t inGained) {
  const std::int64_t exp = Number(ioHero, "Exp") + std::max<std::int64_t>(0, inGained);
  ioHero["Exp"] = exp;
  const std::map<std::int64_t, std::int64_t>* levels = HeroLevels(inContent, ioHero);
  if (!levels) return;
  const std::int64_t cap = HeroLevelCap(inContent, ioAccount, ioHero);
  std::int64_t level = std::max<std::int64_t>(Number(ioHero, "Level"), 1);
  // A level's row holds the total needed to leave it. With 100, 250 and 500 for levels 1 to 3, a
  // total of 260 takes a hero from 1 to 3 if the cap allows. A hero already above the cap stays
  // there, since the level is not lowered.
  for (auto row = levels->find(level); row != levels->end() && level < cap && exp >= row->second;
       row = levels->find(level))
    ++level;
  ioHero["Level"] = level;
}

// Adds up the stars of the account's recorded stages in one chapter and of one type. Records whose
// stage is not in the content are passed over.
std::int64_t ChapterStars(const EconomyContent& inContent, const boost::json::object& inAccount,
                          std::string_view inChapter, std::int64_t inType) {
  // Asking for type 4 sums the type 1 stages, so both types get the same total.
  const std::int64_t type = inType == 4 ? 1 : inType;
  const std::string chapter = Chapter(inChapter);
  std::int64_t stars = 0;
  const boost::json::value* scenes = inAccount.if_contains("Scenes");
  if (!scenes || !scenes->is_array()) return 0;
  for (const boost::json::value& scene : scenes->as_array()) {
    if (!scene.is_object()) continue;
    auto stage = inContent.stages.find(Text(scene.as_object(), "SceneID"));
    if (stage == inContent.stages.end() || stage->second.chapter != chapter || stage->second.type != type) continue;
    stars += StarsOf(Text(scene.as_object(), "StarString"));
  }
  return stars;
}

// Sums the digits of the first three characters: "110" gives 2. Other characters add nothing.
int StarsOf(std::string_view inStars) {
  int sum = 0;
  for (std::size_t i = 0; i < inStars.size() && i < 3; ++i)
    if (inStars[i] >= '0' && inStars[i] <= '9') sum += inStars[i] - '0';
  return sum;
}

// Adds experience to the account and carries it through as many levels as it pays for. Each
// level's energy gift is added without regard to the cap; RefillEnergy leaves such a surplus
// alone.
void AddAccountExp(const EconomyContent& inContent, boost::json::object& ioInfo, std::int64_t inExp) {
  if (inExp <= 0) return;
  std::int64_t level = std::max<std::int64_t>(1, Number(ioInfo, "Level"));
  std::int64_t exp = Number(ioInfo, "Exp") + inExp;
  std::int64_t energy = Number(ioInfo, "Energy");
  for (;;) {
    // The price of a level stands in the row of the level to be reached. At level 4 with 120
    // experience, a row 5 that needs 100 leaves level 5 with 20. Without a level table the
    // experience just adds up.
    auto next = inContent.levels.find(level + 1);
    if (next == inContent.levels.end()) {
      // The top level keeps no experience.
      if (!inContent.levels.empty()) exp = 0;
      break;
    }
    if (exp < next->second.needExp) break;
    exp -= next->second.needExp;
    ++level;
    energy += next->second.energyGive;
  }
  ioInfo["Level"] = level;
  ioInfo["Exp"] = exp;
  ioInfo["Energy"] = energy;
}

}  // namespace devserver
