/*
 * Groups the class rows by pet and derives from them a pet's row at a class, whether that class is
 * its last, and its attribute vectors. Row lookups scan the pet's list in table order, and that
 * order also defines which class comes next.
 */
#include "pets/model/PetClassRefrenceStaticData.h"

#include "hero/model/AttributeData.h"
#include "items/model/GroupedStaticData.h"
#include "startup/model/VersionControlManager.h"

#include <algorithm>
#include <iterator>
#include <utility>

bool PetClassRefrenceStaticData::InitStaticData(std::string_view inDataText, bool IsFouce) {
  return LoadGroupedStaticData(inDataText, IsFouce, s_ClassStaticDataMap,
                               [](const PetClassRefrenceStaticData& row) { return row.ID; });
}

const std::vector<PetClassRefrenceStaticData>* PetClassRefrenceStaticData::GetPetStaticDataListByID(
    std::string_view inPetID) {
  return s_ClassStaticDataMap.get(inPetID);
}

const PetClassRefrenceStaticData* PetClassRefrenceStaticData::GetPetStaticData(std::string_view inPetID,
                                                                               int32_t inClass) {
  const std::vector<PetClassRefrenceStaticData>* rows = GetPetStaticDataListByID(inPetID);
  if (!rows) return nullptr;
  auto it = std::find_if(rows->begin(), rows->end(), [&](const auto& row) { return row.Class == inClass; });
  return it == rows->end() ? nullptr : &*it;
}

bool PetClassRefrenceStaticData::IsMaxClass(std::string_view inVersionString) const {
  const std::vector<PetClassRefrenceStaticData>* rows = GetPetStaticDataListByID(ID);
  if (!rows) return true;
  auto it = std::find_if(rows->begin(), rows->end(), [&](const auto& row) { return row.Class == Class; });
  // The next class is the following row, not Class + 1, so the table must list a pet's classes in
  // ascending order. With rows 1, 2, 3 and the switch of row 3 off, class 2 is the last.
  if (it == rows->end() || std::next(it) == rows->end()) return true;
  return !VersionControlManager::IsVersionActive(inVersionString, std::next(it)->VersionControl);
}

AttributeStaticData PetClassRefrenceStaticData::UnAwakeAttributeStaticData() const {
  AttributeData sum;
  // Reads the attribute from the table's first row of this ID and Class, not from this object, so
  // a row that was never loaded yields an empty vector.
  if (const PetClassRefrenceStaticData* row = GetPetStaticData(ID, Class))
    sum.CalculateAttr(::AttributeStaticData::GetStaticData(row->UnAwakeAttribute), row->UnAwakeAttrRate);
  // The sum is a local about to end, so its vector is moved out rather than copied.
  return std::move(sum.AttributeStaticData());
}

AttributeStaticData PetClassRefrenceStaticData::AwakeAttributeStaticData() const {
  AttributeData sum;
  sum.CalculateAttr(::AttributeStaticData::GetStaticData(AwakeAttribute), AwakeAttrRate);
  return std::move(sum.AttributeStaticData());
}
