#pragma once

#include <functional>

class AccountManager;

// The spent-diamond reward event of one login.
// Owned by the account root it is made with. Main thread only.
class CostGoldRewardManager {
 public:
  explicit CostGoldRewardManager(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;

  // Re-queries the player's spent-diamond record. The request arrives with the
  // reward events; until then the call is noted and answered at once.
  void QueryRecord(bool inForce, std::function<void()> inCallback = {});

  // Forgets the cached table and record, so that the next query goes to the
  // server. The cache arrives with the event's screens; until then there is
  // nothing to forget.
  void ClearCache() { ++ClearCacheCount; }
  int ClearCacheCount = 0;
};
