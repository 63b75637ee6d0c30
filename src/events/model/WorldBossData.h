#pragma once

#include "foundation/core/DateTime.h"
#include "startup/model/AccountData.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct KingRankData;
struct SceneStaticData;

// The day's world boss as the server last sent it. The server owns the
// shared HP pool, the damage accounting and the ranking; the client only
// answers questions about its copy. Every time rule reads the game clock.
struct WorldBossInfo {
  // The default pool when the server sends MaxHP -1.
  static constexpr int64_t sMaxHP = 3000000000;
  static constexpr std::string_view SceneKey = "Scene";
  static constexpr std::string_view IsDeadKey = "IsDead";
  static constexpr std::string_view DamageKey = "Damage";
  static constexpr std::string_view StartTimeKey = "StartTime";
  static constexpr std::string_view EndTimeKey = "EndTime";
  static constexpr std::string_view TimeOutKey = "TimeOut";

  std::string _id;
  // The boss stage's id.
  std::string Scene;
  bool IsDead = false;
  // Everyone's damage so far.
  int64_t Damage = 0;
  // -1: the default pool.
  int64_t MaxHP = -1;
  DateTime EndTime = DateTime(1990, 1, 1);
  DateTime StartTime;

  WorldBossInfo() = default;
  explicit WorldBossInfo(const ::SceneStaticData& inScene);

  int64_t BossMaxHP() const { return MaxHP == -1 ? sMaxHP : MaxHP; }
  // Not clamped: damage past the pool reads negative.
  int64_t NowHP() const { return BossMaxHP() - Damage; }
  // The share of the boss's day left, in whole hours over 24: 23/24 just
  // after midnight, 0 in the day's last hour and at midnight itself.
  float NowLeaveTime() const;
  const ::SceneStaticData* SceneStaticData() const;
  // Alive, or dead while the game clock is still before EndTime.
  bool CheckCanGetJoinReward() const;
};
BOOST_DESCRIBE_STRUCT(WorldBossInfo, (), (_id, Scene, IsDead, Damage, MaxHP, EndTime, StartTime))

// One player's line of the boss's damage ranking.
struct PlayerWorldBossDamage : AccountSubInfo {
  static constexpr std::string_view BossIDKey = "BossID";
  static constexpr std::string_view DamageKey = "Damage";
  static constexpr std::string_view MaxDamageKey = "MaxDamage";
  static constexpr std::string_view IsGotRewardKey = "IsGotReward";
  static constexpr std::string_view RankKey = "Rank";

  bool IsGotReward = false;
  // 1 = most damage.
  int32_t Rank = 0;
  std::string BossID;
  // 64-bit: one player's lawful share of a pool of 3,000,000,000 passes 2^31.
  int64_t Damage = 0;
  int64_t MaxDamage = 0;
  std::string GuildName;
  int32_t JoinCount = 0;
  std::vector<std::string> RoleIDs;
};
BOOST_DESCRIBE_STRUCT(PlayerWorldBossDamage, (AccountSubInfo),
                      (IsGotReward, Rank, BossID, Damage, MaxDamage, GuildName, JoinCount, RoleIDs))

// "WorldBossHandler.QueryWorldBossData": the boss and its damage ranking in
// the server's order.
struct WorldBossData {
  WorldBossInfo Info;
  std::vector<PlayerWorldBossDamage> Damages;

  WorldBossData() = default;
  explicit WorldBossData(WorldBossInfo inInfo) : Info(std::move(inInfo)) {}
  explicit WorldBossData(const ::SceneStaticData& inScene) : Info(inScene) {}

  // The entry of the account, or null.
  const PlayerWorldBossDamage* GetPlayerWorldBossDamage(std::string_view inAID) const;
  // The entry's Rank when it has dealt damage; -1 otherwise.
  int32_t GetRank(std::string_view inAID) const;
  // The player's reward band among the boss stage's reward rows, the row of
  // the largest Rank bound being band 1; 0 without damage or a band.
  int32_t GetPlayerWorldBossLevel(std::string_view inAID) const;
  // One leaderboard row per entry, in list order, the damage as the score
  // (held to the row's 32 bits; the entry keeps the whole damage).
  std::vector<KingRankData> GetRankDatas() const;
};
BOOST_DESCRIBE_STRUCT(WorldBossData, (), (Info, Damages))
