#pragma once

#include "engine/core/Log.h"
#include "foundation/core/DataTable.h"
#include "foundation/core/StaticDataTable.h"

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The skill tables keyed by a skill and a number within it fill their
// two-level map here: rows in record order, a later row of the same pair
// replacing the earlier one in its first place.
namespace IndexedRows {

template <class Row>
bool Load(::StaticDataMap<std::string, ::StaticDataMap<int32_t, Row>>& ioMap, std::string_view inDataText, bool IsFouce,
          std::string Row::*inSkill, int32_t Row::*inIndex, std::string_view inClassName) {
  if (!IsFouce && !ioMap.empty()) return true;
  ioMap.clear();
  try {
    std::optional<DataTable> table = DataTable::Parse(inDataText);
    if (!table) {
      engine::Log::Errorf("[{}] InitStaticData failed: empty text, no header", inClassName);
      return false;
    }
    std::vector<Row> rows = table->template CreateDataObjectByTable<Row>();
    for (Row& row : rows) {
      const std::string skill = row.*inSkill;
      const int32_t index = row.*inIndex;
      auto* indexes = ioMap.get(skill);
      if (!indexes) indexes = ioMap.try_emplace(skill, {}).first;
      indexes->insert_or_assign(index, std::move(row));
    }
    return true;
  } catch (const std::exception& e) {
    engine::Log::Errorf("[{}] InitStaticData failed: exception: {}", inClassName, e.what());
  }
  ioMap.clear();
  return false;
}

template <class Row>
const Row* Find(const ::StaticDataMap<std::string, ::StaticDataMap<int32_t, Row>>& inMap, std::string_view inSkill,
                int32_t inIndex) {
  const auto* indexes = inMap.get(inSkill);
  return indexes ? indexes->get(inIndex) : nullptr;
}

}  // namespace IndexedRows
