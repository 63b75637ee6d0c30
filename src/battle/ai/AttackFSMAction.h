#pragma once

#include "battle/ai/FSMAction.h"
#include "engine/core/Math.h"
#include "foundation/core/HookRegistry.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <functional>

class CharacterControl;
struct SkillStaticData;

// Casts one of the character's skills at its target: picks the skill by
// index, turns towards the target, retries while the skill runner refuses
// and waits until the cast has played out.
class AttackFSMAction : public FSMAction {
 public:
  int32_t SkillIndex = 0;
  // Take the skill from the normal-attack list first.
  bool IsNormalSkill = false;
  // Budget of the retries and of the wait on the cast, in summed frame
  // durations.
  float TimeOut = 10;
  // Authored, read by nothing.
  bool AttackNotVisible = false;
  // Without a live, visible target the action ends at once.
  bool NeedTarget = false;
  bool IsFaceToTarget = true;
  // Degrees added to the attack direction about the vertical axis;
  // positive turns clockwise seen from above.
  float AttackRotation = 0;
  // Above 0: end after this share of the fire clip (or this many seconds
  // without a clip) instead of waiting for the cast.
  float ForceUsingTime = -1;
  bool IsForceUseSkill = false;

  // The developer switch of the attack trace; off when not installed.
  static inline std::function<bool()> ShowAIAttack;

  void StartAction(FSMAIControl& inAI) override;

  // The normal-attack list (with inIsNormalSkill), the hot keys, the table
  // row's skills, then the row whose id is the index written in decimal.
  static const SkillStaticData* GetSkill(FSMAIControl& inAI, int inIndex, bool inIsNormalSkill);
  // One cast; true when the skill runner started it.
  bool Attack(CharacterControl& inCaster, CharacterControl* inTarget, engine::Vector3 inDirection,
              const SkillStaticData& inSkill) const;

 private:
  CoroutineTask ProcessAttack(FSMAIControl& inAI);
};
BOOST_DESCRIBE_STRUCT(AttackFSMAction, (FSMAction),
                      (SkillIndex, IsNormalSkill, TimeOut, AttackNotVisible, NeedTarget, IsFaceToTarget, AttackRotation,
                       ForceUsingTime, IsForceUseSkill))
GAME_HOOKS(AttackFSMAction, ShowAIAttack);
