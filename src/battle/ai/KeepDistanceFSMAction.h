#pragma once

#include "battle/ai/FSMAction.h"

#include <boost/describe.hpp>

#include <string>

class CharacterControl;

// Holds the runner's character within a band around Distance from its
// target: it walks forwards or backwards facing the target with a little
// wobble, and circles sideways once inside the band. The time spent is kept
// on the runner's blackboard under TimeKey, so two spacing actions naming
// one key share the count.
class KeepDistanceFSMAction : public FSMAction {
 public:
  float Timeout = 3.5f;
  // Time between two steering decisions; twice that while circling.
  float CheckPeriod = 0.5f;
  float Distance = 15;
  // Width of the band, half on each side of Distance.
  float Deviation = 8;
  // Inside the band, circle until the budget is spent instead of ending.
  bool IsContinueToTimeout = true;
  std::string TimeKey = "KeepDistanceFSMAction_Time";

  void StartAction(FSMAIControl& inAI) override;
  // A transfer out of the action leaves the character running at its normal
  // speed.
  void OnChangeState(FSMAIControl& inAI, AIState* inNewState) override;

  // Whether the straight-line distance lies in the band, ends included;
  // false without a target.
  bool CheckKeepDistanceAction(const CharacterControl* inCharacter, const CharacterControl* inTarget) const;
  // From the target to the character; the character's forward without a
  // target.
  static engine::Vector3 GetToOperateCharacterVector(FSMAIControl& inAI);
  CoroutineTask ProcessRunCircle(FSMAIControl& inAI);

 private:
  CoroutineTask ProcessKeepDistance(FSMAIControl& inAI);
};
BOOST_DESCRIBE_STRUCT(KeepDistanceFSMAction, (FSMAction),
                      (Timeout, CheckPeriod, Distance, Deviation, IsContinueToTimeout, TimeKey))
