#pragma once

#include "foundation/core/DateTime.h"
#include "startup/model/AccountSubInfo.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct ActivityStaticData;
struct SceneStaticData;

namespace Guild {
struct GuildData;
}

namespace Guild::GuildBoss {

// One guild's side of this week's guild boss match, as the server sends it.
// The server decides every number; the rules below only read them.
struct GuildBossInfo {
  static constexpr std::string_view GuildIDKey = "Guild";
  static constexpr std::string_view SceneKey = "Scene";
  static constexpr std::string_view DamageKey = "Damage";
  static constexpr std::string_view GuildNameKey = "GuildName";
  static constexpr std::string_view IconKey = "Icon";
  static constexpr std::string_view LeaderKey = "Leader";
  static constexpr std::string_view WeekKey = "Week";
  static constexpr std::string_view NowScoreKey = "NowScore";
  static constexpr std::string_view EnemyKey = "Enemy";
  static constexpr std::string_view EndTimeKey = "EndTime";
  static constexpr std::string_view IsOpenKey = "IsOpen";
  static constexpr std::string_view IsCanGetRewardKey = "IsCanGetReward";
  static constexpr std::string_view FastestSecondKey = "FastestSecond";
  // The boss HP taken when the boss's stats are missing.
  static constexpr int64_t sMaxHP = 999999999;

  std::string _id;
  std::string Guild;
  std::string GuildName;
  std::string Leader;
  // The guild emblem text.
  std::string Icon;
  // The stage of the boss the guild fights now.
  std::string Scene;
  int64_t Damage = 0;
  std::string Enemy;
  int32_t Week = -1;
  int64_t NowScore = 0;
  DateTime StartTime = DateTime(1990, 1, 1);
  bool IsOpen = false;
  bool IsCanGetReward = false;
  DateTime EndTime = DateTime(1990, 1, 1);
  // Above 0 once the boss has been cleared.
  int32_t FastestSecond = -1;

  GuildBossInfo() = default;
  explicit GuildBossInfo(const ::SceneStaticData& inScene);

  const ::SceneStaticData* SceneStaticData() const;
  // The MAX_HP of the stage boss's attribute row; sMaxHP without the stage or
  // the boss character.
  int64_t BossMaxHP() const;
  // Not clamped: 0 or below once the boss has fallen.
  int64_t NowHP() const { return BossMaxHP() - Damage; }
  bool NeedReset() const;
  bool IsPassed() const { return FastestSecond > 0; }
  // No other side is a win; equal scores are a win for neither side.
  bool IsWin(const GuildBossInfo* inOther) const;
  // The HP of every boss of the chain before this side's stage, plus the
  // damage on the current one. A stage outside the chain counts all of it.
  int64_t GetNowScore(std::string_view inVersionInfo) const;
  int64_t GetAllBossHP(std::string_view inVersionInfo) const;
  // The stage after this side's stage; null after the last; the first stage
  // when this side's stage is not in the chain.
  const ::SceneStaticData* GetNextLevelSceneStaticData(std::string_view inVersionInfo) const;
  void SetGuildInfo(const Guild::GuildData& inGuild);
  bool CanPlay(const ::ActivityStaticData& inActivity) const;
  // The row must be this side's own stage row object.
  bool CanPlay(const ::SceneStaticData& inScene) const;
  bool CheckCanGetJoinReward() const { return true; }

 private:
  // The boss stages of the activity that owns this side's stage, in chain
  // order.
  std::vector<::SceneStaticData*> Chain(std::string_view inVersionInfo) const;
};
BOOST_DESCRIBE_STRUCT(GuildBossInfo, (), (_id, Guild, GuildName, Leader, Icon, Scene, Damage, Enemy, Week, NowScore,
                                          StartTime, IsOpen, IsCanGetReward, EndTime, FastestSecond))

// One member's damage record on the week's bosses.
struct PlayerGuildBossDamage : AccountSubInfo {
  static constexpr std::string_view GBossIDKey = "GBossID";
  static constexpr std::string_view GuildIDKey = "Guild";
  static constexpr std::string_view MaxDamageKey = "MaxDamage";
  static constexpr std::string_view IsGotRewardKey = "IsGotReward";
  static constexpr std::string_view WeekKey = "Week";

  std::string GBossID;
  int64_t Damage = 0;
  // The best single battle on that boss.
  int64_t MaxDamage = 0;
  // Over every boss of the week: the ranking value.
  int64_t AllDamage = 0;
  int32_t Week = 0;
  std::string _id;
  bool IsGotReward = false;

  // A new boss starts from no damage; the week's total stays.
  void ChangeBoss(std::string_view inSceneID);
};
BOOST_DESCRIBE_STRUCT(PlayerGuildBossDamage, (AccountSubInfo),
                      (GBossID, Damage, MaxDamage, AllDamage, Week, _id, IsGotReward))

// This week's match of the account's guild.
struct GuildBossData {
  // None when the guild has no opponent.
  std::optional<GuildBossInfo> Enemy;
  GuildBossInfo Info;
  // The own guild's members, in the server's order.
  std::vector<PlayerGuildBossDamage> Damages;
  std::vector<PlayerGuildBossDamage> EnemyDamages;

  GuildBossData() = default;
  explicit GuildBossData(GuildBossInfo inInfo) : Info(std::move(inInfo)) {}
  explicit GuildBossData(const ::SceneStaticData& inScene) : Info(inScene) {}

  // The 1-based place of the account in Damages as sent; -1 without one.
  int32_t GetRank(std::string_view inAID) const;
};
BOOST_DESCRIBE_STRUCT(GuildBossData, (), (Enemy, Info, Damages, EnemyDamages))

// The guild boss match of the account's guild; empty until the first reply.
struct GuildBossContainer {
  std::optional<GuildBossData> Data;

  // Data when the own side fights that stage, else null.
  const GuildBossData* GetBossData(const ::SceneStaticData& inScene) const;
  bool ContainScene(const ::SceneStaticData& inScene) const;
  bool IsSceneStarted(const ::SceneStaticData& inScene) const;
  bool IsActivitySceneOpen(const ::ActivityStaticData& inActivity) const;
  // A side of the own stage replaces the own side and empties the member
  // records; any other is ignored.
  void OnGuildBossInfoUpdate(const GuildBossInfo& inInfo);
};
BOOST_DESCRIBE_STRUCT(GuildBossContainer, (), (Data))

}  // namespace Guild::GuildBoss
