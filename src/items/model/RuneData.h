#pragma once

#include "foundation/core/InsertionOrderedMap.h"
#include "hero/model/AttributeStaticData.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <string>

struct RuneBasicStaticData;
struct RuneLevelGroupStaticData;

// The rune part of a rune item, under the item's "RuneData", as the server
// sends it. Its rows are looked up on each read, so a table reload never
// leaves it pointing at freed rows. The server owns the record; the client
// changes one only on a deep copy made for a preview.
struct RuneData {
  // Every this many levels a rune opens a sub-attribute step.
  static constexpr int32_t OpenSubAttributeLevelStep = 3;

  // The rune row's ID; empty for an empty rune.
  std::string RuneID;
  int32_t Level = 0;
  // The main-attribute choice (a RuneMajorAttrGroup row).
  std::string MainAttrID;
  // Sub-attribute row ID to rolled value, in the order received.
  InsertionOrderedMap<float> SubAttrMap;
  // Experience gathered within the current level.
  int32_t Exp = 0;

  bool IsEmpty() const { return RuneID.empty(); }

  // The rune row, or null.
  const RuneBasicStaticData* RuneStaticData() const;
  // The level row of Level in the rune's level group; null for an empty
  // rune, a rune without a row or a level its group lacks.
  const RuneLevelGroupStaticData* RuneNowLevelStaticData() const;
  // Exp plus the CostExp of every row of the level group before the first
  // row of the rune's level; Exp alone for a rune without its level row.
  int32_t TotalExp() const;

  // The rune's attribute vector, built anew on each call: the main
  // attribute at the rune's level, then each sub attribute at its value.
  // Empty for an empty rune or a main attribute not in the table.
  ::AttributeStaticData AttributeData() const;

  // Feeds the experience: levels the rune up through its level group while
  // Exp covers each level's CostExp, keeping the rest towards the next level
  // (none once the last level is reached). Returns how many of the levels
  // reached are multiples of OpenSubAttributeLevelStep. A rune without its
  // level row only gathers the experience and returns 0.
  int32_t ProcessAddExp(int32_t inTotalExp);
};
BOOST_DESCRIBE_STRUCT(RuneData, (), (RuneID, Level, MainAttrID, SubAttrMap, Exp))
