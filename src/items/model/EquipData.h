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
struct LevelEventStaticData;

// The equipment part of an equipment item, as the server sends it: which
// equipment row it is, its level and experience, one gem slot per hole and
// its rolled sub attributes. Every derived value looks its rows up on each
// read, so a table reload never leaves it pointing at freed rows.
//
// The server sends only pieces whose rows exist. A piece that meets a
// missing equipment row, level group or level row anyway logs that once
// (per missing row) and reads as having no rows: its total experience is
// Exp, it has no holes to fill and it gains no level. Main thread only.
struct EquipData {
  // Item table ID of the piece; the key of its class-up row.
  std::string ItemID;
  // The equipment row's ID (the item row's Value).
  std::string EquipID;
  // Experience gathered toward the next level.
  int32_t Exp = 0;
  int32_t Level = 1;
  // One entry per gem hole, in hole order: the socketed gem's item ID, or
  // empty text for an empty hole.
  std::vector<std::string> GemItemIDList;
  // Rolled sub attributes: sub-attribute row ID to value.
  InsertionOrderedMap<float> SubAttrMap;

  // Null when the table has no such row.
  const ::EquipStaticData* EquipStaticData() const;
  // The class-up row of ItemID, or null.
  const ::EquipClassStaticData* EquipClassStaticData() const;
  // The set row of the equipment row's SetID; null without one.
  const ::EquipsetStaticData* EquipsetStaticData() const;
  // The level row of Level in the equipment row's level group; null without one.
  const ::EquipLevelGroupStaticData* EquipLevelGroupStaticData() const;

  // All experience put into the piece: Exp and the CostExp of every level
  // of its group below Level.
  int32_t TotalExp() const;
  // Some gem hole holds a gem.
  bool HasAnyGem() const;
  // The hole colour of every hole whose slot is missing or empty, in hole
  // order.
  std::vector<int32_t> EmptyHoles() const;

  // The main attribute at Level: the first row of the equipment row's major
  // group, at that level in EquipMainAttrRefrence. Empty without those rows.
  ::AttributeStaticData MainAttributeStaticData() const;
  // Each rolled sub attribute's row at the rolled value; rows that are gone
  // are skipped.
  ::AttributeStaticData SubAttributeStaticData() const;
  // Main, sub and the vector of every socketed gem (slots that name no gem
  // add nothing).
  ::AttributeStaticData AttributeStaticData() const;

  // Feeds inTotalExp experience, in place: levels rise while the experience
  // covers each level's CostExp, up to the group's top capped by the account
  // level row (none: no cap). Reaching the cap drops the surplus; a piece
  // already at its cap keeps everything fed. For previews on copies; the
  // server applies the real feed.
  void ProcessAddExp(int32_t inTotalExp, const LevelEventStaticData* inAccountLevel);

  // Forgets which missing rows were reported, so a reloaded table's gaps are
  // reported again. The equipment table calls it whenever it is emptied.
  static void ForgetMissingRowReports();
};
BOOST_DESCRIBE_STRUCT(EquipData, (), (ItemID, EquipID, Exp, Level, GemItemIDList, SubAttrMap))
