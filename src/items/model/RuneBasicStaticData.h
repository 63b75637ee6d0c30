#pragma once

#include "foundation/core/StaticDataTable.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <memory>
#include <string>

struct RuneData;

// A row of the rune table "StaticData/RuneBasic", keyed by ID: one rune
// kind, its set and the groups its level, main attribute and sub attributes
// come from. An item row of type Rune names its rune by putting this ID in
// its Value column.
//
// Every load rebuilds the table, whatever IsFouce says. InitStaticData runs
// on the table-parse thread, every lookup on the main thread after loading.
struct RuneBasicStaticData : StaticDataTable<RuneBasicStaticData, std::string> {
  std::string ID;
  std::string SetID;
  // The groups of its level rows, main-attribute rows and sub-attribute rows.
  std::string LevelGroup;
  std::string MajorAttrGroup;
  std::string SubAttrGroup;
  // How many sub attributes a fresh rune is rolled with.
  int32_t SubAttrCount = 0;
  // Carried for the designers; a hero's set statuses come from the set row.
  std::string SetStatus_2;
  std::string SetStatus_4;
  // The head picture, under the item icon folder.
  std::string Icon;

  static constexpr auto KeyField = &RuneBasicStaticData::ID;
  static constexpr bool AlwaysReload = true;

  // ID to row, in table order.
  static inline MapType& s_RuneDataMap = s_StaticDataMap;

  // A fresh rune of that ID: its level, main attribute and sub attributes
  // drawn in that order on the shared generator, Exp 0. Null for an ID not
  // in the table. The server rolls the runes players own; this serves
  // previews and tools.
  static std::shared_ptr<RuneData> CreateRuneData(std::string_view inRuneID);

  // The localized name of the first rune item row (item-table order) whose
  // Value is this ID; empty when no item row names the rune.
  std::string RuneName() const;
};
BOOST_DESCRIBE_STRUCT(RuneBasicStaticData, (),
                      (ID, SetID, LevelGroup, MajorAttrGroup, SubAttrGroup, SubAttrCount, SetStatus_2, SetStatus_4,
                       Icon))
