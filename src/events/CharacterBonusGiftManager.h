#pragma once

class AccountManager;

// The character packs of one login.
// Owned by the account root it is made with. Main thread only.
class CharacterBonusGiftManager {
 public:
  explicit CharacterBonusGiftManager(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;
};
