/*
 * Builds a cast request stamped with the game clock and finds its SKILL row on demand. The
 * constructor with a target delegates to the other, so both set Ticks the same way.
 */
#include "battle/model/UseSkillInfo.h"

#include "battle/model/SkillStaticData.h"
#include "foundation/core/TimeHelper.h"

#include <utility>

UseSkillInfo::UseSkillInfo(std::string inSkillID, engine::Vector3 inDirection)
    : SkillID(std::move(inSkillID)), Direction(inDirection), Ticks(TimeHelper::NowTime().ticks()) {}

UseSkillInfo::UseSkillInfo(std::string inSkillID, engine::Vector3 inDirection, engine::Ref<engine::Component> inTarget)
    : UseSkillInfo(std::move(inSkillID), inDirection) {
  TargetCharacterControl = std::move(inTarget);
}

const ::SkillStaticData* UseSkillInfo::SkillStaticData() const {
  // Keeping the ID rather than the row: a table reload frees the rows.
  if (_StaticData) return ::SkillStaticData::GetStaticData(*_StaticData);
  const ::SkillStaticData* row = ::SkillStaticData::GetStaticData(SkillID);
  // A miss fixes nothing, so the next call tries again with the current SkillID.
  if (row) _StaticData = SkillID;
  return row;
}
