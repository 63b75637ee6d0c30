#pragma once

#include <functional>

class AccountManager;

// The guild boss of one login.
// Owned by the account root it is made with. Main thread only.
class GuildBossManager {
 public:
  explicit GuildBossManager(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;

  // Queries the guild boss records of the account's guild. The request arrives
  // with the guild boss; until then the call is noted and answered at once.
  void QueryGuildBossDatas(std::function<void()> inCallback = {});
};
