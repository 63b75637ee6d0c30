#include "guild/model/GuildTables.h"

#include "guild/model/GuildActivityQuestSkillStaticData.h"
#include "guild/model/GuildStaticData.h"
#include "tables/StaticDataControl.h"

void GuildTables::Register() {
  StaticDataControl::RegisterParser("StaticData/Guild", &Guild::GuildStaticData::InitStaticData);
  StaticDataControl::RegisterParser("StaticData/GuildActivityQuestSkill",
                                    &GuildActivityQuestSkillStaticData::InitStaticData);
}
