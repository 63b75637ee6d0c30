#pragma once

class AccountManager;

// The guild donation quests of one login.
// Owned by the account root it is made with. Main thread only.
class GuildQuestManager {
 public:
  explicit GuildQuestManager(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;
};
