#include "hero/SkillManager.h"

SkillManager::SkillManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}
