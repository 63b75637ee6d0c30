/*
 * Collects one pet's rows by a full scan of the table, as pointers to the stored rows, not copies.
 */
#include "items/model/GemMergeEventStaticData.h"

std::vector<const GemMergeEventStaticData*> GemMergeEventStaticData::GetStaticDataListByPetID(
    std::string_view inPetID) {
  std::vector<const GemMergeEventStaticData*> rows;
  for (const auto& [id, row] : s_StaticDataMap)
    if (row.PetID == inPetID) rows.push_back(&row);
  return rows;
}
