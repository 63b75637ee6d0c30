#pragma once

#include <boost/describe.hpp>

#include <string>

// The body of "ItemHandler.SetItemEquipRole": the hero id to fit the item to
// (empty unfits it) and the item's unique id.
struct ItemEquipRequest {
  std::string RoleGenre;
  std::string ItemUID;
};
BOOST_DESCRIBE_STRUCT(ItemEquipRequest, (), (RoleGenre, ItemUID))
