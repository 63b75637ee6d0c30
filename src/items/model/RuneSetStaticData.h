#pragma once

#include "foundation/core/StaticDataTable.h"

#include <boost/describe.hpp>

#include <string>
#include <string_view>
#include <vector>

// A row of the rune set table "StaticData/RuneSet", keyed by SetID: the
// statuses a hero wearing more than 1, 3 and 5 runes of the set gets at
// battle start, the set's icon and texts, and the feature switch that lists
// the set.
//
// Every load rebuilds the table, whatever IsFouce says. InitStaticData runs
// on the table-parse thread, every lookup on the main thread after loading.
struct RuneSetStaticData : StaticDataTable<RuneSetStaticData, std::string> {
  static constexpr std::string_view IconPath = "Icon/Item/";

  std::string SetID;
  std::string SetStatus_2;
  std::string SetStatus_4;
  std::string SetStatus_6;
  std::string Icon;
  // Localization keys of the set's name, its description and its 2- and
  // 4-piece bonus texts.
  std::string Info;
  std::string description;
  std::string SetInfo_2;
  std::string SetInfo_4;
  // The feature id that must be active for the set to be listed; empty for
  // always.
  std::string VersionControl;

  static constexpr auto KeyField = &RuneSetStaticData::SetID;
  static constexpr bool AlwaysReload = true;

  // SetID to row, in order of first appearance.
  static inline MapType& s_DataMap = s_StaticDataMap;

  // Every set ID in table order.
  static std::vector<std::string> GetAllSetIDs() {
    std::vector<std::string> ids;
    for (const auto& entry : s_DataMap) ids.push_back(entry.first);
    return ids;
  }

  std::string IconFullName() const { return std::string(IconPath) + Icon; }
  // The localized name and description (the key itself when it has no text).
  std::string SetName() const;
  std::string SetInfo() const;
};
BOOST_DESCRIBE_STRUCT(RuneSetStaticData, (),
                      (SetID, SetStatus_2, SetStatus_4, SetStatus_6, Icon, Info, description, SetInfo_2, SetInfo_4,
                       VersionControl))
