#pragma once

#include "engine/core/Log.h"
#include "foundation/core/DataTable.h"

#include <boost/core/type_name.hpp>

#include <optional>
#include <set>
#include <string_view>
#include <vector>

// The load of a pet table keyed one row per key: as every such table, a
// later row of a repeated key replaces the earlier in its place, and the
// repeat is logged with the table and key so a faulty table is seen without
// stopping the start-up. A load does nothing unless forced or the table is
// empty.
template <class Row>
bool LoadPetTableLoggingRepeats(std::string_view inDataText, bool IsFouce) {
  if (!IsFouce && !Row::s_StaticDataMap.empty()) return true;
  if (std::optional<DataTable> table = DataTable::Parse(inDataText)) {
    std::set<typename Row::KeyType> seen;
    for (const Row& row : table->template CreateDataObjectByTable<Row>())
      if (!seen.insert(row.*(Row::KeyField)).second)
        engine::Log::Errorf("[{}] the key {} is repeated; the later row replaces the earlier",
                            boost::core::type_name<Row>(), row.*(Row::KeyField));
  }
  return Row::StaticDataTable::InitStaticData(inDataText, true);
}
