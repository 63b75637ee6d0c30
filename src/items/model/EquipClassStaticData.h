#pragma once

#include "foundation/core/InsertionOrderedMap.h"
#include "foundation/core/StaticDataTable.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// A row of the equipment class-up table "StaticData/EquipClass", one per
// item of a class chain (its top included), keyed by the piece's item table
// ID (the first row of an ID stays): the item the piece becomes at its next
// class and what that costs, and the hero a piece is exclusive to with the
// bonus it gives that hero.
//
// Every load rebuilds the table, whatever IsFouce says. InitStaticData runs
// on the table-parse thread, every lookup on the main thread after loading.
struct EquipClassStaticData : StaticDataTable<EquipClassStaticData, std::string> {
  std::string ID;
  // Item table ID of the next class step; empty at the top of a chain.
  std::string NextItemID;
  // Shared by every step of one chain.
  std::string ClassGroup;
  // Text key of the exclusive-gear line of the equipment info view.
  std::string ExclusiveDescription;
  // Character ID of the hero the piece is exclusive to; empty for ordinary gear.
  std::string ExclusiveRole;
  // The attribute row added while that hero wears the piece, at ExclusiveRate.
  std::string ExclusiveAttr;
  float ExclusiveRate = 1.0f;
  // Money of one class-up.
  int32_t CostMoney = 0;
  std::string material_1;
  std::string material_2;
  std::string material_3;
  std::string material_4;
  std::string material_5;
  int32_t cost_1 = 0;
  int32_t cost_2 = 0;
  int32_t cost_3 = 0;
  int32_t cost_4 = 0;
  int32_t cost_5 = 0;
  // The feature switch that must be on before a piece classes up into this row.
  std::string VersionControl;

  // The materials 1 to 5 in that order, each with a name and a count above
  // 0; a material named twice keeps its first place and its later count.
  // Filled at load.
  InsertionOrderedMap<int32_t> EquipClassMaterialMap;

  static constexpr auto KeyField = &EquipClassStaticData::ID;
  static constexpr StaticDataDuplicateKey DuplicateKeyRule = StaticDataDuplicateKey::KeepFirst;
  static constexpr bool AlwaysReload = true;

  // Hero ID to the rows exclusive to that hero, in table order.
  static inline StaticDataMap<std::string, std::vector<const EquipClassStaticData*>> s_ExclusiveItemMap;

  static void OnStaticDataCleared() { s_ExclusiveItemMap.clear(); }
  static void OnStaticDataAdded(EquipClassStaticData& ioRow);

  // The piece cannot class up any further under the account's feature bits
  // (Base64): no next step, a next step without a row, or one whose switch
  // is off. A next step without a switch is always open.
  bool IsMaxClass(std::string_view inVersionString) const;

  // Every row's second material, the empty ones left out: what the forge's
  // equipment-material tab lists.
  static std::set<std::string> GetAllMaterialItemIDs();

  // Item IDs of the hero's exclusive gear. Not simple: every exclusive row,
  // in table order. Simple: one ID per chain, from each chain top in table
  // order: the top itself for a colour below 0, else the step of the chain
  // whose item row has that colour, else the lowest step; a chain of the top
  // alone gives nothing unless the top has the colour.
  static std::vector<std::string> GetExclusiveItems(std::string_view inRoleID, bool isSimple, int32_t inColor);
};
BOOST_DESCRIBE_STRUCT(EquipClassStaticData, (),
                      (ID, NextItemID, ClassGroup, ExclusiveDescription, ExclusiveRole, ExclusiveAttr, ExclusiveRate,
                       CostMoney, material_1, material_2, material_3, material_4, material_5, cost_1, cost_2, cost_3,
                       cost_4, cost_5, VersionControl))
