#pragma once

class AccountManager;

// The guild war of one login.
// Owned by the account root it is made with. Main thread only.
class GuildWarManager {
 public:
  explicit GuildWarManager(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;
};
