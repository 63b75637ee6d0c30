#pragma once

#include "foundation/core/InsertionOrderedMap.h"
#include "foundation/core/StaticDataTable.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

struct ItemStaticData;

// One outcome of a group roulette, a row of "StaticData/DropGroup" (and of
// its "StaticData_Global/" variant). An ITEM that is not in the item table
// (such as "0") is an outcome of nothing.
//
// Rows are kept per group in file order; InitStaticData runs on the
// table-parse thread, every other operation on the main thread after loading.
struct DropGroupStaticData {
  using IgnoreSet = std::set<std::string, std::less<>>;

  std::string ITEM = "0";
  std::string GROUP = "0";
  int32_t MINCOUNT = 0;
  int32_t MAXCOUNT = 1;
  float PROBABILITY = 0.0f;

  static inline StaticDataMap<std::string, std::vector<DropGroupStaticData>> s_StaticDataMap;

  // With IsFouce false and rows already stored, nothing happens. Otherwise
  // the table is refilled. False (logged, table left empty) for a text
  // without a header.
  static bool InitStaticData(std::string_view inDataText, bool IsFouce);
  static void ClearStaticData() { s_StaticDataMap.clear(); }

  // The group's rows; an empty list for a group that has none.
  static const std::vector<DropGroupStaticData>& GetStaticData(std::string_view inID);
  // The group's rows cut into runs of equal GROUP; none for a group that has none.
  static std::optional<std::vector<std::vector<const DropGroupStaticData*>>> GetStaticListByGroup(
      std::string_view inID);
  // One roulette pick per group id of the '-' list: item id -> amount.
  // Inactive items and ignored ones take no part; missing ones stand for
  // the chance of nothing.
  static InsertionOrderedMap<int32_t> RandDropData(std::string_view inDropIDs, std::string_view inVersionInfo,
                                                   const IgnoreSet* inIgnoreSet);

  // The item row of ITEM, or null.
  const ::ItemStaticData* ItemStaticData() const;
};
BOOST_DESCRIBE_STRUCT(DropGroupStaticData, (), (ITEM, GROUP, MINCOUNT, MAXCOUNT, PROBABILITY))
