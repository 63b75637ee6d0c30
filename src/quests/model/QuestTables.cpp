/*
 * Hands the table registry one parser function for each of three table paths; a path has to match
 * the name its table is loaded under.
 */
#include "quests/model/QuestTables.h"

#include "quests/model/DialogStaticData.h"
#include "quests/model/QuestStaticData.h"
#include "quests/model/TeachingStaticData.h"
#include "tables/StaticDataControl.h"

void QuestTables::Register() {
  StaticDataControl::RegisterParser("StaticData/Quest", &QuestStaticData::InitStaticData);
  StaticDataControl::RegisterParser("StaticData/Teaching", &TeachingStaticData::InitStaticData);
  StaticDataControl::RegisterParser("StaticData/Dialog", &DialogStaticData::InitStaticData);
}
