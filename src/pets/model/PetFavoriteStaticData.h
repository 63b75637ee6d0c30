#pragma once

#include "foundation/core/StaticDataTable.h"

#include <boost/describe.hpp>

#include <string>
#include <string_view>
#include <vector>

struct ItemStaticData;

// A row of "StaticData/PetFavorite": one favourite item of a pet and its
// rate for that pet. Rows are kept per pet in table order.
//
// A load does nothing unless forced or the table is empty. InitStaticData
// runs on the table-parse thread, lookups on the main thread after loading.
struct PetFavoriteStaticData {
  std::string PetID;
  std::string ItemID;
  float FavoriteRate = 0.0f;

  // Pet to its rows, in table order.
  static inline StaticDataMap<std::string, std::vector<PetFavoriteStaticData>> s_StaticDataMap;

  static bool InitStaticData(std::string_view inDataText, bool IsFouce);
  static void ClearStaticData() { s_StaticDataMap.clear(); }

  // The pet's rows, or null.
  static const std::vector<PetFavoriteStaticData>* GetStaticData(std::string_view inPetID);
  // The pet's first row of that item, or null.
  static const PetFavoriteStaticData* GetStaticData(std::string_view inPetID, std::string_view inItemID);

  // The item row of ItemID, or null. Looked up on each read so an item
  // table reload never leaves the row pointing at a freed one.
  const ::ItemStaticData* ItemStaticData() const;
};
BOOST_DESCRIBE_STRUCT(PetFavoriteStaticData, (), (PetID, ItemID, FavoriteRate))
