/*
 * Loads the skill trigger rows into one shared map of maps and finds them by skill and index;
 * IndexedRows does the storing and searching, and CellLists fills each row's status list when it
 * is first asked for.
 */
#include "battle/model/SkillTriggerStaticData.h"

#include "battle/model/CellLists.h"
#include "battle/model/IndexedRows.h"
#include "battle/model/SkillStaticData.h"

bool SkillTriggerStaticData::InitStaticData(std::string_view inDataText, bool IsFouce) {
  return IndexedRows::Load(s_StaticDataMap, inDataText, IsFouce, &SkillTriggerStaticData::SKILL_ID,
                           &SkillTriggerStaticData::INDEX, "SkillTriggerStaticData");
}

const SkillTriggerStaticData* SkillTriggerStaticData::GetStaticData(std::string_view inSkillID, int32_t inIndex) {
  return IndexedRows::Find(s_StaticDataMap, inSkillID, inIndex);
}

// The leading :: picks the global type, because inside this class the bare name means this method.
const ::SkillStaticData* SkillTriggerStaticData::SkillStaticData() const {
  return ::SkillStaticData::GetStaticData(SKILL_ID);
}

const std::vector<std::string>& SkillTriggerStaticData::StatusList() const {
  return CellLists::Cached(m_StatusList, STATUS_IDs);
}
