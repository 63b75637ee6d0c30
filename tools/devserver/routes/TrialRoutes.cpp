/*
 * Keeps a daily expedition ladder and two tower ladders, the plain and the event one, and moves
 * them forward when a stage battle ends. Progress lives inside each account's JSON object, while
 * the list of first tower kills is one shared, mutex-guarded object. The content tables decide
 * which scene ids count as trial stages. At battle end the stage's existing handler runs first,
 * then the trial step runs under the account access, and its answer is merged into the stage's
 * reply.
 */
#include "routes/TrialRoutes.h"

#include "rules/AccountJson.h"
#include "rules/Authority.h"
#include "world/GameClock.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <mutex>
#include <random>
#include <string_view>
#include <utility>
#include <vector>

namespace devserver {

namespace {

using Request = const ReceivedRequest&;
using Account = boost::json::object&;

constexpr int kExpeditionType = 16;
constexpr int kTowerType = 12;
// A record's Level counts passed levels, so it runs from 0 to 15, and 15 means the day is
// finished. Opponents are indexed 0 to 14.
constexpr std::int64_t kExpeditionLevels = 15;
constexpr std::int64_t kDamageBase = 100;

// "yyyy/M/d" of the game clock's today.
std::string Today() {
  const std::string now = DateText(GameNow());
  return now.substr(0, now.find(' '));
}

// The account's record of today, started again on a new day.
boost::json::object& ExpeditionOf(Account inAccount) {
  boost::json::object& record = ObjectAt(inAccount, "DevExpedition");
  // The new day is noticed on the first access, so code that needs the record should come through
  // here. An emptied record has no Day and is rebuilt the same way, which GMReStartLevel relies
  // on. The assignment replaces the object in place, so the returned reference still points into
  // the account.
  if (Text(record, "Day") != Today()) {
    record = {{"Day", Today()},
              {"Level", 0},
              {"PlayerHpMap", boost::json::object{}},
              {"EnemyHpMap", boost::json::object{}}};
  }
  return record;
}

// The opponent of a level: a sample account whose heroes grow in number
// and level with it.
boost::json::object Opponent(std::int64_t inLevel) {
  static constexpr const char* kNames[] = {"Aria", "Bram", "Cato", "Dara", "Edda"};
  const std::string id = "dev-exp-" + std::to_string(inLevel + 1);
  // Everything scales from the zero-based level: level 0 is "Aria 1" with FightValue 50, level 14
  // is "Edda 15" with Level 15 and FightValue 610.
  boost::json::object info{{"_id", id},
                           {"Name", std::string(kNames[inLevel % 5]) + " " + std::to_string(inLevel + 1)},
                           {"Level", 1 + inLevel},
                           {"FightValue", 50 + 40 * inLevel},
                           {"Leader", "1"},
                           {"HeadPic", "5"},
                           {"HeadFrame", "1"}};
  boost::json::object heroes;
  // Levels 0 to 4 field one hero, 5 to 9 two, 10 to 14 three. The count must not exceed the
  // entries of kHeroes.
  const std::int64_t count = inLevel < 5 ? 1 : inLevel < 10 ? 2 : 3;
  static constexpr const char* kHeroes[] = {"1", "3", "2"};
  for (std::int64_t i = 0; i < count; ++i) {
    boost::json::object hero = NewHeroRecord(id, kHeroes[i]);
    // Integer division raises heroes every third level: levels 0 to 2 give 1, level 14 gives 5.
    hero["Level"] = 1 + inLevel / 3;
    heroes[kHeroes[i]] = std::move(hero);
  }
  return {{"Info", std::move(info)}, {"RoleMap", std::move(heroes)}, {"Items", boost::json::array{}}};
}

boost::json::object ExpeditionAnswer(Account inAccount) {
  boost::json::array enemies;
  for (std::int64_t level = 0; level < kExpeditionLevels; ++level) enemies.push_back(Opponent(level));
  return {{"Info", ExpeditionOf(inAccount)}, {"Enemys", boost::json::object{{"Enemys", std::move(enemies)}}}};
}

// Damage percents only: anything else in the sent map is dropped.
boost::json::object HpMapOf(const boost::json::object& inSent, std::string_view inKey) {
  // A missing or non-object map yields an empty one. Fractional numbers are not int64 and are
  // dropped too; integers are clamped, so 130 is kept as 100 and -5 as 0.
  boost::json::object map;
  const boost::json::value* sent = inSent.if_contains(inKey);
  if (!sent || !sent->is_object()) return map;
  for (const auto& entry : sent->as_object())
    if (entry.value().is_int64())
      map[entry.key()] = std::clamp<std::int64_t>(entry.value().as_int64(), 0, kDamageBase);
  return map;
}

// The server's first kills, shared by every account and both towers.
struct FirstKills {
  // Taken inside handlers that already run under the account access, so the order is account
  // first, then this mutex.
  std::mutex mutex;
  Kept<boost::json::array> list;
};

// A won battle passes the day's level: true when it did.
bool OnExpeditionEnd(Request inRequest, Account inAccount) {
  boost::json::object& record = ExpeditionOf(inAccount);
  const boost::json::value* sent = inRequest.data.if_contains("Expedition");
  // The maps are stored after a loss as well as a win, so damage carries into the next try. If the
  // request has no Expedition object, the stored maps stay as they are.
  if (sent && sent->is_object()) {
    record["PlayerHpMap"] = HpMapOf(sent->as_object(), "PlayerHpMap");
    record["EnemyHpMap"] = HpMapOf(sent->as_object(), "EnemyHpMap");
  }
  if (Number(inRequest.data, "GetReward") == 1 && Number(record, "Level") < kExpeditionLevels) {
    record["Level"] = Number(record, "Level") + 1;
    // The next opponent starts unhurt, while PlayerHpMap is kept for the rest of the day.
    record["EnemyHpMap"] = boost::json::object{};
    return true;
  }
  return false;
}

// What a passed level pays: its stage's drop, rolled from a seed of the
// account, the day and the level, so it comes in the answer's items.
boost::json::array PayExpeditionLevel(const TrialContent& inContent, const TrialContent::Stage& inStage,
                                      Account inAccount, const TrialGrant& inGrant) {
  boost::json::array items;
  if (!inContent.drops || !inGrant || inStage.drop.empty()) return items;
  // OnExpeditionEnd has already raised Level, so the first win of a day is seeded with 1, not 0.
  // Restarting the day and winning again gives the same seed.
  const std::string seed = Text(InfoOf(inAccount), "_id") + "/expedition/" + Today() + "/" +
                           std::to_string(Number(ExpeditionOf(inAccount), "Level"));
  std::mt19937_64 dice(std::hash<std::string>{}(seed));
  for (const DroppedItem& item : RollDrop(*inContent.drops, inStage.drop, dice, Text(inAccount, "VersionControlInfo")))
    items.push_back(inGrant(inAccount, item.itemID, item.count));
  return items;
}

void OnTowerEnd(const TrialContent::Stage& inStage, bool inEventTower, Account inAccount, FirstKills& ioKills,
                boost::json::object& ioAnswer) {
  const char* key = inEventTower ? "ActivityUnlimitedTowerData" : "UnlimitedTowerData";
  boost::json::object& progress = ObjectAt(inAccount, key);
  // Only the layer right after the stored one counts: with Layer 7 stored, layer 8 advances, while
  // 5 or 10 changes nothing. The answer carries the progress in either case.
  if (inStage.layer == Number(progress, "Layer") + 1) {
    progress["Layer"] = inStage.layer;
    if (!inEventTower) progress["Date"] = DateText(GameNow());
    std::lock_guard lock(ioKills.mutex);
    // One entry is kept per layer, whichever tower it came from. The search and the insert share
    // one lock, so two accounts cannot both enter the same layer.
    const bool known = std::any_of(ioKills.list->begin(), ioKills.list->end(), [&](const boost::json::value& v) {
      return v.is_object() && Number(v.as_object(), "Layer") == inStage.layer;
    });
    if (!known) ioKills.list.Change().push_back(boost::json::object{{"Layer", inStage.layer}, {"Name", Text(InfoOf(inAccount), "Name")}});
  }
  if (inEventTower) {
    ioAnswer["ActivityUnlimitedTower"] = progress;
  } else {
    ioAnswer["UnlimitedTower"] = progress;
    // The earlier guard ended with its block, so this second lock of a non-recursive mutex cannot
    // block on itself.
    std::lock_guard lock(ioKills.mutex);
    ioAnswer["UnlimitedTowerFirstKillList"] = *ioKills.list;
  }
}

}  // namespace

TrialContent ReadTrialContent(const std::filesystem::path& inContent) {
  TrialContent content;
  if (inContent.empty()) return content;
  // Activities must be read before the scenes, because the scene filter below looks up
  // eventTowers.
  for (auto& row : ReadContentTable(inContent / "StaticData" / "Activity.txt"))
    if (row["Type"] == "Activity UnlimitedTower" && !row["ID"].empty()) content.eventTowers[row["ID"]] = true;
  for (auto& row : ReadContentTable(inContent / "StaticData" / "SCENE.txt")) {
    const int type = static_cast<int>(ToNumber(row["SceneType"]));
    if (row["ID"].empty() || (type != kExpeditionType && type != kTowerType && !content.eventTowers.count(row["Activity"])))
      continue;
    // ClassID becomes the layer that OnTowerEnd compares. A repeated ID overwrites the earlier
    // row.
    content.stages[row["ID"]] = {type, ToNumber(row["ClassID"]), row["Activity"], row["DropID"]};
  }
  return content;
}

void RegisterTrialRoutes(DevServer& inServer, const TrialAccountAccess& inAccess,
                         std::shared_ptr<const TrialContent> inContent, TrialGrant inGrant) {
  inServer.On("ExpeditionHandler.QueryData",
              inAccess([](Request, Account account) { return Reply::Json(ExpeditionAnswer(account)); }));
  inServer.On("ExpeditionHandler.GMSetLevel", inAccess([](Request request, Account account) {
                const std::int64_t level = Number(request.data, "Level");
                // The upper bound is inclusive, as 15 stands for all levels passed.
                if (level < 0 || level > kExpeditionLevels) return Reply::Error("Data error", "Data error");
                boost::json::object& record = ExpeditionOf(account);
                record["Level"] = level;
                record["EnemyHpMap"] = boost::json::object{};
                return Reply::Json(ExpeditionAnswer(account));
              }));
  inServer.On("ExpeditionHandler.GMReStartLevel", inAccess([](Request, Account account) {
                // Emptying the record makes ExpeditionAnswer rebuild it at level 0, which clears
                // the player's damage too; the other two GM routes keep it.
                ObjectAt(account, "DevExpedition") = boost::json::object{};
                return Reply::Json(ExpeditionAnswer(account));
              }));
  inServer.On("ExpeditionHandler.GMEndLevel", inAccess([](Request, Account account) {
                boost::json::object& record = ExpeditionOf(account);
                if (Number(record, "Level") < kExpeditionLevels) record["Level"] = Number(record, "Level") + 1;
                record["EnemyHpMap"] = boost::json::object{};
                return Reply::Json(ExpeditionAnswer(account));
              }));

  // The handlers capture this pointer by value, so the list lives as long as they do.
  auto kills = std::make_shared<FirstKills>();
  inServer.world().KeepOne("tower-first-kills", kills, kills->list);
  inServer.On("UnlimitedTowerHandler.QueryFirstKillList", inAccess([kills](Request, Account) {
                std::lock_guard lock(kills->mutex);
                return Reply::Json({{"List", *kills->list}});
              }));
  inServer.On("UnlimitedTowerHandler.QueryActivityTowerData", inAccess([](Request, Account account) {
                // Looks the key up without creating it, so a query leaves an account without
                // progress unchanged.
                const boost::json::value* progress = account.if_contains("ActivityUnlimitedTowerData");
                return Reply::Json(progress && progress->is_object() ? progress->as_object() : boost::json::object{});
              }));

  // Must run after StageHandler.EndGame is registered and before it is replaced below. With no
  // such handler the routes above still work, but battles do not move trial progress.
  DevServer::Handler inner = inServer.HandlerOf("StageHandler.EndGame");
  if (!inner) return;
  // The stage's own answer first (it takes the account lock itself), then
  // the trial part under the lock again.
  DevServer::Handler after = inAccess([inContent, kills, inGrant](Request request, Account account) {
    const boost::json::value* scene = request.data.if_contains("SceneData");
    const std::string id = scene && scene->is_object() ? Text(scene->as_object(), "SceneID") : std::string();
    auto stage = inContent->stages.find(id);
    boost::json::object extra;
    // Sweeps and scenes outside the trial content add an empty object, which leaves the stage's
    // fields as they were.
    if (stage == inContent->stages.end() || Number(request.data, "IsMopUp") == 1) return Reply::Json(extra);
    if (stage->second.type == kExpeditionType) {
      // The pass must come before the payment, since the payment's seed reads the raised level.
      if (OnExpeditionEnd(request, account))
        if (boost::json::array items = PayExpeditionLevel(*inContent, stage->second, account, inGrant); !items.empty())
          extra["ItemList"] = std::move(items);
    } else if (Number(request.data, "GetReward") == 1) {
      OnTowerEnd(stage->second, inContent->eventTowers.count(stage->second.activity) > 0, account, *kills, extra);
    }
    return Reply::Json(extra);
  });
  inServer.On("StageHandler.EndGame", [inner, after, inContent](Request request) {
    // An expedition battle is booked without the stage's own reward; its
    // sweep keeps it.
    ReceivedRequest booked = request;
    // Only the copy loses its GetReward; the trial step gets the original request, where GetReward
    // 1 still marks the win.
    const boost::json::value* scene = request.data.if_contains("SceneData");
    const std::string id = scene && scene->is_object() ? Text(scene->as_object(), "SceneID") : std::string();
    if (auto stage = inContent->stages.find(id); stage != inContent->stages.end() &&
                                                  stage->second.type == kExpeditionType &&
                                                  Number(request.data, "IsMopUp") != 1)
      booked.data["GetReward"] = 0;
    Reply reply = inner(booked);
    // A failed or hanging stage reply goes back untouched, and no trial progress is booked for it.
    if (reply.status != 200 || !reply.fault.empty() || reply.hang) return reply;
    boost::system::error_code ec;
    boost::json::value parsed = boost::json::parse(reply.body, ec);
    if (ec || !parsed.is_object()) return reply;
    Reply more = after(request);
    boost::json::value extra = boost::json::parse(more.body, ec);
    if (ec || !extra.is_object()) return reply;
    // On equal keys the trial value wins, so an expedition's ItemList replaces one from the stage.
    for (const auto& entry : extra.as_object()) parsed.as_object()[entry.key()] = entry.value();
    return Reply::Json(parsed.as_object());
  });
}

}  // namespace devserver
