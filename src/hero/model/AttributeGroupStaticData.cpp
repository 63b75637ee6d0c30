/*
 * Loads the rows of small bonus groups into one shared map and sums a group into a fresh attribute
 * vector. Loading sorts the parsed rows by GroupID; summing merges the rows that name the same
 * field and hands the result to AttributeStaticData::AddAllValue. The table has to be filled
 * before a lookup can find anything.
 */
#include "hero/model/AttributeGroupStaticData.h"

#include "hero/model/StaticDataRows.h"

#include <exception>
#include <optional>
#include <utility>

bool AttributeGroupStaticData::InitStaticData(std::string_view inDataText, bool IsFouce) {
  if (!IsFouce && !s_StaticDataMap.empty()) return true;
  ClearStaticData();
  try {
    std::optional<std::vector<AttributeGroupStaticData>> rows =
        ParseStaticDataRows<AttributeGroupStaticData>(inDataText);
    if (!rows) return false;
    for (AttributeGroupStaticData& row : *rows) {
      // The lookup reads GroupID before the row is moved into its group; after the move its
      // strings are unspecified.
      std::vector<AttributeGroupStaticData>* group = s_StaticDataMap.get(row.GroupID);
      if (!group) group = s_StaticDataMap.try_emplace(row.GroupID, {}).first;
      group->push_back(std::move(row));
    }
    return true;
  } catch (const std::exception& e) {
    engine::Log::Errorf("[AttributeGroupStaticData] InitStaticData failed: exception: {}", e.what());
  }
  // Rows stored before the exception are dropped, so the next unforced call finds an empty map and
  // parses again.
  ClearStaticData();
  return false;
}

const std::vector<AttributeGroupStaticData>* AttributeGroupStaticData::GetAttributeGroupData(
    std::string_view inGroupID) {
  return s_StaticDataMap.get(inGroupID);
}

AttributeStaticData AttributeGroupStaticData::GetAttributeStaticData(std::string_view inGroupID) {
  AttributeStaticData result;
  const std::vector<AttributeGroupStaticData>* rows = GetAttributeGroupData(inGroupID);
  if (!rows) return result;
  AttributeValueMap merged;
  // Merging first matters for integer fields: two rows of 0.5 add 1 here, while applied one by one
  // each would be truncated to 0.
  for (const AttributeGroupStaticData& row : *rows) {
    AttributeGroupStaticData* entry = merged.Find(row.AttributeName);
    if (row.AddupValue2.empty()) {
      if (entry) {
        entry->AddupValue = entry->AddupValue + row.AddupValue;
      } else {
        merged.Set(row.AttributeName, {row.GroupID, row.AttributeName, row.AddupValue, {}});
      }
    } else if (entry) {
      // An entry begun by a number row has no text yet and so gets a leading
      // "-", which the split lists drop.
      entry->AddupValue2 = entry->AddupValue2 + "-" + row.AddupValue2;
    } else {
      merged.Set(row.AttributeName, {row.GroupID, row.AttributeName, 0.0f, row.AddupValue2});
    }
  }
  result.AddAllValue(merged);
  return result;
}
