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

  // Forgets the cached table and record, so that the next query goes to the
  // server. The cache arrives with the event's screens; until then there is
  // nothing to forget.
  void ClearCache() { ++ClearCacheCount; }
  int ClearCacheCount = 0;
};
