#include "pets/model/PetBehaviorStaticData.h"

#include "foundation/core/MathHelper.h"

#include <vector>

const PetBehaviorStaticData* PetBehaviorStaticData::GetRandomStaticData(std::string_view inPetID, int32_t inType) {
  std::vector<const PetBehaviorStaticData*> rows;
  for (const auto& [id, row] : s_StaticDataMap)
    if (row.PetID == inPetID && row.BehaviorType == inType) rows.push_back(&row);
  if (rows.empty()) return nullptr;
  return rows[static_cast<size_t>(MathHelper::RandomInt(0, static_cast<int>(rows.size())))];
}
