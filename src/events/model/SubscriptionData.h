#pragma once

#include <boost/describe.hpp>

// The account's subscription benefits as the server last told them.
struct SubscriptionData {
  // Level 1 is bought and its thirty days are not over yet.
  bool HaveSubscription_1 = false;
};
BOOST_DESCRIBE_STRUCT(SubscriptionData, (), (HaveSubscription_1))
