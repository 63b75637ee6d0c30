#pragma once

#include "events/model/SubscriptionData.h"

#include <functional>
#include <optional>
#include <string_view>

class AccountManager;
struct WWWError;

// The subscription benefits of one login. Until a query succeeds the
// account has none: readers test for a kept record first.
// Owned by the account root it is made with; its requests are dropped once
// the root is gone. Main thread only.
class SubscriptionManager {
 public:
  static constexpr std::string_view QuerySubscriptionRoute = "SubscriptionHandler.QuerySubscription";

  explicit SubscriptionManager(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;
  // The last record received; empty until a query succeeded. A day change
  // keeps it.
  std::optional<::SubscriptionData> SubscriptionData;

  // Asks the server every time: there is no cache to answer from. A reply
  // replaces the kept record and the callback gets it with no error; an
  // error (or a reply that does not map) keeps the record and the callback
  // gets the error and null.
  void QuerySubscriptionData(std::function<void(const WWWError*, const ::SubscriptionData*)> inCallback);

  // Level 1 halves the pets' dispatch times; level 3 opens the expedition's
  // sweep. False while no record is kept.
  bool HaveSubscription_1() const { return SubscriptionData && SubscriptionData->HaveSubscription_1(); }
  bool HaveSubscription_3() const { return SubscriptionData && SubscriptionData->HaveSubscription_3(); }
};
