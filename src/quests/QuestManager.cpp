#include "quests/QuestManager.h"

#include "engine/core/Log.h"

#include <boost/describe/enum_to_string.hpp>

QuestManager::QuestManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}

void QuestManager::ProcessQuestProgress(QuestType inType, int inValue, int inValue2) {
  engine::Log::Infof("[QuestManager] progress {} {} {}", boost::describe::enum_to_string(inType, "?"), inValue,
                     inValue2);
}
