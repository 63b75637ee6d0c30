/*
 * Stores level rows in a map of groups, each a map from level to row, and answers lookups, sorted
 * lists and attribute sums from it. The pointers handed out lead into these maps and end with the
 * next refill or clear.
 */
#include "hero/model/CharacterLevelRefrenceStaticData.h"

#include "hero/model/AttributeData.h"
#include "hero/model/StaticDataRows.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <utility>

bool CharacterLevelRefrenceStaticData::InitStaticData(std::string_view inDataText, bool IsFouce) {
  if (!IsFouce && !s_StaticDataMap.empty()) return true;
  ClearStaticData();
  try {
    std::optional<std::vector<CharacterLevelRefrenceStaticData>> rows =
        ParseStaticDataRows<CharacterLevelRefrenceStaticData>(inDataText);
    if (!rows) return false;
    for (size_t i = 0; i < rows->size(); ++i) {
      CharacterLevelRefrenceStaticData& row = (*rows)[i];
      // A row without a group could not be told apart by group, so it is skipped and not treated
      // as a mistake.
      if (row.Group.empty()) continue;
      LevelMap* levels = s_StaticDataMap.get(row.Group);
      if (!levels) levels = s_StaticDataMap.try_emplace(row.Group, {}).first;
      // Group and level are copied first because the row is moved below, while the error message
      // still needs both.
      const std::string group = row.Group;
      const int32_t level = row.Level;
      if (!levels->try_emplace(level, std::move(row)).second) {
        engine::Log::Errorf(
            "[CharacterLevelRefrenceStaticData] InitStaticData failed: record {} repeats group \"{}\" level {}", i,
            group, level);
        return false;
      }
    }
    return true;
  } catch (const std::exception& e) {
    engine::Log::Errorf("[CharacterLevelRefrenceStaticData] InitStaticData failed: exception: {}", e.what());
  }
  ClearStaticData();
  return false;
}

const CharacterLevelRefrenceStaticData* CharacterLevelRefrenceStaticData::GetStaticData(std::string_view inGroup,
                                                                                        int32_t inLevel) {
  const LevelMap* levels = s_StaticDataMap.get(inGroup);
  return levels ? levels->get(inLevel) : nullptr;
}

std::vector<const CharacterLevelRefrenceStaticData*> CharacterLevelRefrenceStaticData::GetStaticDataList(
    std::string_view inGroup) {
  std::vector<const CharacterLevelRefrenceStaticData*> rows;
  if (const LevelMap* levels = s_StaticDataMap.get(inGroup)) {
    for (const auto& [level, row] : *levels) rows.push_back(&row);
  }
  // The map does not promise level order, so the rows are sorted here.
  std::stable_sort(rows.begin(), rows.end(), [](const auto* a, const auto* b) { return a->Level < b->Level; });
  return rows;
}

::AttributeStaticData CharacterLevelRefrenceStaticData::AttributeStaticData() const {
  AttributeData sum;
  sum.CalculateAttr(::AttributeStaticData::GetStaticData(BasicAttributeID), LevelRate);
  return std::move(sum.AttributeStaticData());
}

bool CharacterLevelRefrenceStaticData::IsMaxLevel() const {
  // INT32_MAX is tested first because Level + 1 would overflow there. The top is found by a
  // missing next level: with levels 1, 2 and 4, level 2 already counts as the maximum.
  return Level == INT32_MAX || GetStaticData(Group, Level + 1) == nullptr;
}
