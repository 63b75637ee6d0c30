/*
 * Plays the main player's hero by pressing HUD buttons. Process refuses any other character, then
 * on each cycle points the camera at the current target and rolls between the two buttons. The
 * second button ends the action, and so does the fifth tap of the first.
 */
#include "battle/ai/PlayerUseSkillAction.h"

#include "battle/ai/AIRandom.h"
#include "battle/ai/FSMAIControl.h"
#include "battle/characters/CharacterControl.h"
#include "battle/characters/CharacterSkillControl.h"
#include "battle/characters/WarriorsStyleControl.h"
#include "battle/hud/BattleHUDControl.h"
#include "battle/scene/BattleStageControl.h"
#include "battle/scene/GameCameraControl.h"

namespace {

// Null when the stage, its HUD or the button panel is missing; callers then skip the press.
WarriorsStyleControl* Buttons() {
  const BattleStageControl* battle = BattleStageControl::Instance();
  const BattleHUDControl* hud = battle ? battle->BattleHUDControl.get() : nullptr;
  return hud ? hud->WarriorsButtonStyle.get() : nullptr;
}

}  // namespace

void PlayerUseSkillAction::StartAction(FSMAIControl& inAI) { inAI.CoroutineManager->StartCoroutine(Process(inAI)); }

CoroutineTask PlayerUseSkillAction::Process(FSMAIControl& inAI) {
  CharacterControl* character = inAI.OperateCharacter.get();
  BattleStageControl* battle = BattleStageControl::Instance();
  if (!character || !battle || battle->MainPlayerControl.get() != character || !character->CanUseSkill()) {
    inAI.EndAction();
    co_return;
  }
  int presses = 0;
  while (presses <= 4) {
    // Fetched again on every cycle, as the character may go away while the coroutine is suspended.
    character = inAI.OperateCharacter.get();
    CharacterSkillControl* skills = character ? character->CharacterSkillControl.get() : nullptr;
    // One tick's grace for a skill that cannot take a buffered follow-up
    // yet; not tested again after it.
    if (skills && !skills->IsCanCacheSkill() && skills->IsSkillUsing()) co_yield WaitForTime(0);
    battle = BattleStageControl::Instance();
    if (CharacterControl* target = inAI.Target())
      if (battle && battle->GameCameraControl) battle->GameCameraControl->set_FocusTarget(target);
    const float roll = AIRandom::Range(0, 1);
    WarriorsStyleControl* buttons = Buttons();
    // With UseSkillRate 0.2, a roll of 0.7 taps the first button and loops, while 0.1 falls
    // through to the second and leaves.
    if (roll > UseSkillRate) {
      if (buttons) buttons->OnAButtonClick();
      ++presses;
      co_yield WaitForTime(0.1f);
      continue;
    }
    if (buttons) buttons->OnBButtonClick();
    break;
  }
  inAI.EndAction();
}
