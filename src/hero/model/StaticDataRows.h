#pragma once

#include "engine/core/Log.h"
#include "foundation/core/DataTable.h"

#include <boost/core/type_name.hpp>

#include <optional>
#include <string_view>
#include <vector>

// The hero tables whose containers are grouped (rows per group, per hero)
// fill them by hand from these rows. Logs like the single-key tables do.
template <class Row>
std::optional<std::vector<Row>> ParseStaticDataRows(std::string_view inDataText) {
  std::optional<DataTable> table = DataTable::Parse(inDataText);
  if (!table) {
    engine::Log::Errorf("[{}] InitStaticData failed: empty text, no header", boost::core::type_name<Row>());
    return std::nullopt;
  }
  return table->template CreateDataObjectByTable<Row>();
}
