#pragma once

#include "foundation/core/StaticDataTable.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A row of "StaticData/StorePriceRefrence": the price of one purchase number
// of a price group. Rows are grouped by ID, each group in table order; rows
// without an ID are skipped.
//
// Filled on the table-parse thread; read on the main thread after the load.
struct StorePriceRefrenceStaticData {
  std::string ID;
  // The purchase number the row prices (1 for the first).
  int32_t Count = 0;
  int32_t Price = 0;

  static inline StaticDataMap<std::string, std::vector<StorePriceRefrenceStaticData>> s_StaticDataMap;

  // With IsFouce false and rows already stored, nothing happens (true).
  // Otherwise the groups are refilled; false (logged, left empty) for a text
  // without a header.
  static bool InitStaticData(std::string_view inDataText, bool IsFouce);
  static void ClearStaticData() { s_StaticDataMap.clear(); }

  // The group's rows; null for an unknown group.
  static const std::vector<StorePriceRefrenceStaticData>* GetStaticDataList(std::string_view inID);
  // The group's row of that purchase number, else its last row; null for an
  // unknown or empty group.
  static const StorePriceRefrenceStaticData* GetStaticData(std::string_view inID, int32_t inCount);
};
BOOST_DESCRIBE_STRUCT(StorePriceRefrenceStaticData, (), (ID, Count, Price))
