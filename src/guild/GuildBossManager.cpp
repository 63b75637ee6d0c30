#include "guild/GuildBossManager.h"

#include "engine/core/Log.h"

GuildBossManager::GuildBossManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}

void GuildBossManager::QueryGuildBossDatas(std::function<void()> inCallback) {
  engine::Log::Info("[GuildBossManager] QueryGuildBossDatas");
  if (inCallback) inCallback();
}
