#pragma once

#include "battle/model/UseSkillInfo.h"
#include "engine/core/Math.h"
#include "engine/net/NetworkIdentity.h"

#include <string>

class NetCharacter;

namespace engine {
class NetworkBehaviour;
}

// A skill use as the older networking path sends it: what was cast, where
// the caster stood and whom it aimed at, by the network id of the target's
// companion (0 for no target).
struct NetSkillUseInfo {
  engine::Vector3 Direction;
  std::string SkillID;
  engine::Vector3 Position;
  engine::NetworkInstanceId NetworkID = 0;

  // From a skill use of the companion's character.
  static NetSkillUseInfo CreateInfo(const NetCharacter& inCharacter, const UseSkillInfo& inUseSkillInfo);
  // The skill use again; the target is the character of the companion that
  // NetworkID names in the registry of the peer holding `inHolder`, and none
  // when it names nothing there.
  UseSkillInfo CreateUseSkillInfo(const engine::NetworkBehaviour& inHolder) const;
};
