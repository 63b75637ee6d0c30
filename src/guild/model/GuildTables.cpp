/*
 * Ties the name of each guild table to the function that parses its text, so that the table
 * registry can fill the static maps the guild code reads. Nothing is loaded here; a table stays
 * empty until the registry hands its text to the parser.
 */
#include "guild/model/GuildTables.h"

#include "guild/model/GuildActivityQuestSkillStaticData.h"
#include "guild/model/GuildActivityQuestStaticData.h"
#include "guild/model/GuildCheckinRewardStaticData.h"
#include "guild/model/GuildQuestStaticData.h"
#include "guild/model/GuildSkillIconStaticData.h"
#include "guild/model/GuildStaticData.h"
#include "tables/StaticDataControl.h"

void GuildTables::Register() {
  StaticDataControl::RegisterParser("StaticData/Guild", &Guild::GuildStaticData::InitStaticData);
  // Appends to the level rows: the registry reads it after "StaticData/Guild".
  StaticDataControl::RegisterParser("StaticData/GuildCheckinReward", &Guild::GuildCheckinRewardStaticData::InitStaticData);
  StaticDataControl::RegisterParser("StaticData/GuildSkillIcon", &Guild::GuildSkillIconStaticData::InitStaticData);
  // Skills and level costs are separate tables: the cost is looked up by level alone, so one cost
  // row serves every activity skill.
  StaticDataControl::RegisterParser("StaticData/GuildActivityQuestSkill",
                                    &GuildActivityQuestSkillStaticData::InitStaticData);
  StaticDataControl::RegisterParser("StaticData/GuildActivityQuestSkillLevel",
                                    &GuildActivityQuestSkillLevelStaticData::InitStaticData);
  // The parser fills two maps from one text, by ID and by level group.
  StaticDataControl::RegisterParser("StaticData/GuildQuest", &Guild::GuildQuestStaticData::InitStaticData);
  StaticDataControl::RegisterParser("StaticData/GuildActivityQuest", &GuildActivityQuestStaticData::InitStaticData);
  StaticDataControl::RegisterParser("StaticData/GuildActivityQuestReward",
                                    &GuildActivityQuestRewardStaticData::InitStaticData);
}
