#pragma once

#include "foundation/core/StaticDataTable.h"
#include "hero/model/AttributeStaticData.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A row of the pet class table "StaticData/PetClassRefrence": one class of
// one pet. The row of the pet's current class carries the cost of the next
// class-up, its love-level cap and the pet's attribute vectors at that class.
//
// Rows are kept per pet in table order. A load does nothing unless forced
// or the table is empty. InitStaticData runs on the table-parse thread,
// lookups on the main thread after loading.
struct PetClassRefrenceStaticData {
  // The pet.
  std::string ID;
  int32_t Class = 0;
  // The love-level cap while the pet is at this class.
  int32_t MaxLv = 0;
  // What the next class-up costs: fragments, a second material and money.
  std::string FragmentID;
  int32_t FragmentCount = 0;
  std::string material_1;
  int32_t cost_1 = 0;
  int32_t CostMoney = 0;
  int32_t NowStars = 0;
  // The feature switch that opens this class.
  std::string VersionControl;
  std::string PassiveInfoTitle;
  std::string PassiveInfo;
  // The Attribute rows of the pet's vectors at this class, and their rates.
  std::string UnAwakeAttribute;
  float UnAwakeAttrRate = 1.0f;
  std::string AwakeAttribute;
  float AwakeAttrRate = 1.0f;

  // Pet to its rows, in table order.
  static inline StaticDataMap<std::string, std::vector<PetClassRefrenceStaticData>> s_ClassStaticDataMap;

  static bool InitStaticData(std::string_view inDataText, bool IsFouce);
  static void ClearStaticData() { s_ClassStaticDataMap.clear(); }

  // The first row of the pet at that class, or null.
  static const PetClassRefrenceStaticData* GetPetStaticData(std::string_view inPetID, int32_t inClass);
  static const PetClassRefrenceStaticData* GetStaticData(std::string_view inPetID, int32_t inClass) {
    return GetPetStaticData(inPetID, inClass);
  }
  // The pet's own rows, or null when it has none.
  static const std::vector<PetClassRefrenceStaticData>* GetPetStaticDataListByID(std::string_view inPetID);

  // This is the pet's last class under the feature bits (Base64): the pet
  // has no rows, this is its last row, or the row after it is switched off
  // (with no bits every switch is off, an empty switch is on).
  bool IsMaxClass(std::string_view inVersionString) const;

  // A new vector: the pet's first row of this class adds UnAwakeAttribute at
  // UnAwakeAttrRate; empty when the table has no such row.
  ::AttributeStaticData UnAwakeAttributeStaticData() const;
  // A new vector: this row's AwakeAttribute at AwakeAttrRate.
  ::AttributeStaticData AwakeAttributeStaticData() const;
};
BOOST_DESCRIBE_STRUCT(PetClassRefrenceStaticData, (),
                      (ID, Class, MaxLv, FragmentID, FragmentCount, material_1, cost_1, CostMoney, NowStars,
                       VersionControl, PassiveInfoTitle, PassiveInfo, UnAwakeAttribute, UnAwakeAttrRate,
                       AwakeAttribute, AwakeAttrRate))
