/*
 * Keeps the runner's character within a ring around its target, stepping in or out until it is
 * inside and, with IsContinueToTimeout, circling there. ProcessKeepDistance first turns the
 * character to the target, then steps once per CheckPeriod and hands over to ProcessRunCircle when
 * CheckKeepDistanceAction holds. Both loops advance one clock, FloatVars[TimeKey] on the runner,
 * so circling uses up the time of the whole action.
 */
#include "battle/ai/KeepDistanceFSMAction.h"

#include "battle/ai/AIRandom.h"
#include "battle/ai/FSMAIControl.h"
#include "battle/characters/CharacterControl.h"

namespace {

// -1 or 0 with equal chance: the budget's spread.
float BudgetSpread() { return static_cast<float>(AIRandom::Index(2) - 1); }

engine::Vector3 TurnAboutUp(engine::Vector3 inVector, float inDegrees) {
  return engine::Quaternion::AngleAxis(inDegrees, engine::Vector3::up()) * inVector;
}

}  // namespace

void KeepDistanceFSMAction::StartAction(FSMAIControl& inAI) {
  inAI.CoroutineManager->StartCoroutine(ProcessKeepDistance(inAI));
}

// Resets walk type and speed just as the end of ProcessKeepDistance does, for a run that is left
// before it gets there.
void KeepDistanceFSMAction::OnChangeState(FSMAIControl& inAI, AIState* /*inNewState*/) {
  CharacterControl* character = inAI.OperateCharacter.get();
  if (!character) return;
  character->SetWalkType(EWalkType::WalkType_None);
  character->ResetSpeed();
}

bool KeepDistanceFSMAction::CheckKeepDistanceAction(const CharacterControl* inCharacter,
                                                    const CharacterControl* inTarget) const {
  if (!inCharacter || !inTarget) return false;
  const float squared = (inTarget->transform()->position() - inCharacter->transform()->position()).sqrMagnitude();
  // Deviation is the full width of the ring: Distance 5 with Deviation 2 accepts 4 to 6, compared
  // as 16 to 36 on the squared length.
  const float near = Distance - Deviation / 2;
  const float far = Distance + Deviation / 2;
  return squared >= near * near && squared <= far * far;
}

// Points from the target to the character, so it leads away from the target; callers negate it to
// approach or to face the target.
engine::Vector3 KeepDistanceFSMAction::GetToOperateCharacterVector(FSMAIControl& inAI) {
  CharacterControl* character = inAI.OperateCharacter.get();
  if (!character) return engine::Vector3::zero();
  CharacterControl* target = inAI.Target();
  if (!target) return character->transform()->forward();
  return character->transform()->position() - target->transform()->position();
}

CoroutineTask KeepDistanceFSMAction::ProcessKeepDistance(FSMAIControl& inAI) {
  // The entry lives on the runner and keeps the sum of an earlier run, so it has to be set back.
  inAI.FloatVars[TimeKey] = 0;
  if (CharacterControl* target = inAI.Target(); target && inAI.OperateCharacter) {
    const engine::Vector3 toTarget =
        target->transform()->position() - inAI.OperateCharacter->transform()->position();
    co_yield inAI.CoroutineManager->StartCoroutine(MonsterRotation(inAI, toTarget));
  }
  const float budget = Timeout + BudgetSpread();
  while (inAI.FloatVars[TimeKey] <= budget) {
    // Adds the planned period, not measured time. With Timeout 5 the budget is 4 or 5.
    inAI.FloatVars[TimeKey] += CheckPeriod;
    co_yield WaitForTime(CheckPeriod);
    // Leaves by break, so that the stop, the speed reset and EndAction after the loop still run.
    if (!inAI.Target() || !inAI.OperateCharacter) break;
    const engine::Vector3 outward = GetToOperateCharacterVector(inAI);
    if (CheckKeepDistanceAction(inAI.OperateCharacter.get(), inAI.Target())) {
      if (!IsContinueToTimeout) break;
      co_yield inAI.CoroutineManager->StartCoroutine(ProcessRunCircle(inAI));
    }
    CharacterControl* character = inAI.OperateCharacter.get();
    if (!character) break;
    // The step after circling still goes by the vector measured before it.
    engine::Vector3 move;
    // The middle of the ring decides, not its edges: with Distance 5, a character at 6.5 walks
    // forward and one at 3.5 walks back.
    if (outward.sqrMagnitude() > Distance * Distance) {
      character->SetWalkType(EWalkType::WalkType_Forward);
      move = -outward;
    } else {
      character->SetWalkType(EWalkType::WalkType_Back);
      move = outward;
    }
    character->Move(TurnAboutUp(move, AIRandom::Range(-20, 20)));
    if (CharacterControl* target = inAI.Target())
      character->FaceTo(target->transform()->position() - character->transform()->position());
    else
      character->FaceTo(-outward);
  }
  if (CharacterControl* character = inAI.OperateCharacter.get()) {
    character->SetWalkType(EWalkType::WalkType_None);
    character->Move(engine::Vector3::zero());
    character->ResetSpeed();
  }
  inAI.EndAction();
}

CoroutineTask KeepDistanceFSMAction::ProcessRunCircle(FSMAIControl& inAI) {
  const bool clockwise = AIRandom::Index(2) == 0;
  const float budget = Timeout + BudgetSpread();
  // The check fails for a missing character or target, which is why character is used below
  // without a null test. Leaving the ring also ends the circling, and the caller then steps back
  // towards it.
  while (CheckKeepDistanceAction(inAI.OperateCharacter.get(), inAI.Target()) && inAI.FloatVars[TimeKey] <= budget) {
    CharacterControl* character = inAI.OperateCharacter.get();
    const engine::Vector3 outward = GetToOperateCharacterVector(inAI);
    // Facing the target, a 100-degree turn of the outward vector is a step
    // sideways and slightly inwards. Positive angles about up turn
    // clockwise seen from above.
    if (clockwise) {
      character->SetWalkType(EWalkType::WalkType_Left);
      // An outward vector of (0, 0, 5) becomes about (4.9, 0, -0.9), which is to the left of a
      // character facing the target.
      character->Move(TurnAboutUp(outward, 100));
    } else {
      character->SetWalkType(EWalkType::WalkType_Right);
      character->Move(TurnAboutUp(outward, -100));
    }
    character->FaceTo(-outward);
    co_yield WaitForTime(CheckPeriod * 2);
    // Charges both periods of the wait to the shared clock, so the caller's budget shrinks by the
    // same amount.
    inAI.FloatVars[TimeKey] += CheckPeriod * 2;
  }
}
