#pragma once

#include "foundation/core/StaticDataTable.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct AttributeStaticData;

// A per-level row of an item: the attribute row of that level and what the
// next level costs. The table registry lists no path for it, so in the
// running client the table stays empty and every lookup answers none; the
// item levels are written for that empty table.
//
// Rows are kept per item in file order; the attribute row is looked up on
// first use, on the main thread.
struct ItemReferenceStaticData {
  std::string ItemID;
  std::string AttributeID;
  int32_t Level = 1;
  int32_t EvolutionCostMoney = 0;
  int32_t MaterialCost = 0;

  static inline StaticDataMap<std::string, std::vector<ItemReferenceStaticData>> s_StaticDataMap;

  // With IsFouce false and rows already stored, nothing happens. Otherwise
  // the table is refilled; rows without an item go under the empty id.
  static bool InitStaticData(std::string_view inDataText, bool IsFouce);
  static void ClearStaticData() { s_StaticDataMap.clear(); }

  // The first row of the item at that level, or null.
  static const ItemReferenceStaticData* GetStaticData(std::string_view inItemID, int32_t inLevel);
  // The attribute row of that row, or null.
  static const ::AttributeStaticData* GetAttributeData(std::string_view inItemID, int32_t inLevel);

  // The attribute row of AttributeID, or null; looked up once and kept.
  const ::AttributeStaticData* AttributeStaticData() const;
  // No row of the item lies above this one (or above inCheckLevel).
  bool IsMaxLevel() const { return IsMaxLevel(Level); }
  bool IsMaxLevel(int32_t inCheckLevel) const;

 private:
  mutable std::optional<const ::AttributeStaticData*> _AttributeStaticData;
};
BOOST_DESCRIBE_STRUCT(ItemReferenceStaticData, (), (ItemID, AttributeID, Level, EvolutionCostMoney, MaterialCost))
