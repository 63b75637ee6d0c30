#include "social/MailManager.h"

MailManager::MailManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}
