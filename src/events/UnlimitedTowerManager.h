#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

class AccountManager;

// The endless towers of one login. The progress and the first-kill list
// arrive with the account copy and with each stage result; the two queries
// here refresh them on demand.
//
// Owned by the account root it is made with; answers after the root has gone
// are dropped. Main thread only.
class UnlimitedTowerManager {
 public:
  static constexpr std::string_view UnlimitedTowerKey = "UnlimitedTower";
  // The layer of the standing tower's stage being fought when the account
  // already has stars on it, else 0; the battle set-up writes it.
  static inline int32_t SelectTowerLayer = 0;

  explicit UnlimitedTowerManager(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;

  // "UnlimitedTowerHandler.QueryFirstKillList": replaces the account's
  // first-kill list; the callback runs whatever the answer.
  void QueryFirstKillList(std::function<void()> inCallback);
  // "UnlimitedTowerHandler.QueryActivityTowerData": replaces the event
  // tower's progress; false for an error or an empty answer, which change
  // nothing.
  void QueryActivityData(std::function<void(bool)> inCallback);
};
