#pragma once

#include "battle/ai/FSMAction.h"

#include <boost/describe.hpp>

// Chases the runner's target until it is within Distance (or runs away from
// it), one steering decision every Period until the budget is spent. When
// something stands in the way along the heading the chaser sidesteps to its
// left or right.
class TrackTargetFSMAction : public FSMAction {
 public:
  // Budget, counted in steps of Period.
  float Timeout = 2;
  float Distance = 50;
  float Period = 0.5f;
  // When close enough, stand and watch until the budget is spent.
  bool IsWaitForTimeout = false;
  bool IsTrackInvisible = true;
  bool IsRunaway = false;

  void StartAction(FSMAIControl& inAI) override;

  // Whether a ray 0.5 above the runner's object, along the direction and as
  // long as the character's attack reach, meets anything but the runner's
  // own colliders and missiles.
  virtual bool IsHitSomeThinge(FSMAIControl& inAI, engine::Vector3 inDirection) const;

 private:
  CoroutineTask ProcessTrack(FSMAIControl& inAI);
};
BOOST_DESCRIBE_STRUCT(TrackTargetFSMAction, (FSMAction),
                      (Timeout, Distance, Period, IsWaitForTimeout, IsTrackInvisible, IsRunaway))
