#pragma once

#include "engine/core/Log.h"
#include "foundation/core/DataTable.h"
#include "foundation/core/StaticDataTable.h"

#include <boost/core/type_name.hpp>

#include <exception>
#include <string>
#include <string_view>
#include <vector>

// The loader of the item area's tables that keep several rows per key (a
// drop's lines, a group's outcomes, an item's levels): key -> rows in file
// order, keys in the order first met. With IsFouce false and rows already
// stored, nothing happens (true). Otherwise the map is emptied and refilled;
// a row with an empty key goes under the empty key. False, logged, for a
// text without a header or a failure while reading, the map left empty.
//
// Runs on the table-parse thread; the maps are read on the main thread
// after loading. Rows stay at their addresses until the next load.
template <class Row, class KeyOf>
bool LoadGroupedStaticData(std::string_view inDataText, bool IsFouce,
                           StaticDataMap<std::string, std::vector<Row>>& ioMap, KeyOf inKeyOf) {
  if (!IsFouce && !ioMap.empty()) return true;
  ioMap.clear();
  try {
    std::optional<DataTable> table = DataTable::Parse(inDataText);
    if (!table) {
      engine::Log::Errorf("[{}] InitStaticData failed: empty text, no header", boost::core::type_name<Row>());
      return false;
    }
    for (Row& row : table->template CreateDataObjectByTable<Row>()) {
      const std::string key = inKeyOf(row);
      ioMap.try_emplace(key, {}).first->push_back(std::move(row));
    }
    return true;
  } catch (const std::exception& e) {
    engine::Log::Errorf("[{}] InitStaticData failed: exception: {}", boost::core::type_name<Row>(), e.what());
  }
  ioMap.clear();
  return false;
}
