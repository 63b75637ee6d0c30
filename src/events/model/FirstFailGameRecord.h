#pragma once

#include <boost/describe.hpp>

// The server's note of the first-failure consolation reward for an account.
struct FirstFailGameRecord {
  // The account has received the reward.
  bool Rewarded = false;
};
BOOST_DESCRIBE_STRUCT(FirstFailGameRecord, (), (Rewarded))
