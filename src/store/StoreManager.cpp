#include "store/StoreManager.h"

#include "engine/core/Log.h"
#include "startup/AccountManager.h"

StoreManager::StoreManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}

void StoreManager::QueryStoreProducts(std::function<void(bool)> inCallback) {
  const bool held = AccountManager && AccountManager->AccountData && AccountManager->AccountData->StoreProducts;
  if (!held) engine::Log::Info("[StoreManager] QueryStoreProducts: no store products");
  if (inCallback) inCallback(held);
}
