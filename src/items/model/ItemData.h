#pragma once

#include "items/model/ItemStaticData.h"

#include <boost/describe.hpp>

#include <string>

// One inventory stack of the account copy, as the server sends it.
struct ItemData {
  std::string _id;
  std::string StaticID;
  int Count = 0;
  bool IsNew = false;
  // The character id of the hero the item is fitted to; empty in the bag.
  std::string EquipRoleID;

  const std::string& UID() const { return _id; }
  // Its item-table row, or null.
  const ::ItemStaticData* ItemStaticData() const { return ::ItemStaticData::GetStaticData(StaticID); }
  bool IsPetType() const {
    const ::ItemStaticData* row = ItemStaticData();
    return row && row->IsPetType();
  }
};
BOOST_DESCRIBE_STRUCT(ItemData, (), (_id, StaticID, Count, IsNew, EquipRoleID))
