/*
 * Answers item queries from two maps over the account copy's item list and carries out the local
 * stock changes. The list owns the items and the maps hold bare pointers into it, so an item has
 * to leave both maps before its list node is erased. Queries by id read the maps; changes search
 * the list itself, because erasing needs an iterator. Spending and server copies both take items
 * out through RemoveItem and end by telling the custom store, when there is one.
 */
#include "items/ItemManager.h"

#include "hero/SkillManager.h"
#include "items/model/DropMainStaticData.h"
#include "items/model/ItemData.h"
#include "startup/AccountManager.h"
#include "store/CustomStoreManager.h"

#include <algorithm>
#include <limits>

ItemManager::ItemManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}

std::list<ItemData>* ItemManager::Items() const {
  return AccountManager && AccountManager->AccountData ? &AccountManager->AccountData->Items : nullptr;
}

std::string ItemManager::AID() const {
  return AccountManager && AccountManager->AccountData ? AccountManager->AccountData->ID() : std::string();
}

void ItemManager::InitItemsMap() {
  // Both maps are emptied before the list is looked up, so without an account copy the queries
  // find nothing instead of pointers into an earlier list.
  ItemMap_byID.clear();
  ItemMap_byUID.clear();
  std::list<ItemData>* items = Items();
  if (!items) return;
  for (ItemData& item : *items) {
    ItemMap_byID[item.StaticID()].push_back(&item);
    // try_emplace keeps the first holder of a unique id; a later duplicate is still listed under
    // its table id.
    ItemMap_byUID.try_emplace(item.UID(), &item);
  }
}

ItemData* ItemManager::GetItemByUID(std::string_view inUID) const {
  auto it = ItemMap_byUID.find(inUID);
  return it == ItemMap_byUID.end() ? nullptr : it->second;
}

ItemManager::ItemList ItemManager::GetItemByUID(const std::vector<std::string>& inUIDs) const {
  ItemList found;
  for (const std::string& uid : inUIDs)
    if (ItemData* item = GetItemByUID(uid)) found.push_back(item);
  return found;
}

ItemData* ItemManager::GetItemByID(std::string_view inStaticID) const {
  const ItemList* list = GetItemListByID(inStaticID);
  // front() needs a non-empty list, which GetItemListByID ensures by turning an empty one into
  // null.
  return list ? list->front() : nullptr;
}

const ItemManager::ItemList* ItemManager::GetItemListByID(std::string_view inStaticID) const {
  auto it = ItemMap_byID.find(inStaticID);
  // RemoveItem leaves the key in place when the last item of an id goes, so an empty list has to
  // read as missing.
  return it == ItemMap_byID.end() || it->second.empty() ? nullptr : &it->second;
}

ItemManager::ItemList ItemManager::GetItemByID(std::string_view inStaticID, std::string_view inIgnoreUID) const {
  ItemList found;
  if (const ItemList* list = GetItemListByID(inStaticID))
    for (ItemData* item : *list)
      if (item->UID() != inIgnoreUID) found.push_back(item);
  return found;
}

int32_t ItemManager::GetItemCount(std::string_view inStaticID) const {
  const ItemData* item = GetItemByID(inStaticID);
  // One stack is read, not the sum: with stacks of 5 and 2 in that order the answer is 5.
  return item ? item->Count : 0;
}

ItemData* ItemManager::GetPetByID(std::string_view inPetID) const {
  // The first row with that Value decides: if its item is not owned the result is null, and later
  // rows are not tried.
  for (const ItemStaticData* row : ItemStaticData::GetAllPetStaticData(""))
    if (row->Value == inPetID) return GetItemByID(row->ID);
  return nullptr;
}

ItemManager::ItemList ItemManager::GetAllPet() const {
  ItemList pets;
  for (const ItemStaticData* row : ItemStaticData::GetAllPetStaticData(""))
    if (ItemData* pet = GetItemByID(row->ID)) pets.push_back(pet);
  return pets;
}

ItemManager::ItemList ItemManager::GetBackPackItemsByTags(std::string_view inTags) const {
  ItemList found;
  std::list<ItemData>* items = Items();
  if (!items) return found;
  const DropMainStaticData::TagList tags = DropMainStaticData::GetTagsByString(inTags);
  for (ItemData& item : *items) {
    if (item.IsLock || !item.EquipRoleID.empty()) continue;
    const ItemStaticData* row = item.ItemStaticData();
    if (row && row->CheckTags(tags)) found.push_back(&item);
  }
  return found;
}

void ItemManager::RemoveItem(std::list<ItemData>::iterator inItem) {
  // The address is the identity used below, since two items may share a unique id.
  ItemData* item = &*inItem;
  auto own = ItemMap_byID.find(item->StaticID());
  // An item whose table id was changed in place is still listed under the
  // old one: then every list is looked through.
  if (own == ItemMap_byID.end() || std::erase(own->second, item) == 0)
    for (auto& [id, list] : ItemMap_byID) std::erase(list, item);
  // The unique id is given up only if it leads to this very object; removing a duplicate that was
  // not indexed must leave the indexed one reachable.
  if (auto held = ItemMap_byUID.find(item->UID()); held != ItemMap_byUID.end() && held->second == item) {
    ItemMap_byUID.erase(held);
    std::list<ItemData>& items = *Items();
    for (ItemData& other : items) {
      if (&other != item && other.UID() == item->UID()) {
        ItemMap_byUID.emplace(other.UID(), &other);
        break;
      }
    }
  }
  // The node goes last, because the steps above still read its ids.
  Items()->erase(inItem);
}

ItemData& ItemManager::AppendItem(ItemData inItem) {
  // A std::list does not move its nodes when it grows, so the pointers already in the maps stay
  // valid. The account copy must exist.
  ItemData& item = Items()->emplace_back(std::move(inItem));
  ItemMap_byID[item.StaticID()].push_back(&item);
  ItemMap_byUID.try_emplace(item.UID(), &item);
  return item;
}

void ItemManager::RecountBag() {
  std::list<ItemData>* items = Items();
  if (!items || !AccountManager->AccountData->Info) return;
  int32_t bagCount = 0;
  for (const ItemData& item : *items) {
    const ItemStaticData* row = item.ItemStaticData();
    // Entries are counted, not units: a stack of 5 takes one slot.
    if (row && row->IsCountBag && item.EquipRoleID.empty()) ++bagCount;
  }
  AccountManager->AccountData->Info->BagItemCount = bagCount;
}

void ItemManager::CostItem(std::string_view inUID, int32_t inCount) {
  std::list<ItemData>* items = Items();
  if (!items) return;
  auto it = std::find_if(items->begin(), items->end(), [&](const ItemData& item) { return item.UID() == inUID; });
  if (it == items->end()) return;
  // The subtraction runs in 64 bits because a negative cost adds: 2147483647 less -1 gives
  // 2147483648, which is clamped back to 2147483647.
  it->Count = static_cast<int32_t>(std::clamp<int64_t>(int64_t{it->Count} - inCount,
                                                       std::numeric_limits<int32_t>::min(),
                                                       std::numeric_limits<int32_t>::max()));
  // The removal comes before the recount, which walks the list and would otherwise count the
  // used-up item.
  if (it->Count < 1) RemoveItem(it);
  RecountBag();
  if (AccountManager->CustomStoreManager) AccountManager->CustomStoreManager->RefreshTriggerList("", "", "");
}

void ItemManager::CostItems(const InsertionOrderedMap<int32_t>& inCostItemMap) {
  for (const auto& [uid, count] : inCostItemMap) CostItem(uid, count);
}

void ItemManager::UpdateClientItem(const ItemData& inItemData) {
  std::list<ItemData>* items = Items();
  if (!items) return;
  auto held =
      std::find_if(items->begin(), items->end(), [&](const ItemData& item) { return item.UID() == inItemData.UID(); });
  // The replaced object leaves every index, its old table id's list
  // included when the copy has another (a class-up): nothing may keep
  // pointing at it.
  if (held != items->end()) RemoveItem(held);
  ItemData& stored = Items()->emplace_back(inItemData);
  ItemMap_byID[stored.StaticID()].push_back(&stored);
  ItemMap_byUID[stored.UID()] = &stored;
  if (AccountManager->SkillManager) AccountManager->SkillManager->UpdateMaterialItem(stored);
  if (AccountManager->CustomStoreManager) AccountManager->CustomStoreManager->RefreshTriggerList("", "", "");
}

void ItemManager::UpdateClientItem(const std::vector<ItemData>& inItems) {
  for (const ItemData& item : inItems) UpdateClientItem(item);
}
