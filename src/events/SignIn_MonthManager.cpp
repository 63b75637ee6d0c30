#include "events/SignIn_MonthManager.h"

SignIn_MonthManager::SignIn_MonthManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}
