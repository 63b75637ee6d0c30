#include "guild/model/GuildData.h"

float GuildData::GetSkillValue(eGuildSkillType /*inType*/) const { return 1.0f; }
