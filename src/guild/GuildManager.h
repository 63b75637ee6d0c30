#pragma once

class AccountManager;

// The guild requests of one login: membership, roles and check-in.
// Owned by the account root it is made with. Main thread only.
class GuildManager {
 public:
  explicit GuildManager(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;
};
