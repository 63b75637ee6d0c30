#pragma once

class AccountManager;

// The month-card benefits of one login.
// Owned by the account root it is made with. Main thread only.
class MonthCardManager {
 public:
  explicit MonthCardManager(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;

  // Forgets the cached month-card status, so that the next query goes to the
  // server. The cache arrives with the event's screens; until then there is
  // nothing to forget.
  void ClearCache() { ++ClearCacheCount; }
  int ClearCacheCount = 0;
};
