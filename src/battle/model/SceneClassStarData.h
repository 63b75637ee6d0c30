#pragma once

#include <boost/describe.hpp>

#include <string>
#include <vector>

// The account's star-reward record of one chapter and stage type.
struct SceneClassStarData {
  // The server's record id.
  std::string _id;
  std::string ClassID;
  // The stage type of the chapter's stages, as its number.
  int Type = 1;
  // The reward steps taken.
  std::vector<int> GetRewards;
};
BOOST_DESCRIBE_STRUCT(SceneClassStarData, (), (_id, ClassID, Type, GetRewards))
