#pragma once

#include "engine/core/Math.h"
#include "foundation/core/CoroutineTask.h"

#include <boost/describe.hpp>

#include <string>

class AIState;
class FSMAIControl;

// The base of every action of a state graph. One authored object is shared
// by every runner of the graph: an action keeps its progress in its task on
// the runner's scheduler and in the runner's FloatVars, never in itself.
//
// StartAction is called once per run, from the runner's state task. An action
// that takes time starts a task on the runner's CoroutineManager and returns;
// when done it calls the runner's EndAction once, as the last thing it does.
// Its task may be dropped at any tick: every state and action change stops
// all tasks of the runner.
//
// Main thread only.
class CharacterControl;

class FSMAction {
 public:
  virtual ~FSMAction() = default;

  std::string Name;

  virtual void StartAction(FSMAIControl& inAI);
  // Called on the running action when a transfer fires, before the state
  // changes and before its task is dropped: the place to undo lasting
  // effects on the character.
  virtual void OnChangeState(FSMAIControl& inAI, AIState* inNewState);

  // A task that turns the runner's character towards the direction along
  // the ground; ends at once when the heading is within 7 degrees, else when
  // the smooth turn is done or after 2 s of game time.
  static CoroutineTask MonsterRotation(FSMAIControl& inAI, engine::Vector3 inDirection);

 protected:
  // Tries a cast every 0.1 s until one starts (then waits a frame), the
  // summed frame durations pass `inTimeOut`, or the target or the character
  // goes; then ends the action. Where `inCanTry` is given and answers false,
  // the action ends at once (the check logs why).
  static CoroutineTask RetryCast(FSMAIControl& inAI, float inTimeOut, bool (*inAttempt)(CharacterControl&),
                                 bool (*inCanTry)(CharacterControl&) = nullptr);
};
BOOST_DESCRIBE_STRUCT(FSMAction, (), (Name))
