/*
 * Turns a local skill use into a record that can be sent, and back, replacing the target pointer
 * by a network id because a pointer means nothing on another peer.
 */
#include "online/rooms/legacy/NetSkillUseInfo.h"

#include "battle/characters/CharacterControl.h"
#include "engine/core/GameObject.h"
#include "engine/net/NetworkBehaviour.h"
#include "online/rooms/legacy/NetCharacter.h"

NetSkillUseInfo NetSkillUseInfo::CreateInfo(const NetCharacter& inCharacter, const UseSkillInfo& inUseSkillInfo) {
  NetSkillUseInfo info;
  info.Direction = inUseSkillInfo.Direction;
  info.SkillID = inUseSkillInfo.SkillID;
  if (const ::CharacterControl* caster = inCharacter.CharacterControl.get())
    info.Position = caster->transform()->position();
  // A target that is no character, or has no companion, leaves NetworkID at 0.
  const auto* target = dynamic_cast<const ::CharacterControl*>(inUseSkillInfo.TargetCharacterControl.get());
  if (const ::NetCharacter* companion = target ? target->NetCharacter.get() : nullptr)
    info.NetworkID = companion->netId();
  return info;
}

UseSkillInfo NetSkillUseInfo::CreateUseSkillInfo(const engine::NetworkBehaviour& inHolder) const {
  UseSkillInfo use(SkillID, Direction);
  // Id 0 is never looked up, and an unknown id also ends in a skill use without a target.
  const engine::NetworkIdentity* found = NetworkID != 0 ? inHolder.FindLocalObject(NetworkID) : nullptr;
  const ::NetCharacter* companion = found ? found->GetComponent<::NetCharacter>() : nullptr;
  if (companion && companion->CharacterControl) use.TargetCharacterControl = companion->CharacterControl.get();
  return use;
}
