#pragma once

#include "battle/ai/FSMAction.h"

#include <boost/describe.hpp>

#include <string>

// Stands the acting character still for Period seconds of game time playing
// an authored motion (the daze motion), after turning to its target and
// waiting out a running cast. A motion that cannot start before Period runs
// out is not played. Leaving the state stops the motion.
class DazeFSMAction : public FSMAction {
 public:
  std::string MotionName;
  bool IsLoopMotion = true;
  float Period = 1;

  void StartAction(FSMAIControl& inAI) override;
  void OnChangeState(FSMAIControl& inAI, AIState* inNewState) override;

 private:
  CoroutineTask Process(FSMAIControl& inAI);
};
BOOST_DESCRIBE_STRUCT(DazeFSMAction, (FSMAction), (MotionName, IsLoopMotion, Period))
