#pragma once

#include "foundation/core/StaticDataTable.h"

#include <boost/describe/class.hpp>

#include <cstdint>

// The fight-value standard per level, table "StaticData/STANDARD".
struct StandardStaticData : StaticDataTable<StandardStaticData, int32_t> {
  int32_t Level = 0;
  float Points = 0.0f;

  static constexpr auto KeyField = &StandardStaticData::Level;

  // Points of the row of that level; 0 when there is none.
  static float GetFightValueByLV(int32_t inLV);
};
BOOST_DESCRIBE_STRUCT(StandardStaticData, (), (Level, Points))
