#pragma once

#include <boost/describe.hpp>

#include <string>
#include <vector>

// The account's star-reward record of one chapter.
struct SceneClassStarData {
  std::string _id;
  std::string ClassID;
  int Type = 0;
  // The reward steps taken.
  std::vector<int> GetRewards;
};
BOOST_DESCRIBE_STRUCT(SceneClassStarData, (), (_id, ClassID, Type, GetRewards))
