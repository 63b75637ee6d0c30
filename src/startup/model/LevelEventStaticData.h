#pragma once

#include "foundation/core/StaticDataTable.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A row of the account level table "StaticData/LevelEvent" (the Global
// edition reads "StaticData_Global/LevelEvent"): what one account level
// needs and grants, and the caps it sets for heroes, equipment and pets.
// Keyed by Level; a later row of the same level replaces the earlier one.
//
// A level whose VersionControl lists feature switches is reachable only while
// all of them are on in the account's switch text, so the highest reachable
// level follows the server.
//
// Rows are shared and read-only; the split switch list is cached on first use,
// on the main thread. InitStaticData runs on the table-parse thread.
struct LevelEventStaticData : StaticDataTable<LevelEventStaticData, int32_t> {
  // The walk for the highest level never goes past this one.
  static constexpr int32_t MaxWalkLevel = 9999;

  int32_t Level = 0;
  // Experience to rise from the level below to this one.
  int32_t NeedExp = 0;
  int32_t RoleLvRestric = 0;
  int32_t EuipLvRestrict = 0;
  int32_t PetLvRestrict = 0;
  // Pet dispatch quests offered beyond the game-wide number.
  int32_t PetMissionCount = 0;
  // The account level's share of the energy cap.
  int32_t EnergyLimit = 0;
  // Energy granted on reaching this level.
  int32_t EnergyGive = 0;
  // Switch ids joined by '-'.
  std::string VersionControl;

  static constexpr auto KeyField = &LevelEventStaticData::Level;

  static const LevelEventStaticData* GetStaticData(int32_t inLevel) {
    return StaticDataTable::GetStaticData(inLevel);
  }
  static const LevelEventStaticData* GetLastStaticData(int32_t inLevel);
  // The row of inLevel + 1 while its switches are on; else null.
  static const LevelEventStaticData* GetNextStaticData(int32_t inLevel, std::string_view inVersionString);
  // The highest row reachable by walking up from level 1; inLevel is not used.
  static const LevelEventStaticData* GetMaxStaticData(int32_t inLevel, std::string_view inVersionString);

  const std::vector<std::string>& VersionControlList() const;
  // Every switch of VersionControl that reads as a number is on; entries that
  // are not numbers are skipped.
  bool CheckVersion(std::string_view inVersionString) const;

 private:
  mutable std::optional<std::vector<std::string>> m_VersionControlList;
};
BOOST_DESCRIBE_STRUCT(LevelEventStaticData, (),
                      (Level, NeedExp, RoleLvRestric, EuipLvRestrict, PetLvRestrict, PetMissionCount, EnergyLimit,
                       EnergyGive, VersionControl))
