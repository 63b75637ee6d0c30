#pragma once

class AccountManager;

// The hero-skill requests of one login.
// Owned by the account root it is made with. Main thread only.
class SkillManager {
 public:
  explicit SkillManager(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;
};
