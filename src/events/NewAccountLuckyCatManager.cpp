/*
 * Gives the shared lucky-cat code its own service and handler.
 */
#include "events/NewAccountLuckyCatManager.h"

NewAccountLuckyCatManager::NewAccountLuckyCatManager(::AccountManager* inAccountManager)
    : LuckyCatEvent(inAccountManager, "NewAccountLuckyCatManager", Handler) {}
