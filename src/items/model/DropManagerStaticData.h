#pragma once

#include "foundation/core/InsertionOrderedMap.h"
#include "foundation/core/StaticDataTable.h"
#include "store/model/NewStoreDropInfo.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The settings of one drop id, a row of "StaticData/DropManager" (and of its
// "StaticData_Global/" variant); a drop id without a row uses the defaults.
// A later row of an id replaces the earlier one.
//
// InitStaticData runs on the table-parse thread, every other operation on
// the main thread after loading.
struct DropManagerStaticData : StaticDataTable<DropManagerStaticData, std::string> {
  std::string ID;
  // Tag expression: previews also show the drop's own items that match it.
  std::string ShowItemsByDropTag;
  // Tag expression: previews also show every active item that matches it.
  std::string ShowItemsByItemTag;
  // Drop-rate list by item ids: "[rate%id-id][rate%id]...".
  std::string DescKey;
  // The same by tag expressions; read only when DescKey is empty.
  std::string DescTagKey;
  // Above 0: the roll makes this many weighted picks among the drop's rows.
  int32_t MainDropMax = 0;
  // Amounts of one item summed into one entry; off only for a text such as
  // "false" (a "0" cell keeps the default).
  bool IsMergeShow = true;

  static constexpr auto KeyField = &DropManagerStaticData::ID;
  static constexpr bool AllowsEmptyKey = true;

  // What the drops can give, for previews: item id -> amount. Only "Item"
  // lines give amounts; the show settings add their items at 1.
  static InsertionOrderedMap<int32_t> GetShowItemDrops(std::string_view inIDs, std::string_view inVersionInfo);
  // This row's drop-rate list.
  std::vector<NewStoreDropInfo> UIShowDropRateList(std::string_view inVersionInfo) const;
};
BOOST_DESCRIBE_STRUCT(DropManagerStaticData, (),
                      (ID, ShowItemsByDropTag, ShowItemsByItemTag, DescKey, DescTagKey, MainDropMax, IsMergeShow))
