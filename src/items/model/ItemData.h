#pragma once

#include "hero/model/AttributeData.h"
#include "items/model/EquipData.h"
#include "items/model/ItemStaticData.h"
#include "items/model/RuneData.h"
#include "pets/model/PetData.h"

#include <boost/describe.hpp>

#include <optional>
#include <string>

// One inventory stack of the account copy, as the server sends it.
struct ItemData {
  std::string _id;
  std::string StaticID;
  int Count = 0;
  bool IsNew = false;
  // The character id of the hero the item is fitted to; empty in the bag.
  std::string EquipRoleID;
  // The attached parts of a separate piece; absent for plain stacks.
  std::optional<::EquipData> EquipData;
  std::optional<::PetData> PetData;
  std::optional<::RuneData> RuneData;

  const std::string& UID() const { return _id; }
  // Its item-table row, or null.
  const ::ItemStaticData* ItemStaticData() const { return ::ItemStaticData::GetStaticData(StaticID); }
  bool IsPetType() const {
    const ::ItemStaticData* row = ItemStaticData();
    return row && row->IsPetType();
  }

  // The item's own attribute sum, made anew on each call: an equipment
  // item's attribute totals at rate 1; empty for every other kind.
  ::AttributeData AttributeData() const {
    ::AttributeData sum;
    const ::ItemStaticData* row = ItemStaticData();
    if (row && row->IsEquipType() && EquipData) sum.CalculateAttr(EquipData->AttributeStaticData(), 1.0f);
    return sum;
  }
};
BOOST_DESCRIBE_STRUCT(ItemData, (), (_id, StaticID, Count, IsNew, EquipRoleID, EquipData, PetData, RuneData))
