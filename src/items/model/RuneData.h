#pragma once

#include "foundation/core/InsertionOrderedMap.h"
#include "hero/model/AttributeStaticData.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <string>

struct RuneBasicStaticData;
struct RuneLevelGroupStaticData;

// The rune part of a rune item, as the server sends it. Its rows are looked
// up on each read, so a table reload never leaves it pointing at freed rows.
struct RuneData {
  // The rune row's ID; empty for an empty rune.
  std::string RuneID;
  int32_t Level = 0;
  // The main-attribute choice.
  std::string MainAttrID;
  // Sub-attribute row ID to rolled value, in the order received.
  InsertionOrderedMap<float> SubAttrMap;
  int32_t Exp = 0;

  bool IsEmpty() const { return RuneID.empty(); }

  // The rune row, or null.
  const RuneBasicStaticData* RuneStaticData() const;
  // The level row of Level in the rune's level group; null for an empty
  // rune or a missing row.
  const RuneLevelGroupStaticData* RuneNowLevelStaticData() const;
  // Exp plus the experience of every earlier level of the level group.
  int32_t TotalExp() const;

  // The rune's attribute vector, built anew on each call. The rune tables it
  // reads arrive with the runes; until then every rune gives an empty vector.
  ::AttributeStaticData AttributeData() const { return {}; }
};
BOOST_DESCRIBE_STRUCT(RuneData, (), (RuneID, Level, MainAttrID, SubAttrMap, Exp))
