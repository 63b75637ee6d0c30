#pragma once

#include <boost/describe.hpp>

// How often the lobby opened the quest panel, from its story-quest button and
// from its quest button, since the last report.
struct QuestUICountData {
  int ToQuestCount_ByDrama = 0;
  int ToQuestCount_ByQuest = 0;

  void Clear() {
    ToQuestCount_ByDrama = 0;
    ToQuestCount_ByQuest = 0;
  }
  bool IsEmpty() const { return ToQuestCount_ByDrama == 0 && ToQuestCount_ByQuest == 0; }
};
BOOST_DESCRIBE_STRUCT(QuestUICountData, (), (ToQuestCount_ByDrama, ToQuestCount_ByQuest))

// The play-time report the account root posts as "AccountHandler.DataAnalysis".
struct DataAnalysis {
  // Whole seconds played since the last report.
  int AddPlayTime = 0;
  QuestUICountData QuestUICount;
};
BOOST_DESCRIBE_STRUCT(DataAnalysis, (), (AddPlayTime, QuestUICount))
