#pragma once

#include <functional>

class AccountManager;

// The seven-day and returning-player sign-in of one login.
// Owned by the account root it is made with. Main thread only.
class SignInManager {
 public:
  explicit SignInManager(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;

  // Records the returning player's sign-in time on the server. The request
  // arrives with the sign-in rewards; until then the call is noted and
  // answered at once.
  void SaveReturnLastSignInTime(std::function<void()> inCallback = {});
};
