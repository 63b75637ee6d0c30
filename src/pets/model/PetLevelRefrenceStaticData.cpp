/*
 * Loads the pet level table into one list of rows per pet and finds rows by pet and level or by
 * skill status. Lookups return pointers into the static map, so a forced reload or a clear ends
 * them. The attribute vector, by contrast, is worked out anew on each call and handed over by
 * value.
 */
#include "pets/model/PetLevelRefrenceStaticData.h"

#include "engine/core/Log.h"
#include "foundation/core/DataTable.h"
#include "hero/model/AttributeData.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <utility>

bool PetLevelRefrenceStaticData::InitStaticData(std::string_view inDataText, bool IsFouce) {
  if (!IsFouce && !s_LevelStaticDataMap.empty()) return true;
  ClearStaticData();
  try {
    std::optional<DataTable> table = DataTable::Parse(inDataText);
    if (!table) {
      engine::Log::Error("[PetLevelRefrenceStaticData] InitStaticData failed: empty text, no header");
      return false;
    }
    for (PetLevelRefrenceStaticData& row : table->CreateDataObjectByTable<PetLevelRefrenceStaticData>()) {
      // The id is copied out so that the key does not depend on the row being moved away; a pet
      // already in the map keeps its list and gains a row.
      const std::string id = row.ID;
      s_LevelStaticDataMap.try_emplace(id, {}).first->push_back(std::move(row));
    }
    return true;
  } catch (const std::exception& e) {
    engine::Log::Errorf("[PetLevelRefrenceStaticData] InitStaticData failed: exception: {}", e.what());
  }
  // Reached only after an exception. Rows stored before the throw are dropped, so no half-filled
  // table stays and the next unforced call loads again.
  ClearStaticData();
  return false;
}

const PetLevelRefrenceStaticData* PetLevelRefrenceStaticData::GetPetStaticData(std::string_view inPetID,
                                                                               int32_t inLevel) {
  const std::vector<PetLevelRefrenceStaticData>* rows = s_LevelStaticDataMap.get(inPetID);
  if (!rows) return nullptr;
  auto it = std::find_if(rows->begin(), rows->end(), [&](const auto& row) { return row.Level == inLevel; });
  return it == rows->end() ? nullptr : &*it;
}

const PetLevelRefrenceStaticData* PetLevelRefrenceStaticData::GetPetStaticDataBySkillID(std::string_view inSkillID) {
  if (inSkillID.empty()) return nullptr;
  // Walks the rows of all pets, as the map is keyed by pet and not by skill.
  for (const auto& [id, rows] : s_LevelStaticDataMap)
    for (const PetLevelRefrenceStaticData& row : rows)
      if (row.SkillStatus == inSkillID) return &row;
  return nullptr;
}

AttributeStaticData PetLevelRefrenceStaticData::FightAttributeStaticData() const {
  AttributeData sum;
  sum.CalculateAttr(::AttributeStaticData::GetStaticData(FightAttribute), FightAttributeRate);
  return std::move(sum.AttributeStaticData());
}
