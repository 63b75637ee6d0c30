#pragma once

#include "foundation/core/StaticDataTable.h"

#include <boost/describe.hpp>

#include <string>

// A row of the equipment class-up table "StaticData/EquipClass", keyed by the
// piece's item table ID (the first row of an ID stays): the item the piece
// becomes at its next class, the hero a piece is exclusive to and the bonus
// it gives that hero.
struct EquipClassStaticData : StaticDataTable<EquipClassStaticData, std::string> {
  std::string ID;
  // Item table ID of the next class.
  std::string NextItemID;
  // Character ID of the hero the piece is exclusive to; empty for ordinary gear.
  std::string ExclusiveRole;
  // The attribute row added while that hero wears the piece.
  std::string ExclusiveAttr;
  float ExclusiveRate = 1.0f;

  static constexpr auto KeyField = &EquipClassStaticData::ID;
  static constexpr StaticDataDuplicateKey DuplicateKeyRule = StaticDataDuplicateKey::KeepFirst;
};
BOOST_DESCRIBE_STRUCT(EquipClassStaticData, (), (ID, NextItemID, ExclusiveRole, ExclusiveAttr, ExclusiveRate))
