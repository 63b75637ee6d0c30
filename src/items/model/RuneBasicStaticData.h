#pragma once

#include "foundation/core/StaticDataTable.h"

#include <boost/describe.hpp>

#include <string>

// A row of the rune table "StaticData/RuneBasic", keyed by ID. So far it
// holds what the rune records read: the rune's set, its picture under the
// item icon folder and its level group.
struct RuneBasicStaticData : StaticDataTable<RuneBasicStaticData, std::string> {
  std::string ID;
  std::string SetID;
  std::string Icon;
  // The group of its level rows (RuneLevelGroupStaticData).
  std::string LevelGroup;

  static constexpr auto KeyField = &RuneBasicStaticData::ID;
};
BOOST_DESCRIBE_STRUCT(RuneBasicStaticData, (), (ID, SetID, Icon, LevelGroup))
