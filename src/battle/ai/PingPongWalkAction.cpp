/*
 * Runs an endless walk between the spawn point and a point Lenght ahead of it. Process picks the
 * far point and starts WalkToTarget as a nested coroutine for each leg, then stops the character
 * and pauses. The loop breaks only when the character is gone after a leg.
 */
#include "battle/ai/PingPongWalkAction.h"

#include "battle/ai/AIRandom.h"
#include "battle/ai/FSMAIControl.h"
#include "battle/characters/CharacterControl.h"

#include <cmath>

void PingPongWalkAction::StartAction(FSMAIControl& inAI) { inAI.CoroutineManager->StartCoroutine(Process(inAI)); }

CoroutineTask PingPongWalkAction::Process(FSMAIControl& inAI) {
  co_yield WaitForTime(kPauseSeconds);
  CharacterControl* character = inAI.OperateCharacter.get();
  if (!character) {
    inAI.EndAction();
    co_return;
  }
  const engine::Vector3 born = character->BornPosition;
  // With the default Lenght of 5, a spawn at the origin and no rotation, the far end is (0, 0, 5).
  engine::Vector3 target = born + (character->BornRotation * engine::Vector3::forward()) * Lenght;
  for (;;) {
    if (IsRandom) {
      const float degrees = static_cast<float>(AIRandom::Index(360));
      target = born + (engine::Quaternion::Euler(0, degrees, 0) * engine::Vector3::forward()) * Lenght;
    }
    co_yield inAI.CoroutineManager->StartCoroutine(WalkToTarget(inAI, target));
    // The character may have gone while it walked.
    if (!(character = inAI.OperateCharacter.get())) break;
    // WalkToTarget returns with the character still moving, so without this it would drift on
    // through the pause.
    character->Move(engine::Vector3::zero());
    co_yield WaitForTime(kPauseSeconds);

    co_yield inAI.CoroutineManager->StartCoroutine(WalkToTarget(inAI, born));
    if (!(character = inAI.OperateCharacter.get())) break;
    character->Move(engine::Vector3::zero());
    co_yield WaitForTime(kPauseSeconds);
  }
  inAI.EndAction();
}

CoroutineTask PingPongWalkAction::WalkToTarget(FSMAIControl& inAI, engine::Vector3 inTarget) {
  // Compared with squared distances below: the default 1.5 gives 2.25.
  const float arrival = Deviation * Deviation;
  float previous = 0;
  for (;;) {
    CharacterControl* character = inAI.OperateCharacter.get();
    if (!character) co_return;
    const engine::Vector3 toTarget = inTarget - character->transform()->position();
    const float distance = toTarget.sqrMagnitude();
    // Since previous starts at 0, the first check also ends the walk when the squared distance is
    // under kMinProgress, even with a tiny Deviation.
    if (distance < arrival || std::fabs(distance - previous) < kMinProgress) co_return;
    previous = distance;
    character->SetWalkType(EWalkType::WalkType_Forward);
    // Face along the ground: a target above or below must not tilt the body.
    engine::Vector3 facing = toTarget;
    facing.y = 0;
    if (facing.sqrMagnitude() > 0) character->Rotation(engine::Quaternion::LookRotation(facing), false);
    character->Move(toTarget);
    co_yield WaitForTime(CheckPeriod);
  }
}
