#pragma once

#include <boost/describe.hpp>

#include <string>

// The account's finished quests: bit n of the Base64 bit text (BaseBitData)
// for quest n. The server sets the bits; the client only takes the text from
// the quest replies and reads it. A set bit retires a client-evaluated quest,
// opens the quests that name it as their pre-task and counts towards the
// portrait frame when the quest is an achievement.
struct QuestProgress {
  std::string Progress;
};
BOOST_DESCRIBE_STRUCT(QuestProgress, (), (Progress))
