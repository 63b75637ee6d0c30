#pragma once

#include "battle/ai/FSMAction.h"

#include <boost/describe.hpp>

#include <string>

// Gives the runner's current target a status from the acting character, or
// takes one stack of it away; with IsCheckSkillUsing it first waits for the
// target's cast to end.
class AddBuffFSMAction : public FSMAction {
 public:
  std::string StatusID;
  bool IsRemove = false;
  bool IsCheckSkillUsing = false;

  void StartAction(FSMAIControl& inAI) override;

 private:
  CoroutineTask Process(FSMAIControl& inAI);
};
BOOST_DESCRIBE_STRUCT(AddBuffFSMAction, (FSMAction), (StatusID, IsRemove, IsCheckSkillUsing))
