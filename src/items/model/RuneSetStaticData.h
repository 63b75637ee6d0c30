#pragma once

#include "foundation/core/StaticDataTable.h"

#include <boost/describe.hpp>

#include <string>

// A row of the rune set table "StaticData/RuneSet", keyed by SetID. So far
// it holds what a hero's battle numbers read: the statuses a hero wearing
// more than 1, 3 and 5 runes of the set gets at battle start.
struct RuneSetStaticData : StaticDataTable<RuneSetStaticData, std::string> {
  std::string SetID;
  std::string SetStatus_2;
  std::string SetStatus_4;
  std::string SetStatus_6;

  static constexpr auto KeyField = &RuneSetStaticData::SetID;
};
BOOST_DESCRIBE_STRUCT(RuneSetStaticData, (), (SetID, SetStatus_2, SetStatus_4, SetStatus_6))
