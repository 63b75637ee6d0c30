#pragma once

#include "battle/ai/FSMAction.h"

#include <boost/describe.hpp>

class TriggerEventControl;

// Walks towards the direction marker of the next active trigger volume for a
// while, then taps the HUD's attack button. The tap acts for the main player
// whatever character runs the graph, as the player's automatic play does.
class GoNextTriggerPos : public FSMAction {
 public:
  // Seconds, summed from frame durations, to walk before the tap.
  float Timeout = 2;

  void StartAction(FSMAIControl& inAI) override;

  CoroutineTask Process(FSMAIControl& inAI);
  // The first trigger volume of the level, in name order, that is active and
  // enabled and has a direction marker.
  static bool GetActiveTirrger(TriggerEventControl*& outTrigger);
};
BOOST_DESCRIBE_STRUCT(GoNextTriggerPos, (FSMAction), (Timeout))
