#pragma once

#include "battle/ai/FSMAction.h"

#include <boost/describe.hpp>

// Casts the character's dash skill once, without retrying or waiting for it;
// the main player and the dead never dash.
class UseDashSkill : public FSMAction {
 public:
  // Authored, read by nothing.
  float Period = 1;

  void StartAction(FSMAIControl& inAI) override;

 private:
  CoroutineTask Process(FSMAIControl& inAI);
};
BOOST_DESCRIBE_STRUCT(UseDashSkill, (FSMAction), (Period))
