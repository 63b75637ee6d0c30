#pragma once

#include "battle/ai/FSMAction.h"

#include <boost/describe.hpp>

class CharacterControl;

// Has the character's following pet cast its skill, retrying every 0.1 s
// while the pet's cooldown runs.
class PetSkillFSMAction : public FSMAction {
 public:
  // Limit of the retry counter, in summed frame durations.
  float TimeOut = 10;

  void StartAction(FSMAIControl& inAI) override;
  // One cast attempt; true when it started.
  static bool Attack(CharacterControl& inCharacter);

 private:
  CoroutineTask Process(FSMAIControl& inAI);
};
BOOST_DESCRIBE_STRUCT(PetSkillFSMAction, (FSMAction), (TimeOut))
