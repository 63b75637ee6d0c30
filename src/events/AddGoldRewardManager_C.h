#pragma once

#include <functional>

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

  // Fetches the event's table, or reuses the held one. The request arrives
  // with the event's screens; until then the call is noted and answered at
  // once, without a table.
  void QueryTable(std::function<void()> inCallback);
  int QueryTableCount = 0;
};
