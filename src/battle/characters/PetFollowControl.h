#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/runtime/Task.h"

#include <boost/describe.hpp>

#include <string_view>

class CharacterControl;
struct SkillTriggerStaticData;

// The battle pet of a combatant: a scene object of its own, made by the
// combatant beside it (the pet is no combatant). It floats after its master
// at a random offset, faces its master or its target, shoots the battle
// camera's target at a fixed interval with the master's skill runner, and
// casts the pet skill (statuses on the master) when asked.
//
// Lives as long as its scene object; its tasks stop with it. Main thread
// only.
class PetFollowControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "PetFollowControl";
  static constexpr float kFacingInterval = 0.5f;
  static constexpr float kMissileDelay = 0.4f;

  enum class MotionState { Idle = 0, Attacking = 1, Follow = 2 };

  MotionState _MotionState = MotionState::Idle;
  engine::Ref<engine::GameObject> MasterObject;
  // The master, found on MasterObject at start.
  engine::Ref<::CharacterControl> CharacterControl;
  // The pet's own controller, or none.
  engine::Ref<engine::Animator> Animator;
  engine::Ref<engine::GameObject> _FollowTarget;
  // Faced and attacked.
  engine::Ref<engine::GameObject> _FocusTarget;
  float FollowSpeed = 3;
  // Half-width of the random offset.
  float PosRandomRange = 1.5f;
  // Seconds between offset changes.
  float PosRandomPeriod = 3;
  engine::Vector3 LocalRandPos;
  float fAttackUpdateTime = 0;
  float fModeUpdateTime = 0;
  // The follow point, refreshed every kFacingInterval.
  engine::Vector3 _NextPos;

  virtual void SetMaster(engine::GameObject* inMaster);
  void OnFocusChange(::CharacterControl* inFocus);
  void PetNormalAttack(::CharacterControl* inTarget);
  // Also the room's way of playing a remote player's pet attack.
  void ProcessPetNormalAttack(const SkillTriggerStaticData& inTrigger, ::CharacterControl* inTargetCharacter);
  // Asks for the pet skill; true when it was used (the statuses of a room
  // character wait for the room's answer).
  virtual bool OnPetSkill();
  // The pet skill's statuses on the master; also run on the room's answer.
  void ProcessPetSkill();

 protected:
  void Start() override;
  void OnEnable() override;
  void Update() override;

 private:
  void MovementStep(float inDeltaTime);
  void AttackStep(float inDeltaTime);
  engine::Task CoRandomPosition();
  engine::Task CoFireMissile(const SkillTriggerStaticData* inTrigger, engine::Ref<::CharacterControl> inTarget);
};
BOOST_DESCRIBE_STRUCT(PetFollowControl, (engine::Behaviour), (FollowSpeed, PosRandomRange, PosRandomPeriod))
