#pragma once

#include "events/model/BaseBusinessActivityTable.h"
#include "store/model/NewStoreStaticData.h"

#include <boost/describe.hpp>

#include <string>
#include <vector>

// One hero pack: a product of the in-game store, named by its id.
struct CharacterBonusGiftItem {
  std::string StoreID;

  // The product's row; null when no product has that id.
  const NewStoreStaticData* StoreStaticData() const { return NewStoreStaticData::GetStaticData(StoreID); }
};
BOOST_DESCRIBE_STRUCT(CharacterBonusGiftItem, (), (StoreID))

// The server's hero-pack offer: its time window and the packs in the
// server's order, the n-th pack belonging to the window's n-th button. The
// packs are never sorted.
struct CharacterBonusGiftTable : BaseBusinessActivityTable {
  std::vector<CharacterBonusGiftItem> StoreItems;
};
BOOST_DESCRIBE_STRUCT(CharacterBonusGiftTable, (BaseBusinessActivityTable), (StoreItems))
