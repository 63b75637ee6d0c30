#pragma once

#include "foundation/core/InsertionOrderedMap.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class AccountManager;
struct ItemData;

// The inventory of one login, indexed over the account copy's item list.
// Owned by the account root it is made with. Main thread only.
//
// The indexes point into AccountData.Items: they hold until that list
// changes, and whoever changes it rebuilds them (InitItemsMap).
class ItemManager {
 public:
  // The request key of an item's unique id.
  static constexpr std::string_view ItemUIDKey = "ItemUID";

  explicit ItemManager(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;

  // Rebuilds both indexes from the account copy's items; empty without a copy.
  void InitItemsMap();
  // The first stack of that item-table id, or null.
  ItemData* GetItemByID(std::string_view inStaticID) const;
  // The stack with that unique id, or null.
  ItemData* GetItemByUID(std::string_view inUID) const;

  // Lowers the stack with that unique id by the count; a stack left below 1
  // leaves the account's items. Then the bag is recounted and the custom
  // gift store's triggers refreshed. An unknown id changes nothing.
  void CostItem(std::string_view inUID, int32_t inCount);
  // CostItem for each entry, in the map's order.
  void CostItems(const InsertionOrderedMap<int32_t>& inItems);

 private:
  std::map<std::string, std::vector<ItemData*>, std::less<>> m_ItemsByStaticID;
  std::map<std::string, ItemData*, std::less<>> m_ItemsByUID;
};
