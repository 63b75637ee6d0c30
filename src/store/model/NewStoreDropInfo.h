#pragma once

#include <string_view>
#include <vector>

struct ItemStaticData;

// One drop-rate group of a summon's drop-rate list: the rate as the drop
// table writes it and the item rows it covers, in order. The rows belong to
// the item table and stay valid until it reloads.
struct NewStoreDropInfo {
  float Rate = 0.0f;
  std::vector<const ItemStaticData*> ItemList;

  // The items whose feature switches are all set in the bit string, in order.
  std::vector<const ItemStaticData*> GetShowItemList(std::string_view inVersionInfo) const;
};
