#pragma once

class AccountManager;

// The third diamond-purchase reward event of one login.
// Owned by the account root it is made with. Main thread only.
class AddGoldRewardManager_C {
 public:
  explicit AddGoldRewardManager_C(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;

  // Forgets the cached table and record, so that the next query goes to the
  // server. The cache arrives with the event's screens; until then there is
  // nothing to forget.
  void ClearCache() { ++ClearCacheCount; }
  int ClearCacheCount = 0;
};
