#pragma once

#include "world/World.h"

#include <boost/describe.hpp>
#include <boost/json.hpp>

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace devserver {

class World;

// One player's part of a boss, one kept document each.
struct WorldBossPlayer {
  // The boss the part was dealt on (WorldBossDay::round): a part of an
  // earlier boss counts for nothing, and goes the next time the player
  // fights or a battle clears it away.
  std::int64_t round = 0;
  std::int64_t damage = 0;
  std::int64_t maxDamage = 0;
  std::int64_t joinCount = 0;
  // When the total last rose: of two equal totals the earlier ranks first.
  std::int64_t reached = 0;
  // The public part of the player's header, as of its last battle.
  boost::json::object summary;
  boost::json::array team;
};
BOOST_DESCRIBE_STRUCT(WorldBossPlayer, (), (round, damage, maxDamage, joinCount, reached, summary, team))

// The day's boss.
struct WorldBossDay {
  std::int64_t day = 0;
  // How many bosses the rotation has gone past: the day's own, or more
  // after a GM's next boss.
  std::int64_t turn = 0;
  // Counts every boss born (a new day's, a GM's), so the players' parts
  // know theirs.
  std::int64_t round = 0;
  std::int64_t damage = 0;
  bool dead = false;
};
BOOST_DESCRIBE_STRUCT(WorldBossDay, (), (day, turn, round, damage, dead))

// What the store keeps in the world beside the players' parts, so a
// restart finds the day's pool and ranking as they were.
struct WorldBossState {
  WorldBossDay boss;
  bool started = false;
  std::int64_t counter = 0;
};
BOOST_DESCRIBE_STRUCT(WorldBossState, (), (boss, started, counter))

// The world boss as the server keeps it: one boss a game day for every
// account, one shared HP pool that every player's damage drains, and one
// ranking of the players by the damage they dealt. The boss is down once
// the pool is empty, and damage past it counts for no one. A new game day
// brings the next boss of the rotation with a full pool and an empty
// ranking; the day before is forgotten.
//
// Kept apart from the accounts, under a lock of its own: any thread. Kept in
// the world (Keep) its state is touched only by the routes' units of work:
// the boss is one document and each player's part another, so a battle
// writes the boss and the one player, and the ranking is kept in order as
// the parts change, so a query reads its page and the asker's place.
// Times are seconds on the game clock.
class WorldBossStore {
 public:
  struct Settings {
    // The world boss stages, one a day in turn; none: no world boss.
    std::vector<std::string> scenes;
    std::int64_t maxHP = 3000000000;
    // The ranking's rows in an answer; the asker's own row comes on top.
    std::size_t rankCount = 50;
  };

  explicit WorldBossStore(Settings inSettings);

  // Keeps the day's boss and ranking in the world, which loads them back
  // now when it holds them.
  static void Keep(World& ioWorld, const std::shared_ptr<WorldBossStore>& inStore);

  bool HasBoss() const { return !settings_.scenes.empty(); }
  // The day's boss at that time: its stage id, empty without one.
  std::string SceneOf(std::int64_t inNow);

  // "WorldBossHandler.QueryWorldBossData" for the account whose header
  // ("Info") is given: {"Info": the boss, "Damages": the ranking}. The
  // asker's row shows its header as it is now.
  boost::json::object Query(std::int64_t inNow, const boost::json::object& inAsker);
  // One battle of the account against the boss of inScene: what of inDamage
  // the pool still held, which is what the player and the pool are counted.
  // A battle against another day's boss, or a boss already down, counts 0.
  // inTeam: the battle's heroes, shown with the player's row.
  std::int64_t AddDamage(std::int64_t inNow, const boost::json::object& inPlayer, std::string_view inScene,
                         std::int64_t inDamage, const boost::json::array& inTeam = {});

  // The HP the pool still holds for a battle against the boss of inScene:
  // 0 once the boss is down, none when inScene is not the day's boss.
  std::optional<std::int64_t> HPLeft(std::int64_t inNow, std::string_view inScene);

  // The GM routes: the account's total set (the pool follows, up to its
  // size); the day's boss born again, with a full pool and an empty ranking
  // (both the same); the boss brought down; the next boss of the rotation
  // now.
  void SetPlayerDamage(std::int64_t inNow, const boost::json::object& inPlayer, std::int64_t inDamage);
  void DeleteToday(std::int64_t inNow);
  void EndToday(std::int64_t inNow);
  void ReBorn(std::int64_t inNow);
  void NextBoss(std::int64_t inNow);

 private:
  using Player = WorldBossPlayer;
  using Boss = WorldBossDay;
  // A part's place: by its boss, then the most damage first, then the
  // earlier total first.
  struct Placing {
    std::int64_t round = 0;
    std::int64_t negatedDamage = 0;
    std::int64_t reached = 0;
    auto operator<=>(const Placing&) const = default;
  };

  // The boss of the day of inNow, a new one when the day has turned: to
  // change (Today) or to read (Current, which changes the state only when
  // the day turns).
  Boss& Today(std::int64_t inNow);
  const Boss& Current(std::int64_t inNow);
  void Reset(Boss& ioBoss, std::int64_t inDay, std::int64_t inTurn);
  Player& PlayerOf(const Boss& inBoss, const boost::json::object& inPlayer);
  // Clears away up to a few parts of earlier bosses, so they never pile up.
  void ClearEarlier(const Boss& inBoss);
  std::string Scene(const Boss& inBoss) const;
  boost::json::object Row(const Boss& inBoss, const std::string& inID, const Player& inPlayer, std::int64_t inRank) const;

  const Settings settings_;
  std::mutex mutex_;
  Kept<WorldBossState> state_;
  KeptMap<Player> players_;
  std::shared_ptr<KeptOrder<Player, Placing>> ranking_;
};

}  // namespace devserver
