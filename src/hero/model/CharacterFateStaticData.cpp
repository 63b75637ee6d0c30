/*
 * Stores the rows in a map by fate ID, which owns them, and lists pointers to them by hero in a
 * second map. The two are filled and cleared together, and the lookups and the attribute sum only
 * read them.
 */
#include "hero/model/CharacterFateStaticData.h"

#include "hero/model/AttributeData.h"
#include "hero/model/StaticDataRows.h"

#include <exception>
#include <optional>
#include <utility>

bool CharacterFateStaticData::InitStaticData(std::string_view inDataText, bool IsFouce) {
  if (!IsFouce && !s_NorlmalStaticDataMap.empty()) return true;
  ClearStaticData();
  try {
    std::optional<std::vector<CharacterFateStaticData>> rows = ParseStaticDataRows<CharacterFateStaticData>(inDataText);
    if (!rows) return false;
    for (size_t i = 0; i < rows->size(); ++i) {
      const int32_t id = (*rows)[i].ID;
      auto [stored, inserted] = s_NorlmalStaticDataMap.try_emplace(id, std::move((*rows)[i]));
      if (!inserted) {
        engine::Log::Errorf("[CharacterFateStaticData] InitStaticData failed: record {} repeats fate {}", i, id);
        return false;
      }
      // The list keeps the address of the row in the ID map, so stored rows must not move while
      // that map grows.
      std::vector<const CharacterFateStaticData*>* fates = s_StaticDataMap.get(stored->RoleID);
      if (!fates) fates = s_StaticDataMap.try_emplace(stored->RoleID, {}).first;
      fates->push_back(stored);
    }
    return true;
  } catch (const std::exception& e) {
    engine::Log::Errorf("[CharacterFateStaticData] InitStaticData failed: exception: {}", e.what());
  }
  // An exception empties both maps, so the next call parses again even without IsFouce.
  ClearStaticData();
  return false;
}

void CharacterFateStaticData::ClearStaticData() {
  // The pointers go before the rows they point to.
  s_StaticDataMap.clear();
  s_NorlmalStaticDataMap.clear();
}

const CharacterFateStaticData* CharacterFateStaticData::GetStaticData(int32_t inID) {
  return s_NorlmalStaticDataMap.get(inID);
}

const std::vector<const CharacterFateStaticData*>* CharacterFateStaticData::GetFateListByRole(
    std::string_view inRoleID) {
  return s_StaticDataMap.get(inRoleID);
}

::AttributeStaticData CharacterFateStaticData::GetAllAttribute(std::span<const int32_t> inFateIDs) {
  AttributeData sum;
  // An ID listed twice is added twice, and an unknown one is skipped.
  for (int32_t id : inFateIDs) {
    if (const CharacterFateStaticData* fate = GetStaticData(id)) {
      sum.CalculateAttr(::AttributeStaticData::GetStaticData(fate->Attribute), 1.0f);
    }
  }
  return std::move(sum.AttributeStaticData());
}
