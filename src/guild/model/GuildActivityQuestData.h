#pragma once

#include "quests/model/QuestData.h"

#include <boost/describe.hpp>

#include <optional>

// A member's weekly guild activity quest: the held quest it counts with.
struct GuildActivityQuestData {
  ::QuestData QuestData;
};
BOOST_DESCRIBE_STRUCT(GuildActivityQuestData, (), (QuestData))

// The member's weekly guild activity quest info; the rest of it comes with
// the guild activities.
struct GuildActivityQuest_MemberInfo {
  // The quest the member is on; none between quests.
  std::optional<GuildActivityQuestData> NowQuest;
};
BOOST_DESCRIBE_STRUCT(GuildActivityQuest_MemberInfo, (), (NowQuest))
