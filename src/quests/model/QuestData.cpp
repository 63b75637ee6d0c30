/*
 * Looks up a quest's table row and decides from it whether the counted value completes the quest.
 */
#include "quests/model/QuestData.h"

#include "foundation/core/TimeHelper.h"
#include "quests/model/QuestStaticData.h"
#include "quests/model/QuestType.h"

DateTime QuestData::Now() { return TimeHelper::NowTime(); }

const ::QuestStaticData* QuestData::QuestStaticData() const {
  return ::QuestStaticData::GetQuestStaticData(StaticID);
}

bool QuestData::IsComplated() const {
  const ::QuestStaticData* row = QuestStaticData();
  if (!row) return false;
  switch (static_cast<QuestType>(row->Type)) {
    case QuestType::StageProgress:
      // The row's Value is the stage id for this type, so progress is a plain 1 or 0 and not
      // compared with it.
      return Value == 1;
    case QuestType::EquipSet:
      // Six or more completes it; the row's target and condition are not read.
      return Value > 5;
    case QuestType::GuildBoss_Rank:
    case QuestType::WorldBoss_Rank:
    case QuestType::WBossCup:
      // A rank of 0 is "not ranked", not the best rank.
      if (Value == 0) return false;
      break;
    default:
      break;
  }
  // Value 20 with Value2 3 has target 3; with Value2 0 the target is 20.
  const int32_t target = row->Value2 >= 1 ? row->Value2 : row->Value;
  if (row->Condition == "==") return Value == target;
  if (row->Condition == ">=") return Value >= target;
  if (row->Condition == "<=") return Value <= target;
  // A condition other than these three never completes.
  return false;
}
