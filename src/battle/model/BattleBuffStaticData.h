#pragma once

#include "foundation/core/StaticDataTable.h"

#include <boost/describe/class.hpp>

#include <string>

// A row of "StaticData/BattleBuff": the range one pre-battle buff kind rolls
// in. Keyed by Name ("DEF", "CRT", "StageTime", "ChangeRoleCD"); a later row
// of the same name replaces the earlier one.
struct BattleBuffStaticData : StaticDataTable<BattleBuffStaticData, std::string> {
  std::string Name;
  float Min = 0.0f;
  float Max = 0.0f;

  static constexpr auto KeyField = &BattleBuffStaticData::Name;
};
BOOST_DESCRIBE_STRUCT(BattleBuffStaticData, (), (Name, Min, Max))
