#include "events/CharacterBonusGiftManager.h"

CharacterBonusGiftManager::CharacterBonusGiftManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}
