#pragma once

#include "items/model/ItemData.h"
#include "items/model/RewardItem.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

class AccountManager;

// The server's business events for one login.
// Owned by the account root it is made with. Main thread only.
//
// So far only what a lost battle's first-failure offer reads; the event
// queries and claims come with the reward events.
class BusinessActivityManager {
 public:
  // One event's reward list.
  struct ActivityRewardTable {
    std::vector<RewardItem> AllRewardItems;
  };

  explicit BusinessActivityManager(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;

  // The first-failure reward has been taken.
  static inline bool FirstFailGameRecord = false;
  // The event reward lists by feature key.
  std::map<std::string, ActivityRewardTable, std::less<>> ActivityRweardTables;

  // The first-failure reward list from the cache under its feature key;
  // none when it is not there (asking the server comes with the events).
  void QueryFirstFailGameRewardTable(std::function<void(const ActivityRewardTable*)> inCallback) const;
  // Claims the first-failure reward. Until the events arrive nothing is
  // sent and the claim answers none, as a failed one does.
  void FirstFailGameReward(std::function<void(const std::vector<ItemData>*)> inCallback);
};
