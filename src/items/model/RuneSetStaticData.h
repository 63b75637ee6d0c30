#pragma once

#include "foundation/core/StaticDataTable.h"

#include <boost/describe.hpp>

#include <string>
#include <vector>

// A row of the rune set table "StaticData/RuneSet", keyed by SetID. So far
// it holds what a hero's battle numbers read: the statuses a hero wearing
// more than 1, 3 and 5 runes of the set gets at battle start, and the
// feature switch that lists the set.
struct RuneSetStaticData : StaticDataTable<RuneSetStaticData, std::string> {
  std::string SetID;
  std::string SetStatus_2;
  std::string SetStatus_4;
  std::string SetStatus_6;
  // The feature id that must be active for the set to be listed; empty for
  // always.
  std::string VersionControl;

  static constexpr auto KeyField = &RuneSetStaticData::SetID;

  // Every set ID in table order.
  static std::vector<std::string> GetAllSetIDs() {
    std::vector<std::string> ids;
    for (const auto& entry : s_StaticDataMap) ids.push_back(entry.first);
    return ids;
  }
};
BOOST_DESCRIBE_STRUCT(RuneSetStaticData, (), (SetID, SetStatus_2, SetStatus_4, SetStatus_6, VersionControl))
