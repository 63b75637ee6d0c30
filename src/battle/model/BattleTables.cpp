/*
 * Binds each battle table's registry path to the InitStaticData function of its row type. Nothing
 * is parsed at this point: Register hands over function pointers, and the rows come from running
 * those parsers later. The paths follow no single pattern (SKILL_TRIGGER in capitals,
 * SkillEffectTriggerStaticData spelled like its type), so a path cannot be worked out from the
 * type name and has to be written out.
 */
#include "battle/model/BattleTables.h"

#include "battle/model/BattleBuffStaticData.h"
#include "battle/model/BonusSkillStaticData.h"
#include "battle/model/HitCRTStaticData.h"
#include "battle/model/SkillEffectTriggerStaticData.h"
#include "battle/model/SkillStaticData.h"
#include "battle/model/SkillTriggerStaticData.h"
#include "battle/model/StarConditionStaticData.h"
#include "battle/model/StatusStaticData.h"
#include "tables/StaticDataControl.h"

void BattleTables::Register() {
  StaticDataControl::RegisterParser("StaticData/SKILL", &SkillStaticData::InitStaticData);
  StaticDataControl::RegisterParser("StaticData/SKILL_TRIGGER", &SkillTriggerStaticData::InitStaticData);
  StaticDataControl::RegisterParser("StaticData/SkillEffectTriggerStaticData",
                                    &SkillEffectTriggerStaticData::InitStaticData);
  StaticDataControl::RegisterParser("StaticData/STATUS", &StatusStaticData::InitStaticData);
  StaticDataControl::RegisterParser("StaticData/BONUS_SKILL", &BonusSkillStaticData::InitStaticData);
  StaticDataControl::RegisterParser("StaticData/HitCRT", &HitCRTStaticData::InitStaticData);
  StaticDataControl::RegisterParser("StaticData/BattleBuff", &BattleBuffStaticData::InitStaticData);
  StaticDataControl::RegisterParser("StaticData/StarCondition", &StarConditionStaticData::InitStaticData);
}
