#include "events/SubscriptionManager.h"

SubscriptionManager::SubscriptionManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}
