#pragma once

#include <vector>

struct ItemStaticData;

// One drop-rate group of a drop-rate list: the rate as the drop table writes
// it and the item rows it covers, in order. The rows belong to the item
// table and stay valid until it reloads.
struct NewStoreDropInfo {
  float Rate = 0.0f;
  std::vector<const ItemStaticData*> ItemList;
};
