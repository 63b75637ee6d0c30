#pragma once

#include "engine/anim/AnimationClip.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <string>

// One stored clip event: the clip it was taken from, the receiver operation
// it calls with its arguments, and its moment as a share of the clip's
// length (0 start, 1 end). The loader turns the share into seconds.
struct AnimationSaveData {
  std::string animationName;
  std::string functionName;
  int32_t intParameter = 0;
  float floatParameter = 0.0f;
  std::string stringParameter;
  float time = 0.0f;
  engine::AnimationEventObject objectReferenceParameter;

  AnimationSaveData() = default;
  // Takes the clip's name and everything of the event.
  AnimationSaveData(std::string inAnimation, const engine::AnimationEvent& inEvent);

  // A new event with the stored function, arguments and time (unchanged).
  engine::AnimationEvent CreateEvent() const;
  // The same function at exactly the same time.
  bool IsSame(const engine::AnimationEvent& inEvent) const;
};
BOOST_DESCRIBE_STRUCT(AnimationSaveData, (),
                      (animationName, functionName, intParameter, floatParameter, stringParameter, time,
                       objectReferenceParameter))
