#pragma once

#include "battle/ai/FSMAction.h"

#include <boost/describe.hpp>

// Walks the character back and forth in front of its spawn point, pausing at
// each end. It never ends by itself: the state's transfers take the
// character elsewhere.
class PingPongWalkAction : public FSMAction {
 public:
  // From the spawn point to the far end of the walk.
  float Lenght = 5;
  // Arrival radius around a walk target.
  float Deviation = 1.5f;
  // Seconds between steering checks while walking.
  float CheckPeriod = 0.7f;
  // A new random direction for every outward walk.
  bool IsRandom = false;

  static constexpr float kPauseSeconds = 0.4f;
  // Less change than this in squared distance between two checks counts as
  // stuck (a wall, another character).
  static constexpr float kMinProgress = 0.5f;

  void StartAction(FSMAIControl& inAI) override;

  CoroutineTask Process(FSMAIControl& inAI);
  // Walks towards the point until within Deviation (height included) or no
  // longer getting closer; leaves the character moving.
  CoroutineTask WalkToTarget(FSMAIControl& inAI, engine::Vector3 inTarget);
};
BOOST_DESCRIBE_STRUCT(PingPongWalkAction, (FSMAction), (Lenght, Deviation, CheckPeriod, IsRandom))
