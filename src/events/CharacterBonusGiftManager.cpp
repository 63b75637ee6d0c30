#include "events/CharacterBonusGiftManager.h"

#include "engine/core/Log.h"

CharacterBonusGiftManager::CharacterBonusGiftManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}

void CharacterBonusGiftManager::QueryTable(bool inForce,
                                           std::function<void(std::shared_ptr<const CharacterBonusGiftTable>)> inCallback) {
  engine::Log::Infof("[CharacterBonusGiftManager] QueryTable force={}: no table", inForce);
  if (inCallback) inCallback(nullptr);
}
