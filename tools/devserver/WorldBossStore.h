#pragma once

#include <boost/json.hpp>

#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace devserver {

// The world boss as the server keeps it: one boss a game day for every
// account, one shared HP pool that every player's damage drains, and one
// ranking of the players by the damage they dealt. The boss is down once
// the pool is empty, and damage past it counts for no one. A new game day
// brings the next boss of the rotation with a full pool and an empty
// ranking; the day before is forgotten.
//
// Kept apart from the accounts, in plain JSON and maps, under a lock of its
// own: any thread. Times are seconds on the game clock.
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
  struct Player {
    std::int64_t damage = 0;
    std::int64_t maxDamage = 0;
    std::int64_t joinCount = 0;
    // When the total last rose: of two equal totals the earlier ranks first.
    std::int64_t reached = 0;
    // The public part of the player's header, as of its last battle.
    boost::json::object summary;
    boost::json::array team;
  };
  struct Boss {
    std::int64_t day = 0;
    // How many bosses the rotation has gone past: the day's own, or more
    // after a GM's next boss.
    std::int64_t turn = 0;
    std::int64_t damage = 0;
    bool dead = false;
    std::map<std::string, Player, std::less<>> players;
  };

  // The boss of the day of inNow, a new one when the day has turned.
  Boss& Today(std::int64_t inNow);
  void Reset(Boss& ioBoss, std::int64_t inDay, std::int64_t inTurn);
  Player& PlayerOf(Boss& ioBoss, const boost::json::object& inPlayer);
  std::string Scene(const Boss& inBoss) const;
  boost::json::object Row(const Boss& inBoss, const std::string& inID, const Player& inPlayer, std::int64_t inRank) const;

  const Settings settings_;
  std::mutex mutex_;
  Boss boss_;
  bool started_ = false;
  std::int64_t counter_ = 0;
};

}  // namespace devserver
