/*
 * Runs a ladder of computer-made opponents whose whole state sits inside the player's account
 * object under "AIPVP". A request reaches AIPVPRoute by its route name, works on a copy of the
 * account and replaces the original only when the reply is JSON. The ladder stores opponents as
 * ids, and their heroes and strengths are rebuilt from the id and the ladder's NowFightValue
 * whenever they are shown or fought. Fights move ids from Enemys to Breaks, the number of breaks
 * makes rewards due, and the last reward raises NowFightValue and refills the list. Duels and
 * displayed values share one strength formula, so a change to it shifts both together.
 */
#include "routes/AIPVPRoutes.h"

#include "rules/AccountJson.h"
#include "rules/Authority.h"
#include "world/GameClock.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace devserver {

namespace {

namespace json = boost::json;

constexpr std::int64_t kResetSeconds = 60;
// The last break reward needs nine breaks, so a smaller number here would leave a step that can't
// be finished.
constexpr int kOpponents = 9;
constexpr const char* kEntryItem = "70";
// A large last blow: the loser falls whatever its health on the client.
constexpr std::int64_t kFinishingBlow = 100000000;

// Opponent picks a name by index modulo kOpponents. Raising that constant without adding names
// here would leave null pointers at the end of the array.
const char* const kOpponentNames[kOpponents] = {"Alder", "Briar", "Cinder", "Dusk", "Ember",
                                                "Frost", "Gale",  "Haze",   "Ivy"};

// Returns the account's ladder, filling in a first one when NowFightValue is missing. That key
// alone marks a ladder as set up, so it must not be written before this has run, or the other
// fields stay unset. The result refers into ioAccount, so changes to it are changes to the
// account.
json::object& Ladder(json::object& ioAccount) {
  json::object& ladder = ObjectAt(ioAccount, "AIPVP");
  if (!ladder.contains("NowFightValue")) {
    ladder["NowFightValue"] = 2500;
    ladder["Score"] = 0;
    ladder["Reward"] = 0;
    ladder["Step"] = 0;
    // One full wait before time 0, so the first reset passes at any clock time from 0 on: 0 -
    // (-60) = 60, which is not below 60.
    ladder["LastResetTime"] = -kResetSeconds;
    ladder["Breaks"] = json::array{};
    ladder["Records"] = json::array{};
    json::array enemys;
    for (int k = 1; k <= kOpponents; ++k) enemys.push_back(json::value("ai-" + std::to_string(k)));
    ladder["Enemys"] = std::move(enemys);
  }
  return ladder;
}

// The server's own reckoning of a hero's strength, from what it keeps of
// the hero: its level and class and the levels of the pieces it wears. The
// client figures its fight values from every attribute; the server needs
// only one scale for both sides of a duel, and shows the opponents on it.
std::int64_t Reckoned(std::int64_t inLevel, std::int64_t inClass, std::int64_t inGearLevels) {
  // Multiplying before dividing by 5 keeps the class step in whole numbers: level 1 class 1 gives
  // 1000 * 5 / 5 = 1000, level 20 class 3 gives 1000 * 20 * 7 / 5 = 28000. Each gear level adds
  // 200. Level and class count as at least 1, so a hero that exists has a strength of 1000 or
  // more.
  return 1000 * std::max<std::int64_t>(1, inLevel) * (4 + std::max<std::int64_t>(1, inClass)) / 5 +
         200 * std::max<std::int64_t>(0, inGearLevels);
}

// Sample opponent k of a step: its heroes are the sample content's three,
// their levels rising with k and with the step (one level every 500 of the
// step's fight-value level above the first step's 2500).
json::object Opponent(std::string_view inID, std::int64_t inLevel) {
  // The number is read from the fourth character on, just past "ai-", so an id must be at least
  // three characters long.
  int k = 0;
  std::from_chars(inID.data() + 3, inID.data() + inID.size(), k);
  // The halving puts opponents in pairs: at 2500, "ai-1" and "ai-2" have level 1 and "ai-9" has 1
  // + 8 / 2 = 5. At 3000 each gains one level, at 2999 none yet. A fight value below 2500 counts
  // as the first step.
  const std::int64_t level = 1 + (k - 1) / 2 + std::max<std::int64_t>(0, (inLevel - 2500) / 500);
  json::object heroes;
  std::int64_t total = 0;
  for (int hero = 1; hero <= 3; ++hero) {
    // Class 1 and no gear must agree with the Class field and the empty Items below. HeroValue
    // reads those same fields when the duel is drawn, and would otherwise reach another strength
    // than the FV shown.
    const std::int64_t fv = Reckoned(level, 1, 0);
    total += fv;
    const std::string id = std::to_string(hero);
    heroes[id] = json::object{{"_id", std::string(inID) + "-" + id}, {"StaticID", id}, {"Class", 1},
                              {"Level", level},                       {"Exp", 0},      {"FV", fv},
                              {"SkinID", ""},                         {"SkinIDs", json::array{}}};
  }
  // The name index runs from 0 for k = 1 to 8 for k = 9, and the modulo keeps larger numbers
  // inside the array.
  json::object info{{"_id", std::string(inID)}, {"Name", kOpponentNames[(k + kOpponents - 1) % kOpponents]},
                    {"Level", 5 + k},            {"FightValue", total},
                    {"HeadPic", "5"},            {"HeadFrame", "1"},
                    {"GName", ""}};
  return json::object{{"Info", std::move(info)}, {"RoleMap", std::move(heroes)}, {"Items", json::array{}}};
}

bool Contains(const json::array& inList, std::string_view inID) {
  return std::any_of(inList.begin(), inList.end(),
                     [&](const json::value& v) { return v.is_string() && v.as_string() == inID; });
}

// Builds the display entry of each id at the given fight value. Entries that are not strings are
// left out, so the result can be shorter than the list.
json::array Infos(const json::array& inIDs, std::int64_t inLevel) {
  json::array out;
  for (const json::value& id : inIDs)
    if (id.is_string()) out.push_back(Opponent(id.as_string(), inLevel).at("Info"));
  return out;
}

// Beaten and unbeaten opponents are both rebuilt at the current NowFightValue, so changing that
// value changes how the whole list looks at the next query.
json::object EnemyInfo(json::object& ioLadder) {
  const std::int64_t level = Number(ioLadder, "NowFightValue");
  // Ranks go up with the score: a made-up ladder of 500 players.
  const std::int64_t rank = std::max<std::int64_t>(1, 500 - Number(ioLadder, "Score"));
  return json::object{{"NowFightValue", level},
                      {"Score", Number(ioLadder, "Score")},
                      {"Rank", rank},
                      {"Reward", Number(ioLadder, "Reward")},
                      {"Enemys", Infos(ArrayAt(ioLadder, "Enemys"), level)},
                      {"Breaks", Infos(ArrayAt(ioLadder, "Breaks"), level)}};
}

// Collects the RoleMap keys that are whole numbers, and gives an empty list when there is no such
// map. The sort is by number, so hero 2 comes before hero 10, which a sort of the text keys would
// reverse.
std::vector<std::int64_t> OwnedIDs(const json::object& inAccount) {
  std::vector<std::int64_t> ids;
  const json::value* heroes = inAccount.if_contains("RoleMap");
  if (!heroes || !heroes->is_object()) return ids;
  for (const auto& entry : heroes->as_object()) {
    const std::string_view key = entry.key();
    std::int64_t id = 0;
    auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), id);
    // The end check refuses a key that only starts with digits, such as "12a".
    if (ec == std::errc() && end == key.data() + key.size()) ids.push_back(id);
  }
  std::sort(ids.begin(), ids.end());
  return ids;
}

// The order of a request: whole numbers naming owned heroes, each once.
bool ReadOrder(const json::object& inData, json::object& ioAccount, json::array& outOrder) {
  const json::value* order = inData.if_contains("Order");
  // An empty array passes as a valid order. SetOrder stores it as it is, while Fight refuses it
  // with a check of its own.
  if (!order || !order->is_array()) return false;
  const std::vector<std::int64_t> owned = OwnedIDs(ioAccount);
  std::set<std::int64_t> seen;
  for (const json::value& entry : order->as_array()) {
    if (!entry.is_int64()) return false;
    const std::int64_t id = entry.as_int64();
    // The insert into the set reports a hero already named, so [1, 1] is refused at its second
    // entry. By then outOrder holds the first one, so callers must drop it when this returns
    // false.
    if (std::find(owned.begin(), owned.end(), id) == owned.end() || !seen.insert(id).second) return false;
    outOrder.push_back(id);
  }
  return true;
}

// The fallback order is worked out at each call and not stored, so heroes gained later show up in
// it until the player sets an order.
json::array StoredOrder(json::object& ioAccount, json::object& ioLadder) {
  if (const json::value* order = ioLadder.if_contains("Order"); order && order->is_array()) return order->as_array();
  json::array order;
  for (std::int64_t id : OwnedIDs(ioAccount)) order.push_back(id);
  return order;
}

// A hero's strength as the server reckons it; 0 for a hero the account
// does not have. The pieces it wears are the account's items marked with
// the hero's record id.
std::int64_t HeroValue(const json::object& inAccount, std::int64_t inID) {
  const json::value* heroes = inAccount.if_contains("RoleMap");
  if (!heroes || !heroes->is_object()) return 0;
  const json::value* found = heroes->as_object().if_contains(std::to_string(inID));
  if (!found || !found->is_object()) return 0;
  const json::object& hero = found->as_object();
  std::int64_t gear = 0;
  if (const json::value* items = inAccount.if_contains("Items"); items && items->is_array())
    for (const json::value& item : items->as_array()) {
      const json::object* piece = item.if_object();
      const json::value* equip = piece ? piece->if_contains("EquipData") : nullptr;
      // An item without a wearer is skipped before the comparison below, so it can't match a hero
      // whose own record id is empty.
      if (!equip || !equip->is_object() || Text(*piece, "EquipRoleID").empty()) continue;
      // A piece may name its wearer by the hero's record id or by its number in RoleMap, and
      // either one counts.
      if (Text(*piece, "EquipRoleID") != Text(hero, "_id") && Text(*piece, "EquipRoleID") != std::to_string(inID))
        continue;
      // A worn piece counts for at least one level: six pieces of level 1 lift a level 1, class 1
      // hero from 1000 to 1000 + 6 * 200 = 2200.
      gear += std::max<std::int64_t>(1, Number(equip->as_object(), "Level"));
    }
  return Reckoned(Number(hero, "Level"), Number(hero, "Class"), gear);
}

// Whether the player's hero wins its duel: each side's odds are the square
// of its strength over both squares, so the stronger hero usually wins
// and the weaker sometimes does. Two heroes of no strength draw.
std::optional<bool> PlayerWinsDuel(std::int64_t inMine, std::int64_t inTheirs, std::mt19937_64& ioDice) {
  // Squaring is done in doubles, as the squares of large strengths would overflow 64-bit integers.
  const double mine = static_cast<double>(std::max<std::int64_t>(0, inMine));
  const double theirs = static_cast<double>(std::max<std::int64_t>(0, inTheirs));
  if (mine <= 0 && theirs <= 0) return std::nullopt;
  // A strength of 3000 against 1000 gives 9 / (9 + 1) = 0.9, and equal strengths give 0.5. The sum
  // can't be zero here, because the case of two zeros has already returned.
  const double odds = mine * mine / (mine * mine + theirs * theirs);
  return std::uniform_real_distribution<double>(0.0, 1.0)(ioDice) < odds;
}

// Scripts one side's hits, going through its skills in turn and starting over when they run out. A
// hero without listed skills still gets its hits, with an empty skill id. When inFinishes is set,
// the last hit is the critical finishing blow, and the others deal three times the strength.
json::array Hits(const std::vector<std::string>& inSkills, std::int64_t inValue, int inCount, bool inFinishes) {
  json::array hits;
  for (int i = 0; i < inCount; ++i) {
    const bool last = inFinishes && i + 1 == inCount;
    const std::string skill = inSkills.empty() ? std::string() : inSkills[static_cast<std::size_t>(i) % inSkills.size()];
    hits.push_back(json::object{{"Skill", skill},
                                {"Damage", last ? kFinishingBlow : std::max<std::int64_t>(1, inValue * 3)},
                                {"IsCritical", last}});
  }
  return hits;
}

// Plays one fight: checks the request, takes the entry item, draws the duels, then books grants,
// breaks and the record. It changes ioAccount as it goes and relies on AIPVPRoute to throw the
// copy away on a refusal.
Reply Fight(const json::object& inData, json::object& ioAccount, std::int64_t inNow, const EventGrant& inGrant,
            const std::map<std::string, std::vector<std::string>, std::less<>>& inSkills) {
  json::object& ladder = Ladder(ioAccount);
  const std::string enemyID = Text(inData, "EnemyID");
  // This check comes before Opponent is called, so only an id from the ladder's own list is parsed
  // there.
  if (!Contains(ArrayAt(ladder, "Enemys"), enemyID)) return Reply::Error("NoEnemyError", "no such opponent offered");
  json::array playerOrder;
  if (!ReadOrder(inData, ioAccount, playerOrder) || playerOrder.empty())
    return Reply::Error("ErrorOrder", "the order names a hero not owned");
  if (!TakeOneUnit(ioAccount, kEntryItem)) return Reply::Error("ErrorItemNotEnough", "no entry item");

  const json::object enemy = Opponent(enemyID, Number(ladder, "NowFightValue"));
  json::array enemyOrder{1, 2, 3};
  // Heroes ordered beyond the third don't fight, and an order of one hero makes a fight of one
  // duel.
  const std::size_t duels = std::min(playerOrder.size(), enemyOrder.size());
  auto skillsOf = [&inSkills](std::int64_t inID) {
    auto found = inSkills.find(std::to_string(inID));
    return found == inSkills.end() ? std::vector<std::string>() : found->second;
  };
  // Each fight of the account draws from its own seed (the account and its
  // number of fights), so a fight asked again from the same state repeats
  // and one account's fights never depend on another's.
  const std::int64_t fights = Number(ladder, "Fights");
  // Counted up before the draws, while the seed uses the old number, so the next fight of this
  // account gets another seed.
  ladder["Fights"] = fights + 1;
  std::mt19937_64 dice(std::hash<std::string>{}(Text(InfoOf(ioAccount), "_id") + "/aipvp/" + std::to_string(fights)));
  json::array playerInfos, enemyInfos;
  int diff = 0;
  for (std::size_t k = 0; k < duels; ++k) {
    const std::int64_t mine = playerOrder[k].as_int64(), theirs = enemyOrder[k].as_int64();
    const std::int64_t myValue = HeroValue(ioAccount, mine), theirValue = HeroValue(enemy, theirs);
    const std::optional<bool> outcome = PlayerWinsDuel(myValue, theirValue, dice);
    // An empty outcome equals neither true nor false, so a draw marks neither side as the winner
    // and leaves diff alone.
    const bool won = outcome == true, lost = outcome == false;
    diff += won ? 1 : lost ? -1 : 0;
    // The winner gets three hits, the last one finishing, and the loser two. Both sides' scripts
    // come from the same outcome and so can't both end in a finishing blow.
    playerInfos.push_back(json::object{{"IsWin", won}, {"Damages", Hits(skillsOf(mine), myValue, won ? 3 : 2, won)}});
    enemyInfos.push_back(json::object{{"IsWin", lost}, {"Damages", Hits(skillsOf(theirs), theirValue, lost ? 3 : 2, lost)}});
  }

  json::array items;
  const int wins = static_cast<int>(std::count_if(playerInfos.begin(), playerInfos.end(),
                                                  [](const json::value& v) { return v.at("IsWin").as_bool(); }));
  // Paid for each duel won, even when the fight as a whole is lost: one win and two losses still
  // grant 100.
  if (wins > 0) items.push_back(inGrant(ioAccount, "1", 100 * wins));
  // More duels must be won than lost. Two wins and one loss give 1 and break the opponent, while
  // one win each gives 0 and leaves it on the list.
  if (diff > 0) {
    json::array& enemys = ArrayAt(ladder, "Enemys");
    enemys.erase(std::remove_if(enemys.begin(), enemys.end(),
                                [&](const json::value& v) { return v.is_string() && v.as_string() == enemyID; }),
                 enemys.end());
    // Moving the id, rather than just removing it, keeps the step's nine opponents split between
    // the two lists, and ExtraReward counts this one.
    ArrayAt(ladder, "Breaks").push_back(json::value(enemyID));
    ladder["Score"] = Number(ladder, "Score") + 10;
  }
  // A copy of the opponent's display entry, so the record keeps the name and fight value of that
  // day even after the ladder moves on.
  json::object record = enemy.at("Info").as_object();
  record["AID"] = enemyID;
  record["Result"] = diff;
  record["Time"] = DateText(inNow);
  record["Order"] = playerOrder;
  json::array& records = ArrayAt(ladder, "Records");
  records.insert(records.begin(), std::move(record));
  // Newest records are put in front, so cutting at 20 drops the oldest.
  if (records.size() > 20) records.resize(20);
  return Reply::Json({{"Data", enemy},
                      {"PlayerInfos", std::move(playerInfos)},
                      {"EnemyInfos", std::move(enemyInfos)},
                      {"PlayerOrder", json::object{{"Order", playerOrder}}},
                      {"EnemyOrder", json::object{{"Order", enemyOrder}}},
                      {"Items", std::move(items)}});
}

// Pays the reward whose number is in Reward (0, 1 or 2) and moves on to the next. Breaks add up
// over the step and are not used up by the first two rewards, so the second needs three more after
// the first.
Reply ExtraReward(json::object& ioAccount, const EventGrant& inGrant) {
  json::object& ladder = Ladder(ioAccount);
  const std::int64_t reward = Number(ladder, "Reward");
  const std::size_t breaks = ArrayAt(ladder, "Breaks").size();
  static const std::size_t kNeeded[3] = {3, 6, 9};
  // The range test must come first, as reward is the index into kNeeded.
  if (reward < 0 || reward > 2 || breaks < kNeeded[reward]) return Reply::Error("NoReward", "no break reward due");
  json::array items;
  // The three rewards grant 500, 800 and 1100 of item "1".
  items.push_back(inGrant(ioAccount, "1", 500 + 300 * reward));
  items.push_back(inGrant(ioAccount, reward == 2 ? "3002" : "3001", reward == 1 ? 2 : 1));
  if (reward == 2) {
    // The step is done: a new one with stronger opponents.
    ladder["Reward"] = 0;
    // A raise of 500 is exactly one more level for each opponent hero. Score is left alone, so the
    // rank carries over into the new step.
    ladder["NowFightValue"] = Number(ladder, "NowFightValue") + 500;
    ladder["Breaks"] = json::array{};
    json::array enemys;
    for (int k = 1; k <= kOpponents; ++k) enemys.push_back(json::value("ai-" + std::to_string(k)));
    ladder["Enemys"] = std::move(enemys);
  } else {
    ladder["Reward"] = reward + 1;
  }
  // Enemys and Breaks go out here as plain ids, unlike the full display entries EnemyInfo sends.
  json::object data{{"AID", Text(InfoOf(ioAccount), "_id")},
                    {"Name", Text(InfoOf(ioAccount), "Name")},
                    {"NowFightValue", Number(ladder, "NowFightValue")},
                    {"Score", Number(ladder, "Score")},
                    {"Reward", Number(ladder, "Reward")},
                    {"Enemys", ArrayAt(ladder, "Enemys")},
                    {"Breaks", ArrayAt(ladder, "Breaks")}};
  return Reply::Json({{"Data", std::move(data)}, {"Items", std::move(items)}});
}

}  // namespace

std::int64_t ReckonedFightValue(const boost::json::object& inAccount) {
  std::int64_t total = 0;
  for (std::int64_t id : OwnedIDs(inAccount)) total += HeroValue(inAccount, id);
  return total;
}

Reply AIPVPRoute(std::string_view inRoute, const json::object& inData, json::object& ioAccount, bool inIsGM,
                 std::int64_t inNow, const EventGrant& inGrant,
                 const std::map<std::string, std::vector<std::string>, std::less<>>& inNormalSkills) {
  // Without a dot, find gives npos and adding 1 wraps to 0, so a bare method name works too.
  const std::string_view method = inRoute.substr(inRoute.find('.') + 1);
  // Work on a copy, so a refusal changes nothing.
  json::object account = ioAccount;
  Reply reply = Reply::Error("NoRoute", "no such route");
  if (method == "QueryEnemys") {
    reply = Reply::Json(EnemyInfo(Ladder(account)));
  } else if (method == "ResetEnemys") {
    json::object& ladder = Ladder(account);
    if (inNow - Number(ladder, "LastResetTime") < kResetSeconds) return Reply::Error("Cant Reset in Time", "too soon");
    ladder["LastResetTime"] = inNow;
    // The opponents not beaten yet are drawn again: the sample accounts
    // come back in reverse.
    json::array& enemys = ArrayAt(ladder, "Enemys");
    // Only the order changes: the same ids stay on the list, and a second reset puts them back as
    // they were.
    std::reverse(enemys.begin(), enemys.end());
    reply = Reply::Json(EnemyInfo(ladder));
  } else if (method == "GetOrder") {
    json::object& ladder = Ladder(account);
    reply = Reply::Json({{"Order", StoredOrder(account, ladder)}});
  } else if (method == "SetOrder") {
    json::array order;
    if (!ReadOrder(inData, account, order)) return Reply::Error("ErrorOrder", "the order names a hero not owned");
    Ladder(account)["Order"] = order;
    reply = Reply::Json({{"Order", order}});
  } else if (method == "QueryAIPVPRecord") {
    reply = Reply::Json({{"Datas", ArrayAt(Ladder(account), "Records")}});
  } else if (method == "GetExtraReward") {
    reply = ExtraReward(account, inGrant);
  } else if (method == "AIPVPFight") {
    reply = Fight(inData, account, inNow, inGrant, inNormalSkills);
  } else if (method == "GM_SetNowFightValue") {
    if (!inIsGM) return Reply::Error(GmAccounts::kRefusedID, GmAccounts::kRefusedMessage);
    const json::value* value = inData.if_contains("FightValue");
    if (!value || !value->is_int64()) return Reply::Error("ErrorValue", "no fight value");
    // Ladder fills in the other fields before this value is written. A low or negative value is
    // accepted, and Opponent then treats it as the first step.
    Ladder(account)["NowFightValue"] = value->as_int64();
    reply = Reply::Ok();
  }
  // A refusal is an error text, never a JSON object.
  if (reply.contentType.rfind("application/json", 0) != 0) return reply;
  // Queries get here as well, so a ladder set up by a first QueryEnemys is kept in the account.
  ioAccount = std::move(account);
  return reply;
}

// Reads each hero's skills from one cell, split at dashes: "2001-2002" gives two ids. Empty parts
// are skipped, so doubled or trailing dashes do no harm. An empty path gives an empty map, and
// fights then script hits without skill ids.
std::map<std::string, std::vector<std::string>, std::less<>> ReadNormalSkills(const std::filesystem::path& inContent) {
  std::map<std::string, std::vector<std::string>, std::less<>> skills;
  if (inContent.empty()) return skills;
  for (auto& row : ReadContentTable(inContent / "StaticData" / "Character.txt")) {
    std::vector<std::string>& list = skills[row["ID"]];
    const std::string& cell = row["NormalSkills"];
    std::size_t start = 0;
    while (start <= cell.size()) {
      // A last part without a dash after it ends at the cell's end, and start then moves past the
      // size, which ends the loop.
      const std::size_t end = std::min(cell.find('-', start), cell.size());
      if (end > start) list.push_back(cell.substr(start, end - start));
      start = end + 1;
    }
  }
  return skills;
}

void RegisterAIPVPRoutes(DevServer& inServer, const EventAccountAccess& inAccess, EventGrant inGrant,
                         std::map<std::string, std::vector<std::string>, std::less<>> inNormalSkills) {
  // The handlers are called after this function has returned, so they share ownership of one
  // read-only table instead of each holding a copy.
  auto skills = std::make_shared<const std::map<std::string, std::vector<std::string>, std::less<>>>(
      std::move(inNormalSkills));
  for (const char* route : {"AIPVPHandler.QueryEnemys", "AIPVPHandler.ResetEnemys", "AIPVPHandler.GetOrder",
                            "AIPVPHandler.SetOrder", "AIPVPHandler.QueryAIPVPRecord", "AIPVPHandler.GetExtraReward",
                            "AIPVPHandler.AIPVPFight", "AIPVPHandler.GM_SetNowFightValue"}) {
    // Capturing route as a bare pointer is sound because it points to a string literal, which
    // lasts as long as the program. The clock is read at each request, not at registration.
    inServer.On(route, inAccess([route, inGrant, skills](const ReceivedRequest& inRequest, json::object& ioAccount,
                                                         bool inIsGM) {
      return AIPVPRoute(route, inRequest.data, ioAccount, inIsGM, GameNow(), inGrant, *skills);
    }));
  }
}

}  // namespace devserver
