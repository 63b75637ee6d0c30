#pragma once

#include "foundation/core/StaticDataTable.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <string>

// A row of the gem table "StaticData/Gem", keyed by ID. So far it holds what
// the item table reads of a gem: its colour, which picks the gem's hole
// sprite.
struct GemStaticData : StaticDataTable<GemStaticData, std::string> {
  std::string ID;
  int32_t Color = 0;

  static constexpr auto KeyField = &GemStaticData::ID;
};
BOOST_DESCRIBE_STRUCT(GemStaticData, (), (ID, Color))
