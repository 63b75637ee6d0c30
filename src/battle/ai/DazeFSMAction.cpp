/*
 * Keeps the character standing through several stages: turn to the target, wait out a cast, get
 * the daze motion started, and hold it until Period is used up. One elapsed counter runs across
 * the last three, so time spent waiting shortens the motion. The character can vanish during a
 * wait, so self is tested again before it is used after one.
 */
#include "battle/ai/DazeFSMAction.h"

#include "battle/ai/FSMAIControl.h"
#include "battle/characters/CharacterAnimatorControl.h"
#include "battle/characters/CharacterControl.h"
#include "battle/characters/CharacterSkillControl.h"
#include "engine/runtime/Time.h"
#include "foundation/core/MathHelper.h"

void DazeFSMAction::StartAction(FSMAIControl& inAI) { inAI.CoroutineManager->StartCoroutine(Process(inAI)); }

void DazeFSMAction::OnChangeState(FSMAIControl& inAI, AIState* inNewState) {
  FSMAction::OnChangeState(inAI, inNewState);
  CharacterControl* self = inAI.OperateCharacter.get();
  if (::CharacterAnimatorControl* animator = self ? self->CharacterAnimatorControl() : nullptr) animator->DazeStop();
}

CoroutineTask DazeFSMAction::Process(FSMAIControl& inAI) {
  // Summed frame durations: the daze lasts game time, not wall-clock time.
  float elapsed = 0;
  const engine::Ref<CharacterControl> self = inAI.OperateCharacter.get();
  if (!self || self->IsDead()) {
    inAI.EndAction();
    co_return;
  }
  self->Move(engine::Vector3::zero());
  ::CharacterAnimatorControl* animator = self->CharacterAnimatorControl();

  // Without an animator or a motion name, or under MotionMoveLimit, the action only lets Period
  // pass, with no turn and no wait for a cast.
  if (!animator || animator->MotionMoveLimit() || MotionName.empty()) {
    while (elapsed < Period) {
      co_yield nullptr;
      elapsed += engine::Time::deltaTime();
    }
    inAI.EndAction();
    co_return;
  }

  // Target_NoAuto reads the stored target without searching for one. Time spent on the turn is not
  // counted in elapsed.
  if (CharacterControl* target = inAI.Target_NoAuto()) {
    const engine::Vector3 direction = target->transform()->position() - self->transform()->position();
    co_yield inAI.CoroutineManager->StartCoroutine(MonsterRotation(inAI, direction));
    if (!self) {
      inAI.EndAction();
      co_return;
    }
  }

  while (self->CharacterSkillControl && self->CharacterSkillControl->NowSkillStaticData) {
    co_yield nullptr;
    if (!self) {
      inAI.EndAction();
      co_return;
    }
    elapsed += engine::Time::deltaTime();
    if (elapsed > Period) {
      animator = self->CharacterAnimatorControl();
      if (animator && animator->Daze(MotionName, IsLoopMotion)) animator->DazeStop();
      inAI.EndAction();
      co_return;
    }
  }

  // Daze can refuse, so it is asked again each tick until it accepts or Period runs out.
  while (true) {
    animator = self->CharacterAnimatorControl();
    if (animator && animator->Daze(MotionName, IsLoopMotion)) break;
    co_yield nullptr;
    if (!self) {
      inAI.EndAction();
      co_return;
    }
    elapsed += engine::Time::deltaTime();
    if (elapsed > Period) {
      inAI.EndAction();
      if (::CharacterAnimatorControl* stop = self->CharacterAnimatorControl()) stop->DazeStop();
      co_return;
    }
  }

  // If the waits above took 0.4 of a Period of 1, the motion is held for about 0.6.
  while (elapsed <= Period) {
    elapsed += engine::Time::deltaTime();
    co_yield nullptr;
    if (!self) {
      inAI.EndAction();
      co_return;
    }
  }
  if (::CharacterAnimatorControl* stop = self->CharacterAnimatorControl()) stop->DazeStop();
  // A short random pause follows the motion, and the runner moves on only after it.
  co_yield WaitForTime(MathHelper::RandomFloat(0.1f, 0.5f));
  inAI.EndAction();
}
