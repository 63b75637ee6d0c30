#include "online/AIPVPManager.h"

AIPVPManager::AIPVPManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}
