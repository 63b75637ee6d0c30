#pragma once

#include "battle/ai/FSMAction.h"

#include <boost/describe.hpp>

class CharacterControl;

// Casts the character's power-up skill, retrying every 0.1 s while refused.
class PowerUpSkillFSMAction : public FSMAction {
 public:
  // Limit of the retry counter, in summed frame durations.
  float TimeOut = 10;

  void StartAction(FSMAIControl& inAI) override;
  // One cast attempt; true when it started.
  static bool Attack(CharacterControl& inCharacter);

 private:
  CoroutineTask Process(FSMAIControl& inAI);
};
BOOST_DESCRIBE_STRUCT(PowerUpSkillFSMAction, (FSMAction), (TimeOut))
