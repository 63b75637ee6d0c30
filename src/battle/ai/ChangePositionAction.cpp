/*
 * Works out a landing place from the wave's space or the main player's facing, adds a random
 * spread, and moves the character there in one step. A missing object becomes a failure text,
 * which goes to the runner's OnAIError instead of moving anything.
 */
#include "battle/ai/ChangePositionAction.h"

#include "battle/ai/AIRandom.h"
#include "battle/ai/FSMAIControl.h"
#include "battle/characters/CharacterControl.h"
#include "battle/scene/BattleStageControl.h"
#include "battle/scene/WaveControl.h"

#include <exception>
#include <stdexcept>
#include <string>

void ChangePositionAction::StartAction(FSMAIControl& inAI) { inAI.CoroutineManager->StartCoroutine(Process(inAI)); }

CoroutineTask ChangePositionAction::Process(FSMAIControl& inAI) {
  // Drawn before the checks, x first and then z, so both types use up these two random draws in
  // the same order.
  const engine::Vector3 spread{AIRandom::Range(-RandomDiff.x, RandomDiff.x), 0,
                               AIRandom::Range(-RandomDiff.y, RandomDiff.y)};
  CharacterControl* character = inAI.OperateCharacter.get();
  std::string failure;
  engine::Vector3 place;
  if (!character) {
    failure = "ChangePositionAction: the runner drives no character";
  } else if (Type == ChangeType::FixedPosition) {
    // The spread is added after the transform, so it lies along world axes and the wave's rotation
    // and scale do not affect it.
    if (::WaveControl* wave = character->WaveControl.get())
      place = wave->transform()->TransformPoint(TargetPosition) + spread;
    else
      failure = "ChangePositionAction: the character belongs to no wave";
  } else {
    BattleStageControl* battle = BattleStageControl::Instance();
    CharacterControl* player = battle ? battle->MainPlayerControl.get() : nullptr;
    if (player) {
      const engine::Transform* body = player->transform();
      place = body->position() + spread + body->forward() * AIRandom::Range(kNearMin, kNearMax);
    } else {
      failure = "ChangePositionAction: there is no main player";
    }
  }
  if (!failure.empty()) {
    // The runner's error path logs it and goes on with the next action.
    inAI.OnAIError(std::make_exception_ptr(std::runtime_error(failure)));
    // OnAIError has already called EndAction; a second call here would skip an action.
    co_return;
  }
  character->DirectChangePosition(place);
  co_yield nullptr;
  inAI.EndAction();
}
