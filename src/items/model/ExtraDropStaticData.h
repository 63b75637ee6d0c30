#pragma once

#include "foundation/core/InsertionOrderedMap.h"
#include "foundation/core/StaticDataTable.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct ItemStaticData;

// An additional chance attached to a drop id, a row of "StaticData/ExtraDrop"
// (and of its "StaticData_Global/" variant).
//
// Rows are kept per drop id in file order; InitStaticData runs on the
// table-parse thread, every other operation on the main thread after loading.
struct ExtraDropStaticData {
  std::string ID;
  std::string Item = "0";
  int32_t MinCount = 0;
  int32_t MaxCount = 1;
  float Probability = 0.0f;
  // A feature id; when it reads as an integer the row counts only while
  // that bit is set.
  std::string VersionControl;

  static inline StaticDataMap<std::string, std::vector<ExtraDropStaticData>> s_StaticDataMap;

  // With isForce false and rows already stored, nothing happens. Otherwise
  // the table is refilled. False (logged, table left empty) for a text
  // without a header.
  static bool InitStaticData(std::string_view inDataText, bool isForce);
  static void ClearStaticData() { s_StaticDataMap.clear(); }

  // The drop's extra rows; an empty list for a drop that has none.
  static const std::vector<ExtraDropStaticData>& GetExtraDrop(std::string_view inDropID);
  // The drop's extra rows rolled one by one: item id -> amount.
  static InsertionOrderedMap<int32_t> RandExtraDropItem(std::string_view inDropID, std::string_view inVersionString);

  // The item row of Item, or null.
  const ::ItemStaticData* ItemStaticData() const;
};
BOOST_DESCRIBE_STRUCT(ExtraDropStaticData, (), (ID, Item, MinCount, MaxCount, Probability, VersionControl))
