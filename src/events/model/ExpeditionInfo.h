#pragma once

#include <boost/describe.hpp>

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

class CharacterData;

namespace Expedition {

// Damage percent by hero table id: 0 untouched to DamageBase dead. A hero
// without an entry is untouched.
using HpMap = std::map<std::string, int32_t, std::less<>>;

// The day's progress of the expedition: 15 stages, levels 0 to 14, fought in
// order, the heroes of both sides carrying their damage from stage to stage.
// The server keeps it; the end of an expedition battle writes the new damage
// into it before sending it back.
struct ExpeditionInfo {
  static constexpr std::string_view LevelKey = "Level";
  static constexpr int32_t MaxLevel = 14;
  static constexpr int32_t DamageBase = 100;
  // The opponents' fight-value factor by level. The server applies it.
  static constexpr std::array<float, 15> LevelPercents = {0.70f, 0.75f, 0.80f, 0.85f, 0.90f, 0.95f, 1.00f, 1.00f,
                                                          1.00f, 1.05f, 1.10f, 1.15f, 1.20f, 1.25f, 1.30f};

  // The game day as "2018/3/7".
  std::string Day;
  // The current stage, 0 ... 14; 15 once all are cleared.
  int32_t Level = 0;
  HpMap PlayerHpMap;
  // The current opponent's heroes only.
  HpMap EnemyHpMap;

  // The damage percent of a combatant's present HP, worked in 64 bits.
  static int32_t GetDamageRate(const CharacterData& inCharacter);
  // The HP fraction left, 1 for a hero without an entry.
  static float GetRoleHPRate(const HpMap& inMap, std::string_view inRoleID);
  float GetPlayRoleHPRate(std::string_view inRoleID) const;
  // 0 for a beaten level, 1 for one ahead; the map for the current one.
  float GetEnemyRoleHPRate(std::string_view inRoleID, int32_t inLevel) const;

  // The current level's factor; 1 outside the table.
  float NowLevelFightValuePercent() const;
  // Every hero of the opponent is dead; false before any damage.
  bool IsWin() const;
  // The record belongs to another game day than today's.
  bool NeedReset() const;
  void SetToNextLevel();
  void DayReset(std::string inDay);
};
BOOST_DESCRIBE_STRUCT(ExpeditionInfo, (), (Day, Level, PlayerHpMap, EnemyHpMap))

}  // namespace Expedition

// The end request and the stage code name the record without the namespace.
using Expedition::ExpeditionInfo;
