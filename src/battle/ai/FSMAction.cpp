/*
 * Supplies the do-nothing defaults of an action and two coroutines that concrete actions can build
 * on: a turn on the spot and a repeated cast attempt. Both hold their progress in the coroutine's
 * locals, since the action object is shared between runners. MonsterRotation just finishes, while
 * RetryCast also ends the runner's action.
 */
#include "battle/ai/FSMAction.h"

#include "battle/ai/FSMAIControl.h"
#include "battle/characters/CharacterControl.h"
#include "engine/runtime/Time.h"

#include <cmath>

void FSMAction::StartAction(FSMAIControl& /*inAI*/) {}

void FSMAction::OnChangeState(FSMAIControl& /*inAI*/, AIState* /*inNewState*/) {}

CoroutineTask FSMAction::MonsterRotation(FSMAIControl& inAI, engine::Vector3 inDirection) {
  CharacterControl* character = inAI.OperateCharacter.get();
  if (!character) co_return;
  engine::Vector3 flat = inDirection;
  flat.y = 0;
  const float heading = character->transform()->rotation().eulerAngles().y;
  const float wanted = engine::Quaternion::LookRotation(flat).eulerAngles().y;
  // Not wrapped at 360, as the character's own turn test.
  if (std::fabs(heading - wanted) <= 7.0f) co_return;
  character->Move(engine::Vector3::zero());
  const float deadline = engine::Time::time() + 2.0f;
  character->FaceTo(inDirection);
  while (true) {
    // Fetched again on each pass because the character may have gone while the task was suspended.
    character = inAI.OperateCharacter.get();
    if (!character) co_return;
    if (character->IsSmoothRotationDone()) {
      if (::CharacterAnimatorControl* animation = character->CharacterAnimatorControl()) animation->ResetTurn();
      co_return;
    }
    if (engine::Time::time() > deadline) co_return;
    co_yield nullptr;
  }
}

CoroutineTask FSMAction::RetryCast(FSMAIControl& inAI, float inTimeOut, bool (*inAttempt)(CharacterControl&),
                                   bool (*inCanTry)(CharacterControl&)) {
  float elapsed = 0;
  while (true) {
    CharacterControl* character = inAI.OperateCharacter.get();
    if (!character) break;
    if (inCanTry && !inCanTry(*character)) break;
    if (inAttempt(*character)) {
      co_yield WaitForTime(0);
      break;
    }
    co_yield WaitForTime(0.1f);
    // Frame time, not the time waited.
    elapsed += engine::Time::deltaTime();
    if (elapsed > inTimeOut || !inAI.Target()) break;
  }
  // Each break leads here, so the action ends once whatever the outcome. It comes last because the
  // change of action drops this very task.
  inAI.EndAction();
}
