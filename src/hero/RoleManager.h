#pragma once

#include <functional>

class AccountManager;

// The hero service of one login: the hero requests and their replies.
// Owned by the account root it is made with. Main thread only.
class RoleManager {
 public:
  explicit RoleManager(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;

  // Asks the server for every hero of the account. The request arrives with
  // the hero service; until then the call is noted and answered at once.
  void QueryAllRole(std::function<void()> inCallback = {});
};
