#include "store/CustomStoreManager.h"

#include "engine/core/Log.h"

CustomStoreManager::CustomStoreManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}

void CustomStoreManager::RefreshTriggerList(std::string_view inStoreID, std::string_view inFailStageID,
                                            std::string_view inLuckyDrawStep) {
  engine::Log::Infof("[CustomStoreManager] RefreshTriggerList '{}' '{}' '{}'", inStoreID, inFailStageID,
                     inLuckyDrawStep);
}

void CustomStoreManager::QueryShowData(bool inForce,
                                       std::function<void(std::shared_ptr<const ::NetCustomStore>)> inCallback) {
  engine::Log::Infof("[CustomStoreManager] QueryShowData force={}: no custom store", inForce);
  if (inCallback) inCallback(nullptr);
}

void CustomStoreManager::ShowProductAD(std::string_view inStoreID, std::function<void()> inCallback) {
  engine::Log::Infof("[CustomStoreManager] ShowProductAD '{}'", inStoreID);
  if (inCallback) inCallback();
}
