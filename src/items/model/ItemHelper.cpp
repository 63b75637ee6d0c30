/*
 * Answers item queries by walking the account's item list from front to back and collecting
 * pointers to the items that match. An item's kind is read from its table row, while the hero it
 * is fitted to is read from the item itself. The slot map is made in two steps: the empty slots
 * are laid out first, then matching items are written into them. Without an account the lists come
 * back empty and the map keeps its empty slots.
 */
#include "items/model/ItemHelper.h"

#include "items/model/ItemData.h"
#include "startup/model/AccountData.h"

#include <algorithm>

ItemData* const* ItemHelper::EquipPartMap::Find(int32_t inPart) const {
  // Two levels of null matter here: a null result means no such slot, while a result that points
  // to null means the slot exists and is empty.
  auto it = std::find_if(Slots.begin(), Slots.end(), [inPart](const auto& slot) { return slot.first == inPart; });
  return it == Slots.end() ? nullptr : &it->second;
}

ItemData** ItemHelper::EquipPartMap::Find(int32_t inPart) {
  auto it = std::find_if(Slots.begin(), Slots.end(), [inPart](const auto& slot) { return slot.first == inPart; });
  return it == Slots.end() ? nullptr : &it->second;
}

ItemHelper::ItemList ItemHelper::GetItemsByType(ItemType inType) const {
  ItemList items;
  if (!AccountData) return items;
  for (ItemData& item : AccountData->Items) {
    const ItemStaticData* row = item.ItemStaticData();
    if (row && row->IsType(inType)) items.push_back(&item);
  }
  return items;
}

ItemHelper::ItemList ItemHelper::GetEquipItemsByRole(std::string_view inRoleID, ItemType inType) const {
  ItemList items;
  if (!AccountData) return items;
  for (ItemData& item : AccountData->Items) {
    if (item.EquipRoleID != inRoleID) continue;
    const ItemStaticData* row = item.ItemStaticData();
    if (row && row->IsType(inType)) items.push_back(&item);
  }
  return items;
}

ItemHelper::EquipPartMap ItemHelper::CreateAllEquipPartMap(ItemType inType) {
  EquipPartMap map;
  if (inType == ItemType::Equip) {
    using Part = ItemStaticData::EquipPart;
    for (Part part : {Part::Weapon, Part::Clothes, Part::Hand, Part::Shoes, Part::Jewelry_1, Part::Jewelry_2})
      map.Slots.emplace_back(static_cast<int32_t>(part), nullptr);
  } else {
    for (int32_t slot = 1; slot <= 6; ++slot) map.Slots.emplace_back(slot, nullptr);
  }
  return map;
}

ItemHelper::EquipPartMap ItemHelper::GetRoleEquipPartMap(std::string_view inRoleID, ItemType inType) const {
  EquipPartMap map = CreateAllEquipPartMap(inType);
  if (!AccountData) return map;
  for (ItemData& item : AccountData->Items) {
    const ItemStaticData* row = item.ItemStaticData();
    if (!row || !row->IsType(inType) || item.EquipRoleID != inRoleID) continue;
    // Only slots made above can be filled. Equipment with EQUIP_PART 9 finds none and is passed
    // over, so the map never grows here.
    if (ItemData** slot = map.Find(row->EQUIP_PART)) *slot = &item;
  }
  return map;
}
