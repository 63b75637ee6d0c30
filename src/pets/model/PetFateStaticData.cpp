#include "pets/model/PetFateStaticData.h"

#include "engine/core/Log.h"
#include "foundation/core/DataTable.h"

#include <exception>
#include <optional>
#include <utility>

bool PetFateStaticData::InitStaticData(std::string_view inDataText, bool IsFouce) {
  if (!IsFouce && !s_FateListMap.empty()) return true;
  ClearStaticData();
  try {
    std::optional<DataTable> table = DataTable::Parse(inDataText);
    if (!table) {
      engine::Log::Error("[PetFateStaticData] InitStaticData failed: empty text, no header");
      return false;
    }
    for (PetFateStaticData& row : table->CreateDataObjectByTable<PetFateStaticData>()) {
      const std::string owner = row.PetID;
      s_FateListMap.try_emplace(owner, {}).first->push_back(std::move(row));
    }
    return true;
  } catch (const std::exception& e) {
    engine::Log::Errorf("[PetFateStaticData] InitStaticData failed: exception: {}", e.what());
  }
  ClearStaticData();
  return false;
}

const std::vector<PetFateStaticData>* PetFateStaticData::GetPetFateStaticDataListByPetID(std::string_view inPetID) {
  return s_FateListMap.get(inPetID);
}

std::vector<std::string> PetFateStaticData::PartnerIDs() const {
  std::vector<std::string> ids;
  for (std::string_view part : DataTable::SplitCell(PartnerID, '-')) ids.emplace_back(part);
  return ids;
}
