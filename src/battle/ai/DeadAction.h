#pragma once

#include "battle/ai/FSMAction.h"

#include <boost/describe.hpp>

// Kills the acting character with a direct hit of its whole maximum HP,
// through its usual damage handling and without a hit number.
class DeadAction : public FSMAction {
 public:
  void StartAction(FSMAIControl& inAI) override;

 private:
  CoroutineTask Process(FSMAIControl& inAI);
};
BOOST_DESCRIBE_STRUCT(DeadAction, (FSMAction), ())
