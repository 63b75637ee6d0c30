/*
 * Parses the behaviour table into nested maps, pet to type to rows, and answers lookups by
 * narrowing one level at a time. The random pick builds on the list lookup, which builds on the
 * pet lookup, so a miss at any level comes out as null. Returned pointers lead into the static map
 * and end with the next clear or forced load.
 */
#include "pets/model/PetBehaviorStaticData.h"

#include "engine/core/Log.h"
#include "foundation/core/DataTable.h"
#include "foundation/core/MathHelper.h"
#include "tables/LocalizationText.h"

#include <exception>
#include <optional>
#include <utility>

bool PetBehaviorStaticData::InitStaticData(std::string_view inDataText, bool IsFouce) {
  if (!IsFouce && !s_StaticDataMap.empty()) return true;
  ClearStaticData();
  try {
    std::optional<DataTable> table = DataTable::Parse(inDataText);
    if (!table) {
      engine::Log::Error("[PetBehaviorStaticData] InitStaticData failed: empty text, no header");
      return false;
    }
    for (PetBehaviorStaticData& row : table->CreateDataObjectByTable<PetBehaviorStaticData>()) {
      // try_emplace returns the existing group when there is one, so repeated pets and types
      // append rows instead of replacing them.
      TypeMap& types = *s_StaticDataMap.try_emplace(row.TribeID, {}).first;
      const int32_t type = row.EventID;
      types.try_emplace(type, {}).first->push_back(std::move(row));
    }
    return true;
  } catch (const std::exception& e) {
    engine::Log::Errorf("[PetBehaviorStaticData] InitStaticData failed: exception: {}", e.what());
  }
  // An exception may strike after some rows are stored; clearing keeps a partial table from
  // passing the non-empty check of the next load.
  ClearStaticData();
  return false;
}

const PetBehaviorStaticData::TypeMap* PetBehaviorStaticData::GetStaticDataMap(std::string_view inTribeID) {
  return s_StaticDataMap.get(inTribeID);
}

const std::vector<PetBehaviorStaticData>* PetBehaviorStaticData::GetStaticDataList(std::string_view inTribeID,
                                                                                   int32_t inType) {
  const TypeMap* types = GetStaticDataMap(inTribeID);
  if (!types || types->empty()) return nullptr;
  return types->get(inType);
}

const PetBehaviorStaticData* PetBehaviorStaticData::GetRandomStaticData(std::string_view inTribeID, int32_t inType) {
  const std::vector<PetBehaviorStaticData>* rows = GetStaticDataList(inTribeID, inType);
  if (!rows || rows->empty()) return nullptr;
  // Relies on RandomInt leaving out its upper bound: three rows give 0, 1 or 2.
  const int picked = MathHelper::RandomInt(0, static_cast<int>(rows->size()));
  return &(*rows)[static_cast<size_t>(picked)];
}

std::string PetBehaviorStaticData::DialogText() const { return LocalizationText::Get(Dialog); }
