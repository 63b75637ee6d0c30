/*
 * Gives the current target AddPowerUpValue power at once. A missing target or missing character
 * data is only logged, and EndAction runs on both paths, so the state moves on.
 */
#include "battle/ai/PowerUpAction.h"

#include "battle/ai/FSMAIControl.h"
#include "battle/characters/CharacterControl.h"
#include "engine/core/Log.h"
#include "hero/model/CharacterData.h"

void PowerUpAction::StartAction(FSMAIControl& inAI) {
  CharacterControl* target = inAI.Target();
  if (!target || !target->CharacterData) {
    engine::Log::Errorf("[FSMAIControl] PowerUpAction has no target{}",
                        inAI.gameObject() ? " (on " + inAI.gameObject()->name() + ")" : std::string());
  } else {
    target->CharacterData->AddPowerSkillValue(static_cast<float>(AddPowerUpValue));
  }
  inAI.EndAction();
}
