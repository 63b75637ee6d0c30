#pragma once

class AccountManager;

// The guild activity skills of one login.
// Owned by the account root it is made with. Main thread only.
class GuildActivitySkillManager {
 public:
  explicit GuildActivitySkillManager(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;
};
