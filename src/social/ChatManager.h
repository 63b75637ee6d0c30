#pragma once

class AccountManager;

// The chat channels of one login.
// Owned by the account root it is made with. Main thread only.
class ChatManager {
 public:
  explicit ChatManager(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;
};
