/*
 * Connects the names of the event tables with the static functions that parse their text. Nothing
 * is loaded here: the registry receives the functions' addresses, and the rows appear only when a
 * parser is run.
 */
#include "events/model/EventTables.h"

#include "events/model/ActivityStaticData.h"
#include "events/model/CarnivalData.h"
#include "events/model/ExtraDropRateStaticData.h"
#include "events/model/GrowthPlanData.h"
#include "events/model/GuildBossRewardStaticData.h"
#include "events/model/LittleMaryData.h"
#include "tables/StaticDataControl.h"

void EventTables::Register() {
  StaticDataControl::RegisterParser("StaticData/Activity", &ActivityStaticData::InitStaticData);
  // Shared by the guild boss and the world boss by stage.
  StaticDataControl::RegisterParser("StaticData/GuildBossReward", &GuildBossRewardStaticData::InitStaticData);
  StaticDataControl::RegisterParser("StaticData/GrowthPlan", &GrowthPlanStaticData::InitStaticData);
  StaticDataControl::RegisterParser("StaticData/LittleMaryDrop", &LittleMaryDropStaticData::InitStaticData);
  StaticDataControl::RegisterParser("StaticData/ExtraDropRate", &ExtraDropRateStaticData::InitStaticData);
  // Neither carnival parser reads the other's map or the quest table, so the order of these
  // entries does not matter to them.
  StaticDataControl::RegisterParser("StaticData/CarnivalQuest", &CarnivalQuestStaticData::InitStaticData);
  StaticDataControl::RegisterParser("StaticData/CarnivalReward", &CarnivalRewardStaticData::InitStaticData);
}
