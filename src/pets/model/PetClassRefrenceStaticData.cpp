#include "pets/model/PetClassRefrenceStaticData.h"

#include "engine/core/Log.h"
#include "foundation/core/DataTable.h"
#include "hero/model/AttributeData.h"
#include "startup/model/VersionControlManager.h"

#include <algorithm>
#include <exception>
#include <iterator>
#include <utility>

bool PetClassRefrenceStaticData::InitStaticData(std::string_view inDataText, bool IsFouce) {
  if (!IsFouce && !s_StaticDataMap.empty()) return true;
  ClearStaticData();
  try {
    std::optional<DataTable> table = DataTable::Parse(inDataText);
    if (!table) {
      engine::Log::Error("[PetClassRefrenceStaticData] InitStaticData failed: empty text, no header");
      return false;
    }
    for (PetClassRefrenceStaticData& row : table->CreateDataObjectByTable<PetClassRefrenceStaticData>()) {
      const std::string id = row.PetID;
      s_StaticDataMap.try_emplace(id, {}).first->push_back(std::move(row));
    }
    return true;
  } catch (const std::exception& e) {
    engine::Log::Errorf("[PetClassRefrenceStaticData] InitStaticData failed: exception: {}", e.what());
  }
  ClearStaticData();
  return false;
}

const PetClassRefrenceStaticData* PetClassRefrenceStaticData::GetStaticData(std::string_view inPetID, int32_t inClass) {
  const std::vector<PetClassRefrenceStaticData>* rows = s_StaticDataMap.get(inPetID);
  if (!rows) return nullptr;
  auto it = std::find_if(rows->begin(), rows->end(), [&](const auto& row) { return row.Class == inClass; });
  return it == rows->end() ? nullptr : &*it;
}

bool PetClassRefrenceStaticData::IsMaxClass(std::string_view inVersionString) const {
  const std::vector<PetClassRefrenceStaticData>* rows = s_StaticDataMap.get(PetID);
  if (!rows) return true;
  auto it = std::find_if(rows->begin(), rows->end(), [&](const auto& row) { return row.Class == Class; });
  if (it == rows->end() || std::next(it) == rows->end()) return true;
  return !VersionControlManager::IsVersionActive(inVersionString, std::next(it)->VersionControl);
}

AttributeStaticData PetClassRefrenceStaticData::UnAwakeAttributeStaticData() const {
  AttributeData sum;
  if (const PetClassRefrenceStaticData* row = GetStaticData(PetID, Class))
    sum.CalculateAttr(::AttributeStaticData::GetStaticData(row->UnAwakeAttribute), row->UnAwakeAttrRate);
  return std::move(sum.AttributeStaticData());
}
