#pragma once

#include <boost/describe.hpp>

#include <string>

// The account's quest counters; its fields arrive with the quests.
struct QuestProgress {
  // One bit per finished quest id, as Base64 text.
  std::string Progress;
};
BOOST_DESCRIBE_STRUCT(QuestProgress, (), (Progress))
