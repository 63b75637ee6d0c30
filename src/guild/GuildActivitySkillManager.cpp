#include "guild/GuildActivitySkillManager.h"

GuildActivitySkillManager::GuildActivitySkillManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}
