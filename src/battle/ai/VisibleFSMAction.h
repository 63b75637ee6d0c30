#pragma once

#include "battle/ai/FSMAction.h"

#include <boost/describe.hpp>

// Shows or hides the acting character; the battle camera lets go of a
// character it hides.
class VisibleFSMAction : public FSMAction {
 public:
  bool IsShow = false;

  void StartAction(FSMAIControl& inAI) override;

 private:
  CoroutineTask Process(FSMAIControl& inAI);
};
BOOST_DESCRIBE_STRUCT(VisibleFSMAction, (FSMAction), (IsShow))
