/*
 * Fills the per-pet table of favourite items and answers lookups by pet, by pet and item, and from
 * a row to its item. The lookup by item scans the list the lookup by pet returns, so both hand out
 * pointers into the static map, good only until it is cleared or refilled.
 */
#include "pets/model/PetFavoriteStaticData.h"

#include "items/model/GroupedStaticData.h"
#include "items/model/ItemStaticData.h"

#include <algorithm>

bool PetFavoriteStaticData::InitStaticData(std::string_view inDataText, bool IsFouce) {
  return LoadGroupedStaticData(inDataText, IsFouce, s_StaticDataMap,
                               [](const PetFavoriteStaticData& row) { return row.PetID; });
}

const std::vector<PetFavoriteStaticData>* PetFavoriteStaticData::GetStaticData(std::string_view inPetID) {
  return s_StaticDataMap.get(inPetID);
}

const PetFavoriteStaticData* PetFavoriteStaticData::GetStaticData(std::string_view inPetID,
                                                                  std::string_view inItemID) {
  const std::vector<PetFavoriteStaticData>* rows = GetStaticData(inPetID);
  if (!rows) return nullptr;
  auto it = std::find_if(rows->begin(), rows->end(), [&](const auto& row) { return row.ItemID == inItemID; });
  return it == rows->end() ? nullptr : &*it;
}

const ItemStaticData* PetFavoriteStaticData::ItemStaticData() const {
  // The leading :: is needed because the member function hides the type of the same name here.
  return ::ItemStaticData::GetStaticData(ItemID);
}
