#pragma once

class AccountManager;

// The timed pet dispatch quests of one login.
// Owned by the account root it is made with. Main thread only.
class PetQuestManager {
 public:
  explicit PetQuestManager(::AccountManager* inAccountManager);
  virtual ~PetQuestManager() = default;

  ::AccountManager* AccountManager = nullptr;

  // A dispatch needs the player's attention. Dispatches come with the pets;
  // until then none does.
  virtual bool DispatchRemindCheck() const { return false; }
};
