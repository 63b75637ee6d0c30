#include "events/GrowthPlanManager.h"

GrowthPlanManager::GrowthPlanManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}
