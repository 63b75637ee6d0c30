/*
 * Keeps the result of one player's room battle and answers what it changed, plus a second route
 * that answers the world boss's remaining HP. Both routes check the room server's key first. The
 * keeping route then picks by the record's "Kind": world boss damage goes to a store shared by all
 * accounts, guild boss damage to the guild's side, and abyss, King and duel results to "Dev..."
 * members of the account. King battles and won duels also pay a drop, found in reward rows that
 * were read and banded when the content was loaded. The two functions at the end call these routes
 * in-process, adding the key and turning the reply's text back into values, so their callers need
 * no HTTP.
 */
#include "routes/RoomRecordRoutes.h"

#include "rules/AccountJson.h"
#include "rules/Authority.h"
#include "rules/Economy.h"
#include "world/GameClock.h"

#include <algorithm>
#include <random>

namespace devserver {

namespace {

using Request = const ReceivedRequest&;
using Account = boost::json::object&;

// A boss the abyss keeps damage on is never taken down by losses alone.
constexpr std::int64_t kMostBossDamage = 99;

// Joins the player's names from the account's info with the state kept in "DevAbyss". A
// LastSceneLv of -1 stands for no stage passed, because 0 is already the index of the first stage.
boost::json::object AbyssRecord(Account inAccount, const boost::json::object& inAbyss) {
  boost::json::object& info = InfoOf(inAccount);
  boost::json::object record{{"AID", Text(info, "_id")},
                             {"Name", Text(info, "Name")},
                             {"GName", Text(info, "GName")},
                             {"HeadPic", Text(info, "HeadPic")},
                             {"SetID", "dev-set"},
                             {"Week", WeekOf(GameNow())},
                             {"Layer", Number(inAbyss, "Layer")},
                             {"LastSceneLv", inAbyss.contains("LastSceneLv") ? Number(inAbyss, "LastSceneLv") : -1},
                             {"BossDamage", Number(inAbyss, "BossDamage")},
                             {"PlayerHpMap", inAbyss.contains("PlayerHpMap") ? inAbyss.at("PlayerHpMap") : boost::json::object{}}};
  // The member is absent until a first stage is passed, so the answer leaves it out instead of
  // sending an empty time.
  if (inAbyss.contains("LastPassTime")) record["LastPassTime"] = inAbyss.at("LastPassTime");
  return record;
}

// Moves the account's abyss state on by one battle and answers the new state. A win can raise the
// passed stage and clears the boss's damage, a loss adds to that damage, and the heroes' lost HP
// is carried over in both cases. PlayedWeek is set before the outcome is looked at, so a loss
// counts as having played.
Reply KeepAbyss(const RoomRecordContent& inContent, Account inAccount, const boost::json::object& inRecord) {
  boost::json::object& abyss = ObjectAt(inAccount, "DevAbyss");
  // What the week's reward is paid for.
  abyss["PlayedWeek"] = WeekOf(GameNow());
  if (inRecord.contains("Win") && inRecord.at("Win").is_bool() && inRecord.at("Win").get_bool()) {
    // The level is the stage's index in abyssScenes, so the table's order is the order of
    // progress. A stage that is not listed gives -1, which is not above a new account's -1: such a
    // win passes nothing, though it still clears the boss's damage.
    const auto at = std::find(inContent.abyssScenes.begin(), inContent.abyssScenes.end(), Text(inRecord, "Scene"));
    const std::int64_t level = at == inContent.abyssScenes.end() ? -1 : at - inContent.abyssScenes.begin();
    const std::int64_t last = abyss.contains("LastSceneLv") ? Number(abyss, "LastSceneLv") : -1;
    // A win passes the next layer at most, whichever layer it names.
    if (level > last) {
      // With nothing passed yet (-1), a win on the stage of index 1 stores min(1, 0) = 0.
      abyss["LastSceneLv"] = std::min(level, last + 1);
      abyss["LastPassTime"] = DateText(GameNow());
    }
    abyss["BossDamage"] = 0;
  } else {
    // The share of one battle is held to 0..100 before it is added, so a negative share cannot
    // heal the boss. Kept damage of 25 and a loss worth 90 make 115, stored as 99.
    abyss["BossDamage"] = std::min(kMostBossDamage, Number(abyss, "BossDamage") +
                                                        std::clamp<std::int64_t>(Number(inRecord, "BossPercent"), 0, 100));
  }
  // The heroes' HP goes on falling from where the last battle left it.
  boost::json::object& lost = ObjectAt(abyss, "PlayerHpMap");
  // The reference to PlayerHpMap is taken only after the other keys of abyss are set, since
  // inserting a key into a Boost.JSON object can move its members and leave earlier references
  // dangling.
  if (const boost::json::value* heroes = inRecord.if_contains("HeroDamage"); heroes && heroes->is_object())
    for (const auto& hero : heroes->get_object()) {
      const std::int64_t before = std::clamp<std::int64_t>(Number(lost, hero.key()), 0, 100);
      // A value that is not a signed integer counts as no loss, and the hero keeps the loss it
      // had.
      const std::int64_t now = hero.value().is_int64() ? std::clamp<std::int64_t>(hero.value().get_int64(), 0, 100) : 0;
      // The new loss is a percentage of the HP the hero had left, not of its full HP. After a loss
      // of 30, a battle that takes 50 leaves 70 * 50 / 100 = 35, so 65 is stored. The division
      // rounds the remaining HP down.
      lost[hero.key()] = 100 - (100 - before) * (100 - now) / 100;
    }
  return Reply::Json({{"Abyss", AbyssRecord(inAccount, abyss)}});
}

// Rolls the reward row's drop onto the account: the stage result the
// client applies, or none when nothing is paid.
std::optional<boost::json::object> PayReward(const RoomRecordContent& inContent, const RoomGrant& inGrant,
                                             Account inAccount, const RoomRecordContent::RewardRow* inRow) {
  // No row, no drop tables or no grant function all end here, and the callers then leave
  // "ResultData" out. That differs from a drop whose items were all at their stack, which answers
  // an empty ItemList.
  if (!inRow || !inContent.economy || !inGrant) return std::nullopt;
  std::mt19937_64 dice(std::random_device{}());
  boost::json::array items;
  for (const DroppedItem& item : RollDrop(*inContent.economy, inRow->drop, dice, Text(inAccount, "VersionControlInfo")))
    // A ticket already at its stack is paid nothing, and not listed.
    if (boost::json::object paid = inGrant(inAccount, item.itemID, item.count); Number(paid, "Count") > 0)
      items.push_back(std::move(paid));
  // The info is copied after the grants have run, so whatever they changed in it is part of the
  // answer.
  return boost::json::object{{"ItemList", std::move(items)}, {"AccountInfo", InfoOf(inAccount)}};
}

// Win and Draw count only when they are present and true, so a record with neither is a loss, and
// Win outranks Draw when both are set.
Reply KeepDuel(const RoomRecordContent& inContent, const RoomGrant& inGrant, Account inAccount,
               const boost::json::object& inRecord) {
  const std::int64_t before = std::max<std::int64_t>(0, Number(inAccount, "DevDuelScore"));
  const boost::json::value* won = inRecord.if_contains("Win");
  const bool win = won && won->is_bool() && won->get_bool();
  // A draw is neither side's win nor loss: the ladder stays as it was.
  const boost::json::value* drawn = inRecord.if_contains("Draw");
  const bool draw = !win && drawn && drawn->is_bool() && drawn->get_bool();
  // AddScore is taken from the clamped score: at 30 points a loss of 60 ends at 0 and answers -30,
  // not -60.
  const std::int64_t after =
      draw ? before : std::max<std::int64_t>(0, before + (win ? inContent.duelWin : -inContent.duelLoss));
  inAccount["DevDuelScore"] = after;
  boost::json::object answer{{"NowScore", after}, {"AddScore", after - before}};
  if (win)
    if (auto paid = PayReward(inContent, inGrant, inAccount,
                              RewardRowOf(inContent.duelRewards, 1, Number(InfoOf(inAccount), "FightValue"))))
      answer["ResultData"] = std::move(*paid);
  return Reply::Json(answer);
}

// The band is chosen by the points held before the battle, even if the change carries the account
// into another band. The reward depends on the place and the fight value alone, so it is looked up
// whatever the ladder change was.
Reply KeepKing(const RoomRecordContent& inContent, const RoomGrant& inGrant, Account inAccount,
               const boost::json::object& inRecord) {
  const std::int64_t points = std::max<std::int64_t>(0, Number(inAccount, "DevKingScore"));
  std::int64_t change = Number(inRecord, "Change");
  if (!inContent.kingBands.empty()) {
    // The bands are ascending, so the first whose CupPoint is not below the points is the right
    // one. Points past the last CupPoint use the last band.
    auto band = std::find_if(inContent.kingBands.begin(), inContent.kingBands.end(),
                             [points](const RoomRecordContent::KingBand& b) { return points <= b.CupPoint; });
    if (band == inContent.kingBands.end()) band = std::prev(inContent.kingBands.end());
    // Integer division drops the fraction toward zero: a loss of 15 at 50 percent becomes -7.
    // Without any bands the change counts whole.
    change = change * (change > 0 ? band->GetPercent : band->LosePercent) / 100;
  }
  const std::int64_t after = std::max<std::int64_t>(0, points + change);
  inAccount["DevKingScore"] = after;
  boost::json::object answer{{"RealScore", after - points}};
  if (auto paid = PayReward(inContent, inGrant, inAccount,
                            RewardRowOf(inContent.kingRewards, Number(inRecord, "Rank"),
                                        Number(InfoOf(inAccount), "FightValue"))))
    answer["ResultData"] = std::move(*paid);
  return Reply::Json(answer);
}

// Sorted by place, then by fight value; each row's bands start past the
// rows before it, as the client's reward tables show them.
std::vector<RoomRecordContent::RewardRow> Banded(std::vector<RoomRecordContent::RewardRow> inRows) {
  // The loop below looks only at earlier rows, so it depends on this order. Rows equal in both
  // keys keep their table order.
  std::stable_sort(inRows.begin(), inRows.end(), [](const auto& a, const auto& b) {
    return a.rank != b.rank ? a.rank < b.rank : a.fightValue < b.fightValue;
  });
  // For each row this walks back over the rows of the same place, raising the lower fight value,
  // and stops at the nearest smaller place. Rows (place 1, value 100), (1, 200) and (3, 100)
  // become place 1 at 0..100, place 1 at 100..200, and places 2..3 at 0..100. Neighbouring bands
  // share their border value; a lookup takes the first match, so 100 belongs to the lower band.
  for (std::size_t i = 0; i < inRows.size(); ++i)
    for (std::size_t j = i; j-- > 0;) {
      if (inRows[j].rank != inRows[i].rank) {
        inRows[i].minRank = inRows[j].rank + 1;
        break;
      }
      inRows[i].minFightValue = std::max(inRows[i].minFightValue, inRows[j].fightValue);
    }
  return inRows;
}

}  // namespace

// Leaves economy unset, and PayReward pays nothing until the caller fills it in. An empty path
// gives the defaults with empty lists.
RoomRecordContent ReadRoomRecordContent(const std::filesystem::path& inContent) {
  RoomRecordContent content;
  if (inContent.empty()) return content;
  content.abyssScenes = ReadAbyssScenes(inContent);
  for (auto& row : ReadContentTable(inContent / "StaticData" / "KingScore.txt")) {
    // A row without CupPoint has no upper bound to be placed by, so it is no band. A blank
    // percentage further down keeps the full 100.
    if (row["CupPoint"].empty()) continue;
    RoomRecordContent::KingBand band{ToNumber(row["CupPoint"]), 100, 100};
    if (!row["GetDiminishing"].empty()) band.GetPercent = ToNumber(row["GetDiminishing"]);
    if (!row["LoseDiminishing"].empty()) band.LosePercent = ToNumber(row["LoseDiminishing"]);
    content.kingBands.push_back(band);
  }
  // KeepKing's search relies on this order.
  std::sort(content.kingBands.begin(), content.kingBands.end(),
            [](const auto& a, const auto& b) { return a.CupPoint < b.CupPoint; });
  content.guilds.bossScenes = GuildBossScenes(inContent);
  content.kingRewards = ReadRewardRows(inContent, "Single");
  content.duelRewards = ReadRewardRows(inContent, "Single1V1");
  return content;
}

std::vector<RoomRecordContent::RewardRow> ReadRewardRows(const std::filesystem::path& inContent, std::string_view inType) {
  static constexpr std::string_view kNamedTypes[] = {"Single", "AIPVP", "PVP1V1", "Abyss", "Single1V1", "SingleWorldBoss"};
  std::vector<RoomRecordContent::RewardRow> rows;
  if (inContent.empty()) return rows;
  for (auto& row : ReadContentTable(inContent / "StaticData" / "KingPVPReward.txt")) {
    // A blank Type counts as "Single", so those rows go to the King battle and never to the "Week"
    // list.
    const std::string type = row["Type"].empty() ? "Single" : row["Type"];
    const bool named = std::find(std::begin(kNamedTypes), std::end(kNamedTypes), type) != std::end(kNamedTypes);
    if (inType == "Week" ? named : type != inType) continue;
    // The lower bounds 1 and 0 are starting values that Banded raises. They must be the widest
    // possible, since the first band of each kind keeps them.
    rows.push_back({ToNumber(row["Rank"]), 1, row["FightValue"].empty() ? 1 : ToNumber(row["FightValue"]), 0,
                    row["DropID"], row["RankDisplay"]});
  }
  return Banded(std::move(rows));
}

// The result points into the given list, so it is valid only while that list lives and is not
// changed.
const RoomRecordContent::RewardRow* RankRowOf(const std::vector<RoomRecordContent::RewardRow>& inRows, std::int64_t inRank) {
  for (const RoomRecordContent::RewardRow& row : inRows)
    if (row.minRank <= inRank && inRank <= row.rank) return &row;
  return nullptr;
}

// All four bounds are inclusive and the first match wins, which needs the order Banded gives. A
// fight value above the last band of its place finds no row. The pointer follows the list's
// lifetime, as with RankRowOf.
const RoomRecordContent::RewardRow* RewardRowOf(const std::vector<RoomRecordContent::RewardRow>& inRows,
                                                 std::int64_t inRank, std::int64_t inFightValue) {
  for (const RoomRecordContent::RewardRow& row : inRows)
    if (row.minRank <= inRank && inRank <= row.rank && row.minFightValue <= inFightValue && inFightValue <= row.fightValue)
      return &row;
  return nullptr;
}

void RegisterRoomRecordRoutes(DevServer& inServer, const RoomAccountAccess& inAccess, RoomRecordContent inContent,
                              std::shared_ptr<WorldBossStore> inWorldBoss, RoomGrant inGrant) {
  // The handlers outlive this call, so they share ownership of the content and the boss store
  // instead of referring to the parameters.
  auto content = std::make_shared<const RoomRecordContent>(std::move(inContent));
  auto bosses = inWorldBoss ? std::move(inWorldBoss) : std::make_shared<WorldBossStore>(WorldBossStore::Settings{});
  inServer.On("RoomRecordHandler.KeepRoomRecord", inAccess([content, bosses, grant = std::move(inGrant)](
                                                              Request request, Account account) {
                // The key is checked before the record is read, so a refused request changes none
                // of the kept results.
                if (!IsRoomServerKey(Text(request.data, "Key")))
                  return Reply::Error("NoRight", "only the room server keeps room results");
                const boost::json::value* held = request.data.if_contains("Record");
                if (!held || !held->is_object()) return Reply::Error("NoData", "no room result");
                const boost::json::object& record = held->get_object();
                const std::string kind = Text(record, "Kind");
                if (kind == "WorldBoss") {
                  const boost::json::value* team = record.if_contains("Team");
                  const std::int64_t counted =
                      bosses->AddDamage(GameNow(), InfoOf(account), Text(record, "Scene"), Number(record, "BossDamage"),
                                        team && team->is_array() ? team->get_array() : boost::json::array{});
                  return Reply::Json({{"BossDamage", counted}});
                }
                if (kind == "GuildBoss")
                  return Reply::Json({{"BossDamage", KeepGuildBossDamage(account, content->guilds, Text(record, "Scene"),
                                                                         Number(record, "BossDamage"))}});
                if (kind == "Abyss") return KeepAbyss(*content, account, record);
                if (kind == "King") return KeepKing(*content, grant, account, record);
                if (kind == "Duel") return KeepDuel(*content, grant, account, record);
                return Reply::Error("NoData", "no such room result");
              }));
  // Registered without inAccess, because the question names no account. A stage that is not the
  // day's boss is an error, which keeps it apart from a boss with 0 HP left.
  inServer.On("RoomRecordHandler.WorldBossHP", [bosses](Request request) {
    if (!IsRoomServerKey(Text(request.data, "Key"))) return Reply::Error("NoRight", "only the room server asks");
    const std::optional<std::int64_t> left = bosses->HPLeft(GameNow(), Text(request.data, "Scene"));
    if (!left) return Reply::Error("NoData", "not the day's world boss");
    return Reply::Json({{"HP", *left}});
  });
}

std::function<std::optional<boost::json::object>(const boost::json::object&)> RoomRecordKeeper(
    const DevServer& inServer) {
  // Only the server's address is kept, so the server must outlive the returned function. The route
  // is looked up on each call, so this function may be made before the routes are registered.
  const DevServer* server = &inServer;
  return [server](const boost::json::object& inRecord) -> std::optional<boost::json::object> {
    DevServer::Handler handler = server->HandlerOf("RoomRecordHandler.KeepRoomRecord");
    if (!handler) return std::nullopt;
    ReceivedRequest request;
    request.method = "POST";
    request.route = "RoomRecordHandler.KeepRoomRecord";
    // The whole record travels as "Record", while its AID is also put at the top level, where the
    // request names its account.
    request.data = {{"AID", Text(inRecord, "AID")}, {"Key", RoomServerKey()}, {"Record", inRecord}};
    const Reply reply = handler(request);
    boost::system::error_code ec;
    boost::json::value parsed = boost::json::parse(reply.body, ec);
    // An error status, a body that is no JSON and JSON that is no object all become nullopt, so
    // the caller sees a single kind of failure.
    if (reply.status != 200 || ec || !parsed.is_object()) return std::nullopt;
    return std::move(parsed.get_object());
  };
}

// Nullopt means that the route is not registered or refused the stage, while 0 is a real answer: a
// drained boss. The server must outlive the returned function here too.
std::function<std::optional<std::int64_t>(const std::string& inScene)> RoomBossHP(const DevServer& inServer) {
  const DevServer* server = &inServer;
  return [server](const std::string& inScene) -> std::optional<std::int64_t> {
    DevServer::Handler handler = server->HandlerOf("RoomRecordHandler.WorldBossHP");
    if (!handler) return std::nullopt;
    ReceivedRequest request;
    request.method = "POST";
    request.route = "RoomRecordHandler.WorldBossHP";
    request.data = {{"Scene", inScene}, {"Key", RoomServerKey()}};
    const Reply reply = handler(request);
    boost::system::error_code ec;
    const boost::json::value parsed = boost::json::parse(reply.body, ec);
    if (reply.status != 200 || ec || !parsed.is_object()) return std::nullopt;
    return Number(parsed.get_object(), "HP");
  };
}

}  // namespace devserver
