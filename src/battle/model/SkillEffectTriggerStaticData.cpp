/*
 * Loads and looks up the effect rows by handing the static map to the shared two-level table code,
 * with member pointers that tell it which fields hold the skill and the index.
 */
#include "battle/model/SkillEffectTriggerStaticData.h"

#include "battle/model/IndexedRows.h"

bool SkillEffectTriggerStaticData::InitStaticData(std::string_view inDataText, bool IsFouce) {
  return IndexedRows::Load(s_StaticDataMap, inDataText, IsFouce, &SkillEffectTriggerStaticData::SkillID,
                           &SkillEffectTriggerStaticData::Index, "SkillEffectTriggerStaticData");
}

const SkillEffectTriggerStaticData* SkillEffectTriggerStaticData::GetStaticData(std::string_view inSkillID,
                                                                                int32_t inIndex) {
  return IndexedRows::Find(s_StaticDataMap, inSkillID, inIndex);
}
