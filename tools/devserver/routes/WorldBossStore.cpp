#include "routes/WorldBossStore.h"

#include "rules/AccountJson.h"
#include "world/GameClock.h"
#include "world/World.h"

#include <algorithm>
#include <utility>

namespace devserver {

namespace {

constexpr std::int64_t kDay = 86400;

// What other players may see of a player: never wallets, devices or
// sessions.
constexpr std::string_view kPublicFields[] = {"DBID",       "Name",    "GName",    "Level",
                                              "FightValue", "Leader",  "HeadPic",  "HeadFrame"};

boost::json::object PublicSummary(const boost::json::object& inInfo) {
  boost::json::object summary;
  for (std::string_view field : kPublicFields)
    if (const boost::json::value* value = inInfo.if_contains(field)) summary[field] = *value;
  return summary;
}

}  // namespace

WorldBossStore::WorldBossStore(Settings inSettings) : settings_(std::move(inSettings)) {}

void WorldBossStore::Keep(World& ioWorld, const std::shared_ptr<WorldBossStore>& inStore) {
  ioWorld.KeepOne("world-boss", inStore, inStore->state_);
}

void WorldBossStore::Reset(Boss& ioBoss, std::int64_t inDay, std::int64_t inTurn) {
  ioBoss = Boss{};
  ioBoss.day = inDay;
  ioBoss.turn = inTurn;
}

WorldBossStore::Boss& WorldBossStore::Today(std::int64_t inNow) {
  Current(inNow);
  return state_.Change().boss;
}

const WorldBossStore::Boss& WorldBossStore::Current(std::int64_t inNow) {
  const std::int64_t day = DayOf(inNow);
  if (!state_->started || state_->boss.day != day) {
    // The rotation goes on from the day's number, so every server names the
    // same boss on the same day.
    WorldBossState& state = state_.Change();
    Reset(state.boss, day, day);
    state.started = true;
  }
  return state_->boss;
}

std::string WorldBossStore::Scene(const Boss& inBoss) const {
  if (settings_.scenes.empty()) return {};
  const auto count = static_cast<std::int64_t>(settings_.scenes.size());
  return settings_.scenes[static_cast<std::size_t>(((inBoss.turn % count) + count) % count)];
}

std::string WorldBossStore::SceneOf(std::int64_t inNow) {
  std::lock_guard lock(mutex_);
  return Scene(Current(inNow));
}

WorldBossStore::Player& WorldBossStore::PlayerOf(Boss& ioBoss, const boost::json::object& inPlayer) {
  Player& player = ioBoss.players[Text(inPlayer, "_id")];
  player.summary = PublicSummary(inPlayer);
  return player;
}

boost::json::object WorldBossStore::Row(const Boss& inBoss, const std::string& inID, const Player& inPlayer,
                                        std::int64_t inRank) const {
  boost::json::object row = inPlayer.summary;
  row["AID"] = inID;
  row["GuildName"] = Text(inPlayer.summary, "GName");
  row["BossID"] = "boss-" + std::to_string(inBoss.day) + "-" + std::to_string(inBoss.turn);
  row["Rank"] = inRank;
  row["Damage"] = inPlayer.damage;
  row["MaxDamage"] = inPlayer.maxDamage;
  row["JoinCount"] = inPlayer.joinCount;
  row["IsGotReward"] = false;
  row["RoleIDs"] = inPlayer.team;
  return row;
}

boost::json::object WorldBossStore::Query(std::int64_t inNow, const boost::json::object& inAsker) {
  std::lock_guard lock(mutex_);
  const std::string asker = Text(inAsker, "_id");
  const Boss& boss = Current(inNow);
  // The asker's row shows its header as it is now; kept only when it changed.
  if (auto own = boss.players.find(asker); own != boss.players.end())
    if (boost::json::object summary = PublicSummary(inAsker); own->second.summary != summary)
      Today(inNow).players.at(asker).summary = std::move(summary);
  // Only a player who dealt damage has a place.
  std::vector<const std::pair<const std::string, Player>*> ranked;
  for (const auto& entry : boss.players)
    if (entry.second.damage > 0) ranked.push_back(&entry);
  std::stable_sort(ranked.begin(), ranked.end(), [](const auto* a, const auto* b) {
    if (a->second.damage != b->second.damage) return a->second.damage > b->second.damage;
    return a->second.reached < b->second.reached;
  });
  boost::json::array damages;
  for (std::size_t i = 0; i < ranked.size(); ++i)
    if (i < settings_.rankCount || ranked[i]->first == asker)
      damages.push_back(Row(boss, ranked[i]->first, ranked[i]->second, static_cast<std::int64_t>(i + 1)));
  const std::int64_t start = boss.day * kDay;
  boost::json::object info{{"_id", "boss-" + std::to_string(boss.day) + "-" + std::to_string(boss.turn)},
                           {"Scene", Scene(boss)},
                           {"IsDead", boss.dead},
                           {"Damage", boss.damage},
                           {"MaxHP", settings_.maxHP},
                           {"StartTime", DateText(start)},
                           {"EndTime", DateText(start + kDay)}};
  return {{"Info", std::move(info)}, {"Damages", std::move(damages)}};
}

std::int64_t WorldBossStore::AddDamage(std::int64_t inNow, const boost::json::object& inPlayer, std::string_view inScene,
                                       std::int64_t inDamage, const boost::json::array& inTeam) {
  std::lock_guard lock(mutex_);
  Boss& boss = Today(inNow);
  if (Text(inPlayer, "_id").empty() || inScene != Scene(boss)) return 0;
  Player& player = PlayerOf(boss, inPlayer);
  ++player.joinCount;
  if (!inTeam.empty()) player.team = inTeam;
  const std::int64_t counted = boss.dead ? 0 : std::clamp<std::int64_t>(inDamage, 0, settings_.maxHP - boss.damage);
  if (counted <= 0) return 0;
  boss.damage += counted;
  boss.dead = boss.damage >= settings_.maxHP;
  player.damage += counted;
  player.maxDamage = std::max(player.maxDamage, counted);
  player.reached = ++state_.Change().counter;
  return counted;
}

std::optional<std::int64_t> WorldBossStore::HPLeft(std::int64_t inNow, std::string_view inScene) {
  std::lock_guard lock(mutex_);
  const Boss& boss = Current(inNow);
  if (inScene != Scene(boss)) return std::nullopt;
  return boss.dead ? 0 : std::max<std::int64_t>(0, settings_.maxHP - boss.damage);
}

void WorldBossStore::SetPlayerDamage(std::int64_t inNow, const boost::json::object& inPlayer, std::int64_t inDamage) {
  std::lock_guard lock(mutex_);
  Boss& boss = Today(inNow);
  if (Text(inPlayer, "_id").empty()) return;
  Player& player = PlayerOf(boss, inPlayer);
  const std::int64_t others = boss.damage - player.damage;
  player.damage = std::clamp<std::int64_t>(inDamage, 0, settings_.maxHP - others);
  player.maxDamage = std::max(player.maxDamage, player.damage);
  player.reached = ++state_.Change().counter;
  boss.damage = others + player.damage;
  boss.dead = boss.damage >= settings_.maxHP;
}

void WorldBossStore::ReBorn(std::int64_t inNow) { DeleteToday(inNow); }

void WorldBossStore::DeleteToday(std::int64_t inNow) {
  std::lock_guard lock(mutex_);
  Boss& boss = Today(inNow);
  Reset(boss, boss.day, boss.turn);
}

void WorldBossStore::EndToday(std::int64_t inNow) {
  std::lock_guard lock(mutex_);
  Today(inNow).dead = true;
}

void WorldBossStore::NextBoss(std::int64_t inNow) {
  std::lock_guard lock(mutex_);
  Boss& boss = Today(inNow);
  Reset(boss, boss.day, boss.turn + 1);
}

}  // namespace devserver
