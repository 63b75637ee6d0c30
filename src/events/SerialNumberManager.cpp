#include "events/SerialNumberManager.h"

SerialNumberManager::SerialNumberManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}
