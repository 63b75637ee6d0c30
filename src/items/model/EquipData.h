#pragma once

#include "foundation/core/InsertionOrderedMap.h"
#include "hero/model/AttributeStaticData.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <string>
#include <vector>

struct EquipClassStaticData;
struct EquipLevelGroupStaticData;
struct EquipStaticData;
struct EquipsetStaticData;

// The equipment part of an equipment item, as the server sends it. Its rows
// are looked up on each read, so a table reload never leaves it pointing at
// freed rows.
struct EquipData {
  // Item table ID of the piece; the key of its class-up row.
  std::string ItemID;
  // The equipment row's ID.
  std::string EquipID;
  int32_t Exp = 0;
  int32_t Level = 1;
  // One entry per gem hole; empty text for an empty hole.
  std::vector<std::string> GemItemIDList;
  // Rolled sub attributes: sub-attribute row ID to value.
  InsertionOrderedMap<float> SubAttrMap;

  // Null when the table has no such row.
  const ::EquipStaticData* EquipStaticData() const;
  const ::EquipClassStaticData* EquipClassStaticData() const;
  // The set row of the equipment row's SetID; null without one.
  const ::EquipsetStaticData* EquipsetStaticData() const;
  // The level row of Level in the equipment row's level group; null without one.
  const ::EquipLevelGroupStaticData* EquipLevelGroupStaticData() const;

  // Exp plus the experience of every earlier level of the level group.
  int32_t TotalExp() const;
  // Some gem hole holds a gem.
  bool HasAnyGem() const;

  // Each rolled sub attribute's row at the rolled value; rows that are gone
  // are skipped.
  ::AttributeStaticData SubAttributeStaticData() const;
  // The piece's attribute totals. So far its sub attributes: the main
  // attribute and the socketed gems join with the equipment tables that give
  // them.
  ::AttributeStaticData AttributeStaticData() const;
};
BOOST_DESCRIBE_STRUCT(EquipData, (), (ItemID, EquipID, Exp, Level, GemItemIDList, SubAttrMap))
