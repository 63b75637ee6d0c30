#include "guild/GuildActivityQuestManager.h"

GuildActivityQuestManager::GuildActivityQuestManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}

void GuildActivityQuestManager::QueryMemberQuestInfo(bool /*inForce*/, MemberInfoCallback inCallback) {
  if (inCallback) inCallback(nullptr);
}
