#pragma once

#include "foundation/resources/AnimationSaveData.h"

#include <boost/describe.hpp>

#include <string>
#include <string_view>
#include <vector>

// The stored events of one clip key, a settings asset ("<path>.asset") that
// the resource loader loads and caches by path for the life of the
// application; combatants of one character share the loaded asset and build
// their own event arrays from it.
//
//   { "AnimationEvents": [ { "animationName": "Swordsman_Attack01",
//                            "functionName": "OnFireMissile", "intParameter": 1,
//                            "time": 0.4 } ] }
//
// An object argument names an asset by resource path as clip events do:
// { "template": ... }, { "audioClip": ... } or { "controller": ... }.
struct AnimationEventsSaveData {
  // In the order they are attached.
  std::vector<AnimationSaveData> AnimationEvents;

  // A new list of the entries taken from that clip, in stored order.
  std::vector<AnimationSaveData> GetAnimationEvents(std::string_view inAnimation) const;
  // Appends each event not already stored for that clip (same function and
  // time); nothing stored is changed or removed.
  void Merge(const std::string& inAnimationName, const std::vector<engine::AnimationEvent>& inEvents);
};
BOOST_DESCRIBE_STRUCT(AnimationEventsSaveData, (), (AnimationEvents))
