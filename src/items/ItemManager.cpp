#include "items/ItemManager.h"

#include "items/model/ItemData.h"
#include "startup/AccountManager.h"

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
