#include "items/ItemManager.h"

#include "items/model/ItemData.h"
#include "startup/AccountManager.h"
#include "store/CustomStoreManager.h"

#include <algorithm>
#include <limits>

ItemManager::ItemManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}

void ItemManager::InitItemsMap() {
  m_ItemsByStaticID.clear();
  m_ItemsByUID.clear();
  if (!AccountManager || !AccountManager->AccountData) return;
  for (ItemData& item : AccountManager->AccountData->Items) {
    m_ItemsByStaticID[item.StaticID].push_back(&item);
    // A repeated unique id keeps its first stack, as the list order shows it.
    m_ItemsByUID.try_emplace(item.UID(), &item);
  }
}

ItemData* ItemManager::GetItemByID(std::string_view inStaticID) const {
  auto it = m_ItemsByStaticID.find(inStaticID);
  return it == m_ItemsByStaticID.end() || it->second.empty() ? nullptr : it->second.front();
}

ItemData* ItemManager::GetItemByUID(std::string_view inUID) const {
  auto it = m_ItemsByUID.find(inUID);
  return it == m_ItemsByUID.end() ? nullptr : it->second;
}

void ItemManager::CostItem(std::string_view inUID, int32_t inCount) {
  if (!AccountManager || !AccountManager->AccountData) return;
  ::AccountData& data = *AccountManager->AccountData;
  auto it =
      std::find_if(data.Items.begin(), data.Items.end(), [&](const ItemData& item) { return item.UID() == inUID; });
  if (it == data.Items.end()) return;
  it->Count = static_cast<int>(std::clamp<int64_t>(int64_t{it->Count} - inCount, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
  // The indexes point into the list, so they are rebuilt whenever it changes.
  if (it->Count < 1) {
    data.Items.erase(it);
    InitItemsMap();
  }
  if (data.Info) {
    int bagCount = 0;
    for (const ItemData& item : data.Items) {
      const ::ItemStaticData* row = item.ItemStaticData();
      if (row && row->IsCountBag && item.EquipRoleID.empty()) ++bagCount;
    }
    data.Info->BagItemCount = bagCount;
  }
  if (AccountManager->CustomStoreManager) AccountManager->CustomStoreManager->RefreshTriggerList("", "", "");
}

void ItemManager::CostItems(const InsertionOrderedMap<int32_t>& inItems) {
  for (const auto& [uid, count] : inItems) CostItem(uid, count);
}
