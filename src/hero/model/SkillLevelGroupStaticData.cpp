/*
 * Loads the rate rows into two maps and answers rate lookups from them. The level map serves exact
 * hits; the group map keeps table order for the fallback, so both have to be filled from the same
 * rows.
 */
#include "hero/model/SkillLevelGroupStaticData.h"

#include "hero/model/StaticDataRows.h"

#include <exception>
#include <optional>

bool SkillLevelGroupStaticData::InitStaticData(std::string_view inDataText, bool IsFouce) {
  if (!IsFouce && !s_LevelMap.empty()) return true;
  ClearStaticData();
  try {
    std::optional<std::vector<SkillLevelGroupStaticData>> rows =
        ParseStaticDataRows<SkillLevelGroupStaticData>(inDataText);
    // Both maps were cleared above, so this exit leaves them empty too.
    if (!rows) return false;
    for (const SkillLevelGroupStaticData& row : *rows) {
      auto* levels = s_LevelMap.get(row.Group);
      if (!levels) levels = s_LevelMap.try_emplace(row.Group, {}).first;
      levels->insert_or_assign(row.Level, row);
      auto* list = s_GroupMap.get(row.Group);
      if (!list) list = s_GroupMap.try_emplace(row.Group, {}).first;
      list->push_back(row);
    }
    return true;
  } catch (const std::exception& e) {
    engine::Log::Errorf("[SkillLevelGroupStaticData] InitStaticData failed: exception: {}", e.what());
  }
  // An exception can strike midway through the rows; clearing again drops the part already stored.
  ClearStaticData();
  return false;
}

float SkillLevelGroupStaticData::GetRate(std::string_view inGroup, int32_t inLevel) {
  const auto* levels = s_LevelMap.get(inGroup);
  if (!levels) return 1.0f;
  if (const SkillLevelGroupStaticData* exact = levels->get(inLevel)) return exact->Rate;
  if (const auto* list = s_GroupMap.get(inGroup)) {
    // With rows for levels 1, 5 and 10, level 7 passes over 10 and takes the rate of 5. The walk
    // trusts table order and does not look for the nearest level.
    for (auto it = list->rbegin(); it != list->rend(); ++it)
      if (it->Level <= inLevel) return it->Rate;
  }
  return 1.0f;
}
