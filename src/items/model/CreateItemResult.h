#pragma once

#include "items/model/ItemData.h"

#include <boost/describe.hpp>

#include <vector>

// The reply record of every action that grants items, {"Items": [...]}. A
// stackable entry's Count is the amount gained, not the new total; a
// separate piece comes with its unique id and its full state.
struct CreateItemResult {
  std::vector<ItemData> Items;
};
BOOST_DESCRIBE_STRUCT(CreateItemResult, (), (Items))
