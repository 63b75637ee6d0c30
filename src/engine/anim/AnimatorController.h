#pragma once

// Animator controllers are content: JSON files in the resource folder, loaded
// by path without extension. A state graph is "<path>.controller":
//
//   {
//     "parameters": [ { "name": "Move", "type": "Bool", "defaultBool": false },
//                     { "name": "Attack", "type": "Trigger" } ],
//     "clips": [ { "name": "attack", "length": 1.2, "loop": false,
//                  "events": [ { "time": 0.6, "functionName": "OnFire", "intParameter": 1 } ] } ],
//     "layers": [ {
//       "name": "Base Layer", "defaultState": "Idle",
//       "states": [
//         { "name": "Idle", "clip": "idle",
//           "transitions": [ { "destination": "Skill.attack",
//                              "conditions": [ { "parameter": "Attack", "mode": "If" } ] } ] },
//         { "name": "Skill.attack", "clip": "attack", "speed": 1, "speedParameter": "AttackSpeed",
//           "behaviours": [ { "type": "SomeBehaviour", "fields": { ... } } ],
//           "transitions": [ { "destination": "Idle", "hasExitTime": true, "exitTime": 0.9,
//                              "duration": 0.1 } ] } ],
//       "anyStateTransitions": [ ... ]
//     } ]
//   }
//
// A state's name is its path inside its layer; its full path puts the layer's
// name in front ("Base Layer.Skill.attack") and its short name is the last
// part ("attack"). Parameter types: Float, Int, Bool, Trigger. Condition modes:
// Greater and Less (Float, Int), Equals and NotEqual (Int), If and IfNot
// (Bool; If only for a Trigger). A transition's destination is a state's
// name (or full path) in the same layer; it needs a condition or an exit
// time; "duration" is in seconds. An event's object argument names an asset by
// resource path: { "template": "Effect/Spark" }, { "audioClip": "Sound/hit" } or
// { "controller": "Animator/Other" }.
//
// A clip override table is "<path>.overrideController":
//
//   { "controller": "Animator/Hero",
//     "clips": [ { "name": "slash", "length": 0.8 } ],
//     "overrides": { "attack": "slash" } }
//
// Each override replaces the clip of that name wherever the base plays it;
// the replacement is one of the file's own clips or one of the base's.
//
// A file that is wrong in any way loads nothing: the error names the file and
// the place in it. Main thread only.

#include "engine/anim/AnimationClip.h"
#include "engine/anim/StateMachineBehaviour.h"

#include <boost/describe.hpp>
#include <boost/json.hpp>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class AnimatorController;

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };
BOOST_DESCRIBE_ENUM(AnimatorControllerParameterType, Float, Int, Bool, Trigger)

struct AnimatorControllerParameter {
  std::string name;
  AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
  float defaultFloat = 0.0f;
  int defaultInt = 0;
  bool defaultBool = false;
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };
BOOST_DESCRIBE_ENUM(AnimatorConditionMode, If, IfNot, Greater, Less, Equals, NotEqual)

struct AnimatorCondition {
  int parameter = -1;  // index into the controller's parameters
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  float threshold = 0.0f;
};

struct AnimatorStateTransition {
  int destination = -1;  // index into the layer's states
  std::vector<AnimatorCondition> conditions;
  // With an exit time the transition waits until the state has played that
  // far: below 1 it is a point of every play, from 1 on a point of the
  // state's whole time.
  bool hasExitTime = false;
  float exitTime = 1.0f;
  // Seconds of cross-fade; 0 changes state at once.
  float duration = 0.0f;
  // Any-state transitions only: whether one may restart the state it leads to.
  bool canTransitionToSelf = false;
};

struct StateMachineBehaviourPrototype {
  std::string type;
  std::shared_ptr<const StateMachineBehaviour> prototype;
  std::unique_ptr<StateMachineBehaviour> (*clone)(const StateMachineBehaviour&) = nullptr;
};

struct AnimatorState {
  std::string fullPath;
  std::string shortName;
  int fullPathHash = 0;
  int shortNameHash = 0;
  // The name of the clip it plays (overrides apply by this name); empty for none.
  std::string clip;
  float speed = 1.0f;
  int speedParameter = -1;  // a Float parameter multiplying the speed, or -1
  std::vector<AnimatorStateTransition> transitions;
  std::vector<StateMachineBehaviourPrototype> behaviours;
};

struct AnimatorControllerLayer {
  std::string name;
  std::vector<AnimatorState> states;
  std::vector<AnimatorStateTransition> anyStateTransitions;
  int defaultState = -1;
};

// What an animator plays: a state graph of its own or one with clips swapped.
class RuntimeAnimatorController {
 public:
  virtual ~RuntimeAnimatorController() = default;

  std::string name;

  // The graph the states and parameters come from; null for a table without
  // a base.
  virtual std::shared_ptr<const AnimatorController> graph() const = 0;
  // The clip a state naming `clipName` plays, overrides applied; null for none.
  virtual std::shared_ptr<AnimationClip> FindClip(std::string_view clipName) const = 0;
  // Every clip of the graph, overrides applied, in the graph's order.
  virtual std::vector<std::shared_ptr<AnimationClip>> animationClips() const = 0;

  // A controller or override table from the resource folder ("<path>.controller"
  // or "<path>.overrideController"); null, logged with the file and the place,
  // when it is missing or wrong.
  static std::shared_ptr<RuntimeAnimatorController> Load(std::string_view resourcePath);
};

class AnimatorController : public RuntimeAnimatorController, public std::enable_shared_from_this<AnimatorController> {
 public:
  std::vector<AnimatorControllerParameter> parameters;
  std::vector<AnimatorControllerLayer> layers;
  std::vector<std::shared_ptr<AnimationClip>> clips;

  // Itself; an animator plays only a controller made with std::make_shared.
  std::shared_ptr<const AnimatorController> graph() const override { return weak_from_this().lock(); }
  std::shared_ptr<AnimationClip> FindClip(std::string_view clipName) const override;
  std::vector<std::shared_ptr<AnimationClip>> animationClips() const override { return clips; }

  int FindParameter(std::string_view parameterName) const;

  // Null (with `error` naming the place) when the description is wrong.
  static std::shared_ptr<AnimatorController> FromDescription(std::string name, const boost::json::object& description,
                                                             std::string& error);
};

// A controller that plays its base's graph with some clips replaced, matched
// by the name of the clip they replace.
class AnimatorOverrideController : public RuntimeAnimatorController {
 public:
  AnimatorOverrideController() = default;
  explicit AnimatorOverrideController(std::shared_ptr<RuntimeAnimatorController> base)
      : runtimeAnimatorController(std::move(base)) {}

  std::shared_ptr<RuntimeAnimatorController> runtimeAnimatorController;

  // A null clip removes the override.
  void SetOverride(std::string_view originalClipName, std::shared_ptr<AnimationClip> clip);
  // The clip that replaces the named one, or null.
  std::shared_ptr<AnimationClip> GetOverride(std::string_view originalClipName) const;
  // Every override, keyed by the name of the clip it replaces.
  std::vector<std::pair<std::string, std::shared_ptr<AnimationClip>>> GetOverrides() const;

  std::shared_ptr<const AnimatorController> graph() const override;
  std::shared_ptr<AnimationClip> FindClip(std::string_view clipName) const override;
  std::vector<std::shared_ptr<AnimationClip>> animationClips() const override;

  static std::shared_ptr<AnimatorOverrideController> FromDescription(std::string name,
                                                                     const boost::json::object& description,
                                                                     std::string& error);

 private:
  std::map<std::string, std::shared_ptr<AnimationClip>, std::less<>> overrides_;
};

}  // namespace engine
