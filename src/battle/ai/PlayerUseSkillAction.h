#pragma once

#include "battle/ai/FSMAction.h"

#include <boost/describe.hpp>

// The automatic fighting of the player's own hero: taps the HUD's attack
// button up to five times, 0.1 s apart, or presses the second button once.
class PlayerUseSkillAction : public FSMAction {
 public:
  // The chance, per cycle, of pressing the second button instead of
  // tapping the attack button.
  float UseSkillRate = 0.2f;

  void StartAction(FSMAIControl& inAI) override;

 private:
  CoroutineTask Process(FSMAIControl& inAI);
};
BOOST_DESCRIBE_STRUCT(PlayerUseSkillAction, (FSMAction), (UseSkillRate))
