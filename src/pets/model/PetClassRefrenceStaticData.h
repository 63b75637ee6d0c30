#pragma once

#include "foundation/core/StaticDataTable.h"
#include "hero/model/AttributeStaticData.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A row of the pet class table "StaticData/PetClassRefrence": one class of
// one pet. So far it holds what the item records read: the stars a pet of
// that class shows; what a hero's battle numbers read: the pet's attribute
// vector at that class; and what the reminder dots read: the love-level cap
// at that class and what the next class-up costs.
//
// Rows are kept per pet in file order; InitStaticData runs on the
// table-parse thread, lookups on the main thread after loading.
struct PetClassRefrenceStaticData {
  std::string PetID;
  int32_t Class = 0;
  // The love-level cap while the pet is at this class.
  int32_t MaxLv = 0;
  // What the next class-up costs: fragments and money.
  std::string FragmentID;
  int32_t FragmentCount = 0;
  int32_t CostMoney = 0;
  int32_t NowStars = 0;
  // The feature switch that opens this class.
  std::string VersionControl;
  // The Attribute row of the pet's vector at this class, and its rate.
  std::string UnAwakeAttribute;
  float UnAwakeAttrRate = 1.0f;

  static inline StaticDataMap<std::string, std::vector<PetClassRefrenceStaticData>> s_StaticDataMap;

  // With IsFouce false and rows already stored, nothing happens. Otherwise
  // the table is refilled. False (logged, table left empty) for a text
  // without a header.
  static bool InitStaticData(std::string_view inDataText, bool IsFouce);
  static void ClearStaticData() { s_StaticDataMap.clear(); }

  // The first row of the pet at that class, or null.
  static const PetClassRefrenceStaticData* GetStaticData(std::string_view inPetID, int32_t inClass);

  // This is the pet's last class under the feature bits (Base64): the pet
  // has no rows, this is its last row, or the row after it is switched off
  // (with no bits every switch is off, an empty switch is on).
  bool IsMaxClass(std::string_view inVersionString) const;

  // A new vector: the pet's first row of this class adds UnAwakeAttribute at
  // UnAwakeAttrRate; empty when the table has no such row.
  ::AttributeStaticData UnAwakeAttributeStaticData() const;
};
BOOST_DESCRIBE_STRUCT(PetClassRefrenceStaticData, (),
                      (PetID, Class, MaxLv, FragmentID, FragmentCount, CostMoney, NowStars, VersionControl,
                       UnAwakeAttribute, UnAwakeAttrRate))
