#include "items/GemManager.h"

GemManager::GemManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}
