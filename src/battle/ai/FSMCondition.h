#pragma once

#include <boost/describe.hpp>

#include <cstdint>
#include <string>

class FSMAIControl;

// The base of every condition of a state graph. One authored object is
// shared by every runner of the graph, so a condition keeps no state of its
// own: what it remembers lives in the runner or on the character.
//
// Consecutive conditions of a transfer with the same Group form one AND
// group; groups are OR-ed.
//
// Main thread only.
class FSMCondition {
 public:
  virtual ~FSMCondition() = default;

  std::string Name;
  int32_t Group = 0;
  // Raised as a global flag when this condition's group fires.
  std::string SetGlobalFlag;
  // The flags it raises and tests carry the character's wave name and "_".
  bool GlobalFlagWaveUse = false;

  virtual bool Check(FSMAIControl& inAI);
  // Called on every condition of the state being evaluated before any Check;
  // may only add to the runner's CheckRandValue.
  virtual void PreCheck(FSMAIControl& inAI);
  // Called on the conditions of the group that fired, just before the state
  // changes. Raises SetGlobalFlag; overrides call this first.
  virtual void OnTransfer(FSMAIControl& inAI);

  // The flag name as this condition raises and tests it for the runner's
  // character.
  std::string FlagName(FSMAIControl& inAI, const std::string& inName) const;
};
BOOST_DESCRIBE_STRUCT(FSMCondition, (), (Name, Group, SetGlobalFlag, GlobalFlagWaveUse))
