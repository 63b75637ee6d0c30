#pragma once

#include "foundation/core/StaticDataTable.h"

#include <boost/describe.hpp>

#include <cstdint>

// A pet affection level: LoveValue is the total affection at which the level
// is left. The table comes with the pets' own screens; until its rows are
// loaded every look-up answers none.
struct PetLoveLevelStaticData : StaticDataTable<PetLoveLevelStaticData, int32_t> {
  int32_t Level = 0;
  int32_t LoveValue = 0;

  static constexpr auto KeyField = &PetLoveLevelStaticData::Level;
};
BOOST_DESCRIBE_STRUCT(PetLoveLevelStaticData, (), (Level, LoveValue))
