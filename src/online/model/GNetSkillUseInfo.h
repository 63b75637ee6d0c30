#pragma once

#include "battle/model/UseSkillInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <boost/describe.hpp>

#include <string>
#include <vector>

namespace GNET {

// One skill use as it travels between the clients of a room, in the JSON
// mapper's form: what was cast, where the caster stood, which way, and the
// networked object it was aimed at.
struct GNetSkillUseInfo {
  engine::Vector3 Direction;
  std::string SkillID;
  engine::Vector3 Position;
  // The target's network object id; empty without a target or for one that
  // is not networked.
  std::string NetworkID;
  // Status ids for the receivers to add to the caster. Nothing of ours
  // fills it, and a received list is not acted on.
  std::vector<std::string> Buffs;

  // The record of a cast by a caster standing at inPosition.
  static GNetSkillUseInfo CreateInfo(engine::Vector3 inPosition, const UseSkillInfo& inUseSkill,
                                     std::string inTargetNetworkID);
  // The cast to replay, aimed at inTarget (none when the target is unknown
  // here).
  UseSkillInfo CreateUseSkillInfo(engine::Ref<engine::Component> inTarget) const;
};
BOOST_DESCRIBE_STRUCT(GNetSkillUseInfo, (), (Direction, SkillID, Position, NetworkID, Buffs))

}  // namespace GNET
