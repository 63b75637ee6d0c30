/*
 * Ties the stage requests to one account root, storing only its pointer.
 */
#include "battle/StageManager.h"

StageManager::StageManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}
