#pragma once

#include "items/model/CreateItemResult.h"
#include "quests/model/QuestData.h"
#include "quests/model/QuestProgress.h"

#include <boost/describe.hpp>

#include <optional>
#include <vector>

// The reply of "QuestHandler.QueryAllQuest".
struct QuestResult {
  ::QuestProgress QuestProgress;
  std::vector<QuestData> Quests;
};
BOOST_DESCRIBE_STRUCT(QuestResult, (), (QuestProgress, Quests))

// The reply of both claims. A reply without the finished bits leaves the
// account's bits as they are.
struct ComplateQuestResult {
  std::optional<::QuestProgress> QuestProgress;
  CreateItemResult Rewards;
};
BOOST_DESCRIBE_STRUCT(ComplateQuestResult, (), (QuestProgress, Rewards))
