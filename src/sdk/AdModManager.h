#pragma once

#include "net/WWWError.h"

#include <functional>
#include <memory>

class AccountManager;
struct AdMobData;

// The rewarded-video advertisements of one login: the server's settings for
// them. The settings are process-wide and outlive logins.
// Owned by the account root it is made with. Main thread only.
class AdModManager {
 public:
  explicit AdModManager(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;
  // The advertisement data; none until the rewarded videos load it.
  std::shared_ptr<const ::AdMobData> AdMobData;

  // Test mode; every login bulletin that arrives sets it.
  static inline bool IsTestServer = true;
  // Rewarded videos per day and diamonds per video, until the server's
  // settings arrive.
  static inline int MaxCount = 10;
  static inline int RewardCount = 20;

  // "SdkHandler.QueryAdMobServerData": on success MaxCount and RewardCount
  // take the reply's values; on an error they stay. The callback gets the
  // error or null.
  void QueryAdMobServerData(std::function<void(const WWWError*)> inCallback);

  static void ResetForTests();
};
