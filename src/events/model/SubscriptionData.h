#pragma once

#include <boost/describe.hpp>

// The account's subscription benefits as the server last told them.
struct SubscriptionData {
  // Level 1 is bought and its thirty days are not over yet.
  bool HaveSubscription_1 = false;
  // The same of level 3, which opens the expedition's sweep.
  bool HaveSubscription_3 = false;
};
BOOST_DESCRIBE_STRUCT(SubscriptionData, (), (HaveSubscription_1, HaveSubscription_3))
