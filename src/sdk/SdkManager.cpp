#include "sdk/SdkManager.h"

SdkManager::SdkManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}
