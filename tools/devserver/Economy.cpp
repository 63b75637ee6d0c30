/*
 * Loads the economy's tables into an EconomyContent and applies them to an account's JSON: star
 * nodes, drops, energy and experience. ReadEconomyContent fills the maps; the other functions take
 * them as const and change the object they are given or return what was rolled. No timer adds
 * energy: RefillEnergy works out what is due from the stored DevEnergyTime when it is called, and
 * ChargeEnergy calls it before charging. Random draws come from the caller's generator, so the
 * same state and tables give the same roll.
 */
#include "Economy.h"

#include "AccountJson.h"
#include "Authority.h"
#include "GameClock.h"

#include <algorithm>
#include <charconv>

namespace devserver {

namespace {

// The whole text must be a number: "0.5" gives 0.5, while "0.5x" and an empty cell give the
// default.
double Fraction(const std::string& inText, double inDefault) {
  if (inText.empty()) return inDefault;
  double value = inDefault;
  auto [end, ec] = std::from_chars(inText.data(), inText.data() + inText.size(), value);
  return ec == std::errc() && end == inText.data() + inText.size() ? value : inDefault;
}

// A reversed range yields inLeast, because uniform_int_distribution requires its bounds in order.
std::int64_t Between(std::int64_t inLeast, std::int64_t inMost, std::mt19937_64& ioRandom) {
  if (inMost <= inLeast) return inLeast;
  return std::uniform_int_distribution<std::int64_t>(inLeast, inMost)(ioRandom);
}

bool Chance(double inRate, std::mt19937_64& ioRandom) {
  if (inRate >= 1) return true;
  if (inRate <= 0) return false;
  return std::uniform_real_distribution<double>(0, 1)(ioRandom) < inRate;
}

// Both fields hold the same moment, one as a number and one as text, so they are written together.
void SetEnergyTime(boost::json::object& ioInfo, std::int64_t inAt) {
  ioInfo["DevEnergyTime"] = inAt;
  ioInfo["LastEnergyTime"] = DateText(inAt);
}

}  // namespace

// An empty path gives empty content, with which entries cost nothing and drops yield nothing.
EconomyContent ReadEconomyContent(const std::filesystem::path& inContent) {
  EconomyContent content;
  if (inContent.empty()) return content;
  const std::filesystem::path tables = inContent / "StaticData";
  for (auto& row : ReadContentTable(tables / "SCENE.txt")) {
    if (row["ID"].empty()) continue;
    // A repeated ID fills the same stage again, so its last row wins.
    EconomyContent::Stage& stage = content.stages[row["ID"]];
    stage.energy = static_cast<int>(ToNumber(row["Energy"]));
    stage.heroExp = ToNumber(row["HeroExpGained"]);
    stage.petLove = ToNumber(row["PetLoveGained"]);
    stage.passLimit = ToNumber(row["PassLimit"]);
    stage.drop = row["DropID"];
    stage.firstPassDrop = row["FirstPassDropID"];
    stage.starDrops[0] = row["OneStarDropID"];
    stage.starDrops[1] = row["TwoStarDropID"];
    stage.starDrops[2] = row["ThreeStarDropID"];
  }
  for (auto& row : ReadContentTable(tables / "DropMain.txt")) {
    if (row["ID"].empty() || (row["DropType"] != "Item" && row["DropType"] != "Drop")) continue;
    EconomyContent::DropRow kept;
    kept.group = row["DropType"] == "Drop";
    kept.reference = row["DropRefrence"];
    // A blank Rate means the row always drops, whereas a blank PROBABILITY below means the item is
    // not picked.
    kept.rate = Fraction(row["Rate"], 1);
    kept.count = std::max<std::int64_t>(1, ToNumber(row["Count"]));
    kept.least = ToNumber(row["Min"]);
    // Raised to the minimum if lower: Min 5 with Max 2 becomes exactly 5.
    kept.most = std::max(kept.least, ToNumber(row["Max"]));
    // Rows that share an ID add up to one drop, and RollDrop rolls each of them separately.
    content.drops[row["ID"]].push_back(std::move(kept));
  }
  for (auto& row : ReadContentTable(tables / "DropGroup.txt")) {
    if (row["GROUP"].empty()) continue;
    EconomyContent::GroupRow kept{row["ITEM"], ToNumber(row["MINCOUNT"]), ToNumber(row["MAXCOUNT"]),
                                  Fraction(row["PROBABILITY"], 0)};
    kept.most = std::max(kept.least, kept.most);
    content.groups[row["GROUP"]].push_back(std::move(kept));
  }
  for (auto& row : ReadContentTable(tables / "LevelEvent.txt")) {
    if (row["Level"].empty()) continue;
    content.levels[ToNumber(row["Level"])] = {ToNumber(row["NeedExp"]), ToNumber(row["EnergyLimit"]),
                                              ToNumber(row["EnergyGive"])};
  }
  for (auto& row : ReadContentTable(tables / "EnergyCost.txt")) {
    if (row["ID"].empty()) continue;
    // Keyed first by the energy class that a stage's Energy column names, then by the number of
    // the entry.
    content.energyCosts[static_cast<int>(ToNumber(row["ID"]))][ToNumber(row["CostTimes"])] = ToNumber(row["Cost"]);
  }
  for (auto& row : ReadContentTable(tables / "Star.txt")) {
    if (row["StarID"].empty()) continue;
    EconomyContent::StarNode node;
    node.page = row["Page"];
    node.level = ToNumber(row["Level"]);
    node.junction = row["Junction"].empty() ? "-1" : row["Junction"];
    // A blank NeedCount leaves the price unset, which is not the same as free: UpgradeStar refuses
    // such a node.
    if (!row["NeedCount"].empty()) node.price = ToNumber(row["NeedCount"]);
    node.closing = row["StarPosition"] == "99";
    // emplace keeps the first row of a repeated StarID, unlike the stages and levels, where the
    // last one wins.
    content.stars[row["RoleID"]].emplace(row["StarID"], std::move(node));
  }
  return content;
}

namespace {

// The node's id is its bit number. The limit of 65535 keeps a role's bitmap within 8192 bytes.
std::optional<std::size_t> StarBit(std::string_view inNode) {
  int bit = -1;
  auto [end, ec] = std::from_chars(inNode.data(), inNode.data() + inNode.size(), bit);
  if (ec != std::errc() || end != inNode.data() + inNode.size() || bit < 0 || bit > 65535) return std::nullopt;
  return static_cast<std::size_t>(bit);
}

// A bit past the end of the stored bytes counts as shut, so a short or empty map is valid. Node 10
// is byte 1, bit 2.
bool IsOpen(const std::vector<std::uint8_t>& inBits, std::string_view inNode) {
  const std::optional<std::size_t> bit = StarBit(inNode);
  return bit && *bit / 8 < inBits.size() && (inBits[*bit / 8] & (1u << (*bit % 8))) != 0;
}

void Open(std::vector<std::uint8_t>& ioBits, std::string_view inNode) {
  const std::optional<std::size_t> bit = StarBit(inNode);
  if (!bit) return;
  // Grows the map just as far as needed: opening node 10 in an empty map makes two bytes, 0 and 4.
  if (ioBits.size() <= *bit / 8) ioBits.resize(*bit / 8 + 1, 0);
  ioBits[*bit / 8] = static_cast<std::uint8_t>(ioBits[*bit / 8] | (1u << (*bit % 8)));
}

}  // namespace

// The checks run before points are taken or a node is opened, so a refusal costs nothing. The
// result carries the balance either way.
StarUpgradeResult UpgradeStar(const EconomyContent& inContent, boost::json::object& ioAccount, std::string_view inRole,
                              std::string_view inNode) {
  boost::json::object& chart = ObjectAt(ioAccount, "StarInfo");
  boost::json::object& open = ObjectAt(chart, "RoleStarMap");
  StarUpgradeResult result{"", Number(chart, "DKP")};
  auto role = inContent.stars.find(inRole);
  const EconomyContent::StarNode* found = nullptr;
  if (role != inContent.stars.end())
    if (auto node = role->second.find(inNode); node != role->second.end()) found = &node->second;
  // An id that is in the table but is no valid bit number is refused too; Open would skip it after
  // the points were spent.
  if (!found || !StarBit(inNode)) {
    result.error = "not a node of the chart";
    return result;
  }
  std::vector<std::uint8_t> bits = DecodeBase64(Text(open, inRole));
  const EconomyContent::StarNode& row = *found;
  // The first failing check names the error. The price test must stay ahead of the points test,
  // which reads the optional price.
  if (IsOpen(bits, inNode)) result.error = "the node is open already";
  else if (row.junction != "-1" && !IsOpen(bits, row.junction)) result.error = "the node before it is shut";
  else if (Number(InfoOf(ioAccount), "Level") < row.level) result.error = "the account's level is too low";
  else if (!row.price || row.closing) result.error = "the closing node opens with its page";
  else if (result.points < *row.price) result.error = "too few star points";
  if (!result.error.empty()) return result;
  result.points -= *row.price;
  // ValueAt: the object's operator[] could move "RoleStarMap" under `open`.
  ValueAt(chart, "DKP") = result.points;
  // Opened before the page is examined, so that the node just bought counts towards it.
  Open(bits, inNode);
  // The page's closing node follows the last of the others.
  bool pageDone = true;
  const std::string* closing = nullptr;
  for (const auto& [id, other] : role->second) {
    if (other.page != row.page) continue;
    if (other.closing)
      closing = &id;
    else if (!IsOpen(bits, id))
      pageDone = false;
  }
  // With nodes 1, 2 and 3 and closing node 4 on a page, buying 3 when 1 and 2 are open opens 4 as
  // well, at no further cost.
  if (pageDone && closing) Open(bits, *closing);
  ValueAt(open, inRole) = Base64(bits);
  return result;
}

std::vector<DroppedItem> RollDrop(const EconomyContent& inContent, std::string_view inDropID, std::mt19937_64& ioRandom) {
  std::vector<DroppedItem> items;
  auto drop = inContent.drops.find(inDropID);
  if (drop == inContent.drops.end()) return items;
  // Merges repeated items into one entry. An empty item or "0" adds nothing, so such a row in a
  // group acts as a blank.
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
    // Rolled once for the row, not once for each of its picks.
    if (!Chance(row.rate, ioRandom)) continue;
    if (!row.group) {
      add(row.reference, Between(row.least, row.most, ioRandom));
      continue;
    }
    auto group = inContent.groups.find(row.reference);
    if (group == inContent.groups.end()) continue;
    double total = 0;
    // Negative weights count as zero here and in the pick below; the two must treat them alike for
    // the draw to match the total.
    for (const EconomyContent::GroupRow& pick : group->second) total += std::max(0.0, pick.weight);
    if (total <= 0) continue;
    for (std::int64_t n = 0; n < row.count; ++n) {
      // Weights are relative. With weights 1 and 3 the draw lies between 0 and 4: 0.5 falls below
      // zero at the first item, 2.5 at the second. Picks are independent, so an item can come up
      // again.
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

// A level without a row in the table gets the fallback of 60.
std::int64_t EnergyLimit(const EconomyContent& inContent, const boost::json::object& inInfo) {
  auto level = inContent.levels.find(Number(inInfo, "Level"));
  return level == inContent.levels.end() ? 60 : level->second.energyLimit;
}

void RefillEnergy(const EconomyContent& inContent, boost::json::object& ioInfo, std::int64_t inNow) {
  const std::int64_t cap = EnergyLimit(inContent, ioInfo);
  const std::int64_t energy = Number(ioInfo, "Energy");
  // At or above the cap, or with no clock stored, the clock restarts now and no energy is added,
  // so time spent full is not saved up.
  if (energy >= cap || !ioInfo.contains("DevEnergyTime")) {
    SetEnergyTime(ioInfo, inNow);
    return;
  }
  const std::int64_t since = Number(ioInfo, "DevEnergyTime");
  const std::int64_t periods = inNow > since ? (inNow - since) / kEnergyPeriodSeconds : 0;
  // Less than one period has passed; the clock is left alone so that this time still counts at the
  // next call.
  if (periods <= 0) return;
  const std::int64_t refilled = std::min(cap, energy + periods);
  ioInfo["Energy"] = refilled;
  // Below the cap the clock moves by whole periods: after two and a half, two points are added and
  // the half carries over. On reaching the cap the remainder is dropped.
  SetEnergyTime(ioInfo, refilled >= cap ? inNow : since + periods * kEnergyPeriodSeconds);
}

// The stage's energy is a key into the cost table, not the cost itself. An entry without its own
// row pays the last row's cost: with rows 1 to 3, the seventh entry costs as much as the third.
std::int64_t EntryEnergy(const EconomyContent& inContent, std::string_view inStageID, std::int64_t inEntry) {
  auto stage = inContent.stages.find(inStageID);
  if (stage == inContent.stages.end() || stage->second.energy < 1) return 0;
  auto costs = inContent.energyCosts.find(stage->second.energy);
  if (costs == inContent.energyCosts.end() || costs->second.empty()) return 0;
  auto exact = costs->second.find(inEntry);
  return exact != costs->second.end() ? exact->second : costs->second.rbegin()->second;
}

bool ChargeEnergy(const EconomyContent& inContent, boost::json::object& ioInfo, std::int64_t inCost, std::int64_t inNow) {
  // The refill is applied and kept even when the charge is then refused or costs nothing.
  RefillEnergy(inContent, ioInfo, inNow);
  const std::int64_t energy = Number(ioInfo, "Energy");
  if (inCost <= 0) return true;
  if (energy < inCost) return false;
  // The refill clock starts when the energy falls below the cap.
  if (energy >= EnergyLimit(inContent, ioInfo)) SetEnergyTime(ioInfo, inNow);
  ioInfo["Energy"] = energy - inCost;
  return true;
}

// Can raise several levels at once. If level 2 needs 100 and level 3 needs 200, an account at
// level 1 with 50 that gains 300 has 350, pays 100 and then 200, and ends at level 3 with 50.
void AddAccountExp(const EconomyContent& inContent, boost::json::object& ioInfo, std::int64_t inExp) {
  if (inExp <= 0) return;
  std::int64_t level = std::max<std::int64_t>(1, Number(ioInfo, "Level"));
  std::int64_t exp = Number(ioInfo, "Exp") + inExp;
  std::int64_t energy = Number(ioInfo, "Energy");
  for (;;) {
    auto next = inContent.levels.find(level + 1);
    if (next == inContent.levels.end()) {
      // The top level keeps no experience.
      if (!inContent.levels.empty()) exp = 0;
      break;
    }
    if (exp < next->second.needExp) break;
    exp -= next->second.needExp;
    ++level;
    // The gift is not held to the cap, and RefillEnergy leaves energy above the cap as it is.
    energy += next->second.energyGive;
  }
  ioInfo["Level"] = level;
  ioInfo["Exp"] = exp;
  ioInfo["Energy"] = energy;
}

}  // namespace devserver
