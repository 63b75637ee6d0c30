#pragma once

#include "battle/ai/FSMAction.h"
#include "battle/ai/FSMCondition.h"

#include <boost/describe.hpp>

#include <string>

// The graphs of different characters coordinate through the runners' shared
// flags and attack-group cooldowns; the random conditions of one evaluation
// share one draw, so a state's random transfers act as one weighted pick.

class GlobalFlagCondition : public FSMCondition {
 public:
  // Holds while the flag is raised; with false, while it is not.
  bool CheckExist = true;
  std::string CheckFlagName;

  bool Check(FSMAIControl& inAI) override;
};
BOOST_DESCRIBE_STRUCT(GlobalFlagCondition, (FSMCondition), (CheckExist, CheckFlagName))

class ClearGlobalFlagAction : public FSMAction {
 public:
  std::string GlobalFlagName;

  void StartAction(FSMAIControl& inAI) override;

 private:
  CoroutineTask ProcessClear(FSMAIControl& inAI);
};
BOOST_DESCRIBE_STRUCT(ClearGlobalFlagAction, (FSMAction), (GlobalFlagName))

// The monsters of one wave that name the same group take turns: after one
// fires, the group fails for CDTime, then holds with probability
// 1 - RandomRate for another CDTime, then always holds.
class AttackGroupCondition : public FSMCondition {
 public:
  std::string GroupName = "Default";
  float CDTime = 1;
  float RandomRate = 0.5f;

  bool Check(FSMAIControl& inAI) override;
  void OnTransfer(FSMAIControl& inAI) override;
  // GroupName prefixed with the character's wave.
  std::string GetWaveGroupName(FSMAIControl& inAI) const;
};
BOOST_DESCRIBE_STRUCT(AttackGroupCondition, (FSMCondition), (GroupName, CDTime, RandomRate))

class RandomFSMCondition : public FSMCondition {
 public:
  // Weight in the shared pick, or the probability of its own draw.
  float RandomRate = 0.5f;
  bool CheckShareRandom = true;

  void PreCheck(FSMAIControl& inAI) override;
  bool Check(FSMAIControl& inAI) override;
};
BOOST_DESCRIBE_STRUCT(RandomFSMCondition, (FSMCondition), (RandomRate, CheckShareRandom))
