/*
 * Walks the runner's character in one fixed direction until time is up or the trigger volume stops
 * being usable. Process checks its needs first, gets the volume from GetActiveTirrger, then issues
 * one Move per frame. TapAttack is reached only through the timeout, while each way out of Process
 * calls EndAction so that the graph can go on.
 */
#include "battle/ai/GoNextTriggerPos.h"

#include "battle/ai/FSMAIControl.h"
#include "battle/characters/CharacterControl.h"
#include "battle/characters/WarriorsStyleControl.h"
#include "battle/hud/BattleHUDControl.h"
#include "battle/scene/BattleStageControl.h"
#include "battle/scene/TriggerEventControl.h"
#include "engine/runtime/Time.h"

namespace {

bool Usable(const TriggerEventControl* inTrigger) { return inTrigger && inTrigger->isActiveAndEnabled(); }

void TapAttack() {
  BattleStageControl* battle = BattleStageControl::Instance();
  BattleHUDControl* hud = battle ? battle->BattleHUDControl.get() : nullptr;
  WarriorsStyleControl* buttons = hud ? hud->WarriorsButtonStyle.get() : nullptr;
  if (buttons) buttons->OnAButtonClick();
}

}  // namespace

void GoNextTriggerPos::StartAction(FSMAIControl& inAI) { inAI.CoroutineManager->StartCoroutine(Process(inAI)); }

bool GoNextTriggerPos::GetActiveTirrger(TriggerEventControl*& outTrigger) {
  outTrigger = nullptr;
  BattleStageControl* battle = BattleStageControl::Instance();
  if (!battle) return false;
  for (const auto& [name, ref] : battle->TriggerEventControlMap()) {
    TriggerEventControl* trigger = ref.get();
    if (Usable(trigger) && trigger->DirectionFlag) {
      outTrigger = trigger;
      return true;
    }
  }
  return false;
}

CoroutineTask GoNextTriggerPos::Process(FSMAIControl& inAI) {
  float elapsed = 0;
  CharacterControl* character = inAI.OperateCharacter.get();
  if (!character || character->IsDead()) {
    inAI.EndAction();
    co_return;
  }
  ::CharacterAnimatorControl* animation = character->CharacterAnimatorControl();
  TriggerEventControl* found = nullptr;
  // The order matters: the movement lock is read once animation is known to exist, and found is
  // set only by a successful search.
  if (!animation || animation->MotionMoveLimit() || !GetActiveTirrger(found)) {
    inAI.EndAction();
    co_return;
  }
  // Aimed once: the marker does not move while the character walks.
  const engine::Vector3 direction = found->DirectionFlag->transform()->position() - character->transform()->position();
  // Held as a Ref and tested again after each yield, because the volume can be switched off
  // between frames.
  const engine::Ref<TriggerEventControl> trigger = found;
  for (;;) {
    if (!Usable(trigger.get()) || !(character = inAI.OperateCharacter.get())) {
      inAI.EndAction();
      co_return;
    }
    character->Move(direction);
    co_yield nullptr;
    // Counted after the yield, so at least one step is taken. With Timeout 2 and 1/30 s frames the
    // tap follows after about 60 steps.
    elapsed += engine::Time::deltaTime();
    if (elapsed > Timeout) {
      TapAttack();
      inAI.EndAction();
      co_return;
    }
  }
}
