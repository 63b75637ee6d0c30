#pragma once

class AccountManager;

// The weekly guild activity quests of one login.
// Owned by the account root it is made with. Main thread only.
class GuildActivityQuestManager {
 public:
  explicit GuildActivityQuestManager(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;
};
