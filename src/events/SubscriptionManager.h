#pragma once

#include "events/model/SubscriptionData.h"

#include <optional>

class AccountManager;

// The subscription benefits of one login. Until they are queried the
// account has none, and screens read no data as no subscription.
// Owned by the account root it is made with. Main thread only.
class SubscriptionManager {
 public:
  explicit SubscriptionManager(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;
  // Empty until the benefits were queried.
  std::optional<::SubscriptionData> SubscriptionData;

  // Level 1 holds; false while nothing was queried.
  bool HaveSubscription_1() const { return SubscriptionData && SubscriptionData->HaveSubscription_1; }
  bool HaveSubscription_3() const { return SubscriptionData && SubscriptionData->HaveSubscription_3; }
};
