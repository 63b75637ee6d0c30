#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

#include <boost/json/fwd.hpp>

#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class AudioClip;
class Material;
class RuntimeAnimatorController;
struct ReadContext;

// The object argument of a clip event: a template, a sound, a material or a
// controller. Handlers check the kind they expect and ignore any other.
using AnimationEventObject = std::variant<std::monostate, Ref<GameObject>, std::shared_ptr<AudioClip>,
                                          std::shared_ptr<Material>, std::shared_ptr<RuntimeAnimatorController>>;

// Reads an object argument from data: null for none, or one asset by resource
// path, { "template" | "audioClip" | "material" | "controller": path }. Found by
// the field reader for records that store events (argument-dependent lookup).
bool ReadCustomValue(const boost::json::value& v, AnimationEventObject& out, ReadContext& context,
                     std::string& error);

// A call placed at a moment of a clip. The animator sends it by function name
// to the handlers the components of its object registered
// (AnimationEventHandlers); each handler takes the argument of its kind.
struct AnimationEvent {
  std::string functionName;
  // Seconds from the start of the clip.
  float time = 0.0f;
  float floatParameter = 0.0f;
  int intParameter = 0;
  std::string stringParameter;
  AnimationEventObject objectReferenceParameter;
};

// One motion, headless: its length, whether it loops, and its timed events.
// Clips are shared by every animator whose controller plays them, so the
// events set on a clip reach all of them.
class AnimationClip {
 public:
  std::string name;
  float length = 0.0f;  // seconds
  bool loop = false;
  // In time order is not required; each fires when play passes its time.
  std::vector<AnimationEvent> events;
};

}  // namespace engine
