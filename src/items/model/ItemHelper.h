#pragma once

#include "items/model/ItemStaticData.h"

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

struct AccountData;
struct ItemData;

// Item queries over one account copy: by kind, by the hero an item is fitted
// to, and by equipment slot. The lists are new; the items in them are the
// account copy's own, valid while its item list keeps them.
//
// The account copy hands one out for itself (AccountData::ItemHelper); it is
// a view for the call at hand and is not kept across frames. An item whose
// table id has no row is never listed. Main thread only.
class ItemHelper {
 public:
  using ItemType = ItemStaticData::ItemType;
  using ItemList = std::vector<ItemData*>;

  // Slot -> the item fitted there (null: empty), in the order the slots were
  // made; every slot of the kind is present.
  class EquipPartMap {
   public:
    std::vector<std::pair<int32_t, ItemData*>> Slots;

    // The slot's entry, or null when the map has no such slot.
    ItemData* const* Find(int32_t inPart) const;
    ItemData** Find(int32_t inPart);
    bool Contains(int32_t inPart) const { return Find(inPart) != nullptr; }
    std::size_t size() const { return Slots.size(); }
  };

  explicit ItemHelper(::AccountData* inAccountData) : AccountData(inAccountData) {}

  ::AccountData* AccountData = nullptr;

  // The items of that TYPE, in list order.
  ItemList GetItemsByType(ItemType inType) const;
  // The items of that TYPE whose EquipRoleID is the id, in list order. Items
  // in the bag have the empty id, so the empty id lists them.
  ItemList GetEquipItemsByRole(std::string_view inRoleID, ItemType inType) const;
  // Every slot of the kind, empty: equipment has the parts Weapon, Clothes,
  // Hand, Shoes, Jewelry_1 and Jewelry_2 in that order; any other kind the
  // slots 1 to 6.
  static EquipPartMap CreateAllEquipPartMap(ItemType inType);
  // The slots of CreateAllEquipPartMap filled with the hero's items of that
  // TYPE by their EQUIP_PART; of two items for one slot the later one in the
  // list stays.
  EquipPartMap GetRoleEquipPartMap(std::string_view inRoleID, ItemType inType) const;
};
