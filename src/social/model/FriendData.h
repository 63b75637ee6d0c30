#pragma once

#include <boost/describe.hpp>

#include <string>

// One game friend of the account. A Name of "@" followed by the error id
// "NoAccount" marks a social-network friend without a game account.
struct FriendData {
  std::string Name;
};
BOOST_DESCRIBE_STRUCT(FriendData, (), (Name))
