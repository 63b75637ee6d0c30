#pragma once

#include "foundation/core/StaticDataTable.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <string>
#include <string_view>

// A row of the item table "StaticData/ITEM", keyed by ID. So far it holds
// what the account copy reads of an item: its kind, colour, stack limit and
// whether it takes a bag slot.
struct ItemStaticData : StaticDataTable<ItemStaticData, std::string> {
  // Item kinds by their number in the Type column.
  static constexpr int32_t EquipType = 2;
  static constexpr int32_t PetType = 4;
  static constexpr int32_t RuneType = 10;
  static constexpr int32_t FashionEquipType = 13;
  // The item that carries star points.
  static constexpr std::string_view StarDKPItemID = "201";

  std::string ID;
  int32_t Type = 0;
  // 0 White, 1 Green, 2 Blue, 3 Purple, 4 Gold, 5 Red.
  int32_t Color = 0;
  // 1 for items that do not stack.
  int32_t StackLimit = 1;
  bool IsCountBag = false;

  static constexpr auto KeyField = &ItemStaticData::ID;

  bool IsEquipType() const { return Type == EquipType; }
  bool IsPetType() const { return Type == PetType; }
  bool IsRune() const { return Type == RuneType; }
  bool IsFashion() const { return Type == FashionEquipType; }
  // The kinds the hero equipment lists show.
  bool IsInEquipListItem() const { return IsEquipType() || IsPetType() || IsRune() || IsFashion(); }
};
BOOST_DESCRIBE_STRUCT(ItemStaticData, (), (ID, Type, Color, StackLimit, IsCountBag))
