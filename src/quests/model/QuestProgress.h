#pragma once

#include <boost/describe.hpp>

// The account's quest counters; its fields arrive with the quests.
struct QuestProgress {};
BOOST_DESCRIBE_STRUCT(QuestProgress, (), ())
