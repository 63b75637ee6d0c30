/*
 * Turns battles into counted damage on one shared pool and a ranking of the players. Calls that
 * take a time go through Current or Today under mutex_, and these start a new boss when the day
 * differs from the one held. A new boss clears no player parts: Reset raises the round, and a part
 * with another round stops counting. The ranking follows players_, so Query can read rows by place
 * instead of sorting. Keep ties the boss and the parts to the world and moves an older single
 * document over.
 */
#include "routes/WorldBossStore.h"

#include "rules/AccountJson.h"
#include "world/GameClock.h"
#include "world/World.h"

#include <algorithm>
#include <limits>
#include <map>
#include <utility>

namespace devserver {

namespace {

constexpr std::int64_t kDay = 86400;

// What other players may see of a player: never wallets, devices or
// sessions.
constexpr std::string_view kPublicFields[] = {"DBID",       "Name",    "GName",    "Level",
                                              "FightValue", "Leader",  "HeadPic",  "HeadFrame"};

// Copies the listed fields that the header has and leaves out the ones it lacks. The account's
// "_id" is not among them; Row adds it as "AID" from the part's key.
boost::json::object PublicSummary(const boost::json::object& inInfo) {
  boost::json::object summary;
  for (std::string_view field : kPublicFields)
    if (const boost::json::value* value = inInfo.if_contains(field)) summary[field] = *value;
  return summary;
}

// As a bound for CountBefore this stands ahead of every part that shares the fields before it,
// whatever its damage or time.
constexpr std::int64_t kLeast = std::numeric_limits<std::int64_t>::min();
// The parts of earlier bosses a change clears away: more than one, so they
// go faster than battles of a new boss can leave them.
constexpr std::size_t kEarlierCleared = 2;

// The one document a world kept the day's boss in, its ranking inside it,
// before each player's part was kept apart.
struct EarlierPlayer {
  std::int64_t damage = 0;
  std::int64_t maxDamage = 0;
  std::int64_t joinCount = 0;
  std::int64_t reached = 0;
  boost::json::object summary;
  boost::json::array team;
};
BOOST_DESCRIBE_STRUCT(EarlierPlayer, (), (damage, maxDamage, joinCount, reached, summary, team))
struct EarlierDay {
  std::int64_t day = 0;
  std::int64_t turn = 0;
  std::int64_t damage = 0;
  bool dead = false;
  std::map<std::string, EarlierPlayer> players;
};
BOOST_DESCRIBE_STRUCT(EarlierDay, (), (day, turn, damage, dead, players))
struct EarlierState {
  EarlierDay boss;
  bool started = false;
  std::int64_t counter = 0;
};
BOOST_DESCRIBE_STRUCT(EarlierState, (), (boss, started, counter))

}  // namespace

WorldBossStore::WorldBossStore(Settings inSettings) : settings_(std::move(inSettings)) {
  // Every part gets a place, even one of an earlier boss or without damage; Query cuts those out
  // by its bounds. The damage is negated because the order is ascending: 600 becomes -600 and
  // comes before -400.
  ranking_ = std::make_shared<KeptOrder<Player, Placing>>([](const std::string&, const Player& inPlayer) {
    return std::optional<Placing>(Placing{inPlayer.round, -inPlayer.damage, inPlayer.reached});
  });
  players_.Follow(ranking_);
}

void WorldBossStore::Keep(World& ioWorld, const std::shared_ptr<WorldBossStore>& inStore) {
  ioWorld.KeepOne("world-boss-day", inStore, inStore->state_);
  ioWorld.Keep("world-boss-players", inStore, inStore->players_);
  // A world of the one document: its day and parts move into theirs once,
  // and it goes.
  auto earlier = std::make_shared<KeptMap<EarlierState>>();
  ioWorld.Keep("world-boss", earlier, *earlier);
  // Empty for a world that never had the document and again after the move, which clears it, so
  // the move is not repeated over newer state.
  if (earlier->empty()) return;
  ioWorld.Run([&] {
    const EarlierState& held = std::as_const(*earlier).begin()->second;
    // The boss and the moved parts all get round 1, so they still belong together. The counter
    // comes along, so totals raised later rank behind equal ones that were moved.
    WorldBossState state;
    state.boss = {held.boss.day, held.boss.turn, 1, held.boss.damage, held.boss.dead};
    state.started = held.started;
    state.counter = held.counter;
    inStore->state_ = std::move(state);
    for (const auto& [id, part] : held.boss.players)
      inStore->players_.insert_or_assign(
          id, Player{1, part.damage, part.maxDamage, part.joinCount, part.reached, part.summary, part.team});
    earlier->clear();
    return true;
  });
}

// The round is read before the boss is overwritten, since it must go on rising: a repeated round
// would bring old parts back into the ranking. Day and turn are taken by value, so callers can
// pass the boss's own fields.
void WorldBossStore::Reset(Boss& ioBoss, std::int64_t inDay, std::int64_t inTurn) {
  const std::int64_t round = ioBoss.round + 1;
  ioBoss = Boss{};
  ioBoss.day = inDay;
  ioBoss.turn = inTurn;
  ioBoss.round = round;
}

WorldBossStore::Boss& WorldBossStore::Today(std::int64_t inNow) {
  Current(inNow);
  return state_.Change().boss;
}

const WorldBossStore::Boss& WorldBossStore::Current(std::int64_t inNow) {
  const std::int64_t day = DayOf(inNow);
  // Any other day starts a new boss, an earlier one too, so a clock set back does not bring the
  // former boss back.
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
  // The remainder of a negative turn is negative in C++, so the count is added and the remainder
  // taken again: turn -1 with 3 scenes gives -1, then 2.
  return settings_.scenes[static_cast<std::size_t>(((inBoss.turn % count) + count) % count)];
}

std::string WorldBossStore::SceneOf(std::int64_t inNow) {
  std::lock_guard lock(mutex_);
  return Scene(Current(inNow));
}

// Needs a boss that Today has returned, whose round is at least 1: a part just inserted has round
// 0, so it is set up the same way as one left from an earlier boss. The summary is refreshed on
// each call.
WorldBossStore::Player& WorldBossStore::PlayerOf(const Boss& inBoss, const boost::json::object& inPlayer) {
  Player& player = players_[Text(inPlayer, "_id")];
  if (player.round != inBoss.round) player = Player{.round = inBoss.round};
  player.summary = PublicSummary(inPlayer);
  return player;
}

void WorldBossStore::ClearEarlier(const Boss& inBoss) {
  // The round sorts first, so parts of the oldest bosses stand at the front; the check spares
  // current parts when fewer old ones are left.
  for (const auto& entry : ranking_->Page(0, kEarlierCleared))
    if (entry.sortKey.round < inBoss.round) players_.erase(entry.key);
}

boost::json::object WorldBossStore::Row(const Boss& inBoss, const std::string& inID, const Player& inPlayer,
                                        std::int64_t inRank) const {
  boost::json::object row = inPlayer.summary;
  row["AID"] = inID;
  row["GuildName"] = Text(inPlayer.summary, "GName");
  // The same form as the "_id" that Query gives the boss, so the two match within one answer.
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
  const KeptMap<Player>& players = players_;
  // The asker's row shows its header as it is now; kept only when it changed.
  if (auto own = players.find(asker); own != players.end() && own->second.round == boss.round)
    if (boost::json::object summary = PublicSummary(inAsker); own->second.summary != summary)
      players_.at(asker).summary = std::move(summary);
  // Only a player who dealt damage to this boss has a place.
  const std::size_t first = ranking_->CountBefore({boss.round, kLeast, kLeast});
  // Parts of this round with negated damage below 0, so a player who joined without counting
  // damage is left out.
  const std::size_t ranked = ranking_->CountBefore({boss.round, 0, kLeast}) - first;
  boost::json::array damages;
  std::int64_t rank = 0;
  for (const auto& entry : ranking_->Page(first, std::min(ranked, settings_.rankCount)))
    damages.push_back(Row(boss, entry.key, players.at(entry.key), ++rank));
  // The asker's row is added only when the page above did not hold it. With 2 rows shown, an asker
  // 3 places after the first gets rank 4.
  if (const auto own = ranking_->PlaceOf(asker); own && own->second.round == boss.round && own->second.negatedDamage < 0 &&
                                                 own->first - first >= settings_.rankCount)
    damages.push_back(Row(boss, asker, players.at(asker), static_cast<std::int64_t>(own->first - first) + 1));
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
  // Checked before anything of the player is written: a battle against another scene leaves no
  // part and no join.
  if (Text(inPlayer, "_id").empty() || inScene != Scene(boss)) return 0;
  // Must run before PlayerOf hands out its reference, as it may erase this very player's part of
  // an earlier boss.
  ClearEarlier(boss);
  Player& player = PlayerOf(boss, inPlayer);
  // A battle that counts 0 against the right scene still raises the join count and can replace the
  // team.
  ++player.joinCount;
  if (!inTeam.empty()) player.team = inTeam;
  // With 900 of 1000 already dealt, a battle of 250 counts 100; a negative one counts 0.
  const std::int64_t counted = boss.dead ? 0 : std::clamp<std::int64_t>(inDamage, 0, settings_.maxHP - boss.damage);
  if (counted <= 0) return 0;
  boss.damage += counted;
  boss.dead = boss.damage >= settings_.maxHP;
  player.damage += counted;
  player.maxDamage = std::max(player.maxDamage, counted);
  // Only reached when the total rose, so a battle that counted nothing does not cost a player the
  // place among equal totals.
  player.reached = ++state_.Change().counter;
  return counted;
}

std::optional<std::int64_t> WorldBossStore::HPLeft(std::int64_t inNow, std::string_view inScene) {
  std::lock_guard lock(mutex_);
  const Boss& boss = Current(inNow);
  if (inScene != Scene(boss)) return std::nullopt;
  // EndToday brings the boss down without filling up the damage, so the flag is asked before the
  // subtraction.
  return boss.dead ? 0 : std::max<std::int64_t>(0, settings_.maxHP - boss.damage);
}

void WorldBossStore::SetPlayerDamage(std::int64_t inNow, const boost::json::object& inPlayer, std::int64_t inDamage) {
  std::lock_guard lock(mutex_);
  Boss& boss = Today(inNow);
  if (Text(inPlayer, "_id").empty()) return;
  ClearEarlier(boss);
  Player& player = PlayerOf(boss, inPlayer);
  // Taken after PlayerOf, which has set a part of an earlier boss back to 0 damage. With 200 dealt
  // by others and a pool of 1000, a wish for 5000 becomes 800 and the boss is down.
  const std::int64_t others = boss.damage - player.damage;
  player.damage = std::clamp<std::int64_t>(inDamage, 0, settings_.maxHP - others);
  player.maxDamage = std::max(player.maxDamage, player.damage);
  player.reached = ++state_.Change().counter;
  boss.damage = others + player.damage;
  boss.dead = boss.damage >= settings_.maxHP;
}

// Takes no lock here: DeleteToday locks mutex_, and a std::mutex cannot be locked twice by one
// thread.
void WorldBossStore::ReBorn(std::int64_t inNow) { DeleteToday(inNow); }

void WorldBossStore::DeleteToday(std::int64_t inNow) {
  std::lock_guard lock(mutex_);
  Boss& boss = Today(inNow);
  Reset(boss, boss.day, boss.turn);
}

void WorldBossStore::EndToday(std::int64_t inNow) {
  std::lock_guard lock(mutex_);
  // The damage and the ranking stay as they are; only further battles count nothing.
  Today(inNow).dead = true;
}

void WorldBossStore::NextBoss(std::int64_t inNow) {
  std::lock_guard lock(mutex_);
  Boss& boss = Today(inNow);
  // The day stays, so the new boss ends with the same day. When the day turns, Current sets the
  // turn from the day's number again.
  Reset(boss, boss.day, boss.turn + 1);
}

}  // namespace devserver
