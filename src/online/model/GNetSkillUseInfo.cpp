/*
 * Packs a skill use into the record that clients exchange and unpacks it again. The way back reads
 * only SkillID and Direction, so the caller handles Position and resolves NetworkID to a target
 * itself.
 */
#include "online/model/GNetSkillUseInfo.h"

#include <utility>

namespace GNET {

GNetSkillUseInfo GNetSkillUseInfo::CreateInfo(engine::Vector3 inPosition, const UseSkillInfo& inUseSkill,
                                              std::string inTargetNetworkID) {
  GNetSkillUseInfo info;
  info.Position = inPosition;
  info.Direction = inUseSkill.Direction;
  info.SkillID = inUseSkill.SkillID;
  info.NetworkID = std::move(inTargetNetworkID);
  return info;
}

UseSkillInfo GNetSkillUseInfo::CreateUseSkillInfo(engine::Ref<engine::Component> inTarget) const {
  return UseSkillInfo(SkillID, Direction, std::move(inTarget));
}

}  // namespace GNET
