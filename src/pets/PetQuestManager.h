#pragma once

class AccountManager;

// The timed pet dispatch quests of one login.
// Owned by the account root it is made with. Main thread only.
class PetQuestManager {
 public:
  explicit PetQuestManager(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;
};
