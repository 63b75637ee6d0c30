#pragma once

#include <boost/describe.hpp>

#include <string>
#include <vector>

// Today's use of friends' battle helpers, as stage results carry it.
struct FriendFightHelpData {
  std::string _id;
  std::string Day;
  // The friends whose helpers were borrowed today.
  std::vector<std::string> UsedAIDs;
};
BOOST_DESCRIBE_STRUCT(FriendFightHelpData, (), (_id, Day, UsedAIDs))
