#pragma once

#include "engine/core/Log.h"
#include "foundation/core/DataTable.h"
#include "foundation/core/StaticDataTable.h"

#include <boost/core/type_name.hpp>

#include <deque>
#include <exception>
#include <string>
#include <string_view>

// The loader of the tables that keep every row in table order beside their
// id map (portraits, frames): the list owns the rows, file order, repeated
// ids included; the map points each id at its last row. With IsFouce false
// and rows already stored, nothing happens (true). Otherwise both are
// emptied and refilled, inOnRow seeing each stored row in file order.
// False, logged, for a text without a header or a failure while reading,
// both left empty.
//
// Runs on the table-parse thread; the containers are read on the main
// thread after loading. Rows stay at their addresses until the next load.
template <class Row, class OnRow>
bool LoadListedStaticData(std::string_view inDataText, bool IsFouce, std::deque<Row>& ioList,
                          StaticDataMap<std::string, const Row*>& ioMap, OnRow inOnRow) {
  if (!IsFouce && !ioMap.empty()) return true;
  ioMap.clear();
  ioList.clear();
  try {
    std::optional<DataTable> table = DataTable::Parse(inDataText);
    if (!table) {
      engine::Log::Errorf("[{}] InitStaticData failed: empty text, no header", boost::core::type_name<Row>());
      return false;
    }
    for (Row& row : table->template CreateDataObjectByTable<Row>()) {
      const Row& stored = ioList.emplace_back(std::move(row));
      inOnRow(stored);
      ioMap.insert_or_assign(stored.ID, &stored);
    }
    return true;
  } catch (const std::exception& e) {
    engine::Log::Errorf("[{}] InitStaticData failed: exception: {}", boost::core::type_name<Row>(), e.what());
  }
  ioMap.clear();
  ioList.clear();
  return false;
}
