#pragma once

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Runtime;

// What a layer is playing.
struct AnimatorStateInfo {
  // The full path ("Base Layer.Skill.attack"); without a controller, the
  // animator's `state`.
  std::string name;
  std::string shortName;
  int fullPathHash = 0;
  int shortNameHash = 0;
  // Seconds of one play at the state's own speed.
  float length = 0.0f;
  // Plays so far: 0 at the start, 1 at the end of the first play; it keeps
  // counting past 1 as the state holds or loops.
  float normalizedTime = 0.0f;
  float speed = 1.0f;
  float speedMultiplier = 1.0f;

  // The full path or the short name; never true of an empty info.
  bool IsName(std::string_view stateName) const {
    return !name.empty() && (stateName == name || stateName == shortName);
  }
};

struct AnimatorClipInfo {
  std::shared_ptr<AnimationClip> clip;
  float weight = 1.0f;
};

enum class AnimatorUpdateMode { Normal, UnscaledTime };
BOOST_DESCRIBE_ENUM(AnimatorUpdateMode, Normal, UnscaledTime)

// Plays a controller's state graph, with no pose: headless, states, times,
// parameters, behaviours and clip events are what matter. Animators step once
// a frame after Update and its tasks and before LateUpdate, on scaled game
// time (unscaled in UnscaledTime mode), `speed` times as fast.
//
// Each step, per layer: the playing states advance; clip events whose time
// was passed are sent (once per play of the clip, once per loop for a
// looping one, however long the frame); then a running cross-fade goes on or
// ends (nothing interrupts it), or else the first transition that holds is
// taken: any-state transitions first, then the state's own in order.
// Triggers its conditions test are consumed; other triggers stay set until a
// transition takes them or the game resets them. Behaviour calls and clip
// events are made after the whole step, so whatever they change takes effect
// from the next step.
//
// Without a controller it keeps the simple model it has always had: the scene
// sets `state` and its `length`, Play starts a state over, the clock runs,
// and parameters and triggers stay as set, for tests to read what the game
// asked for.
class Animator : public Behaviour {
 public:
  static constexpr std::string_view kTypeName = "Animator";

  // Without a controller: the state on play and the length of its clip, as
  // the scene sets them.
  std::string state;
  float length = 1.0f;
  float speed = 1.0f;
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
  // The controller, as a template names it by resource path. Code assigns it
  // through set_runtimeAnimatorController.
  std::shared_ptr<RuntimeAnimatorController> controller;

  Animator();
  // A copy shares the controller and starts it afresh.
  Animator(const Animator& other);
  ~Animator() override;

  const std::shared_ptr<RuntimeAnimatorController>& runtimeAnimatorController() const { return controller; }
  // Restarts the animator, even with the controller it already has: every
  // layer at its default state, parameters at their defaults, new behaviours.
  // The states left get their exit call at the next step.
  void set_runtimeAnimatorController(std::shared_ptr<RuntimeAnimatorController> value);
  // It has a controller with a graph and its object is active.
  bool isInitialized() const;

  // A stable 32-bit identity of a state path or name.
  static int StringToHash(std::string_view text);

  // Starts a state over at `normalizedTime` plays in, ending any cross-fade
  // on that layer. `stateName` is a full path or a short name; layer -1 looks
  // in every layer, first to last. An unknown state logs a warning and
  // changes nothing.
  void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0.0f);
  // The layer comes before the time: a time alone would read as a layer.
  void Play(std::string_view stateName, float normalizedTime) = delete;

  // Layers that do not exist answer an empty state.
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  // The state a cross-fade leads to; empty when none runs.
  AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
  bool IsInTransition(int layer) const;
  // The clip the current state plays, overrides applied (none for a state
  // without a clip); during a cross-fade its weight is what is left of it.
  std::vector<AnimatorClipInfo> GetCurrentAnimatorClipInfo(int layer) const;
  int layerCount() const;

  // With a controller, a name it lacks (or of another type) logs a warning
  // once and is ignored; getters answer 0 or false.
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool IsTriggerSet(std::string_view name) const;
  // The controller has a parameter of that name.
  bool IsParameterExist(std::string_view name) const;

  // One step of every running animator of the runtime; the frame loop calls
  // it between Update and LateUpdate.
  static void StepAll(Runtime& runtime);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Playback;
  struct Entered;
  struct Call;

  void Step(float dt);
  void StepLegacy(float dt);
  // Builds the playback for the controller when it changed.
  void Sync() const;
  Playback* playback() const;
  AnimatorStateInfo InfoOf(int layer, int stateIndex, double time) const;
  int ParameterIndex(std::string_view name, AnimatorControllerParameterType type, const char* use) const;
  void SyncEntered(std::vector<Call>& calls, std::uint64_t step);
  void Dispatch(std::vector<Call>& calls);

  // Without a controller.
  double normalizedTime_ = 0.0;
  std::set<std::string, std::less<>> triggers_;
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, int, std::less<>> ints_;
  std::map<std::string, bool, std::less<>> bools_;

  mutable std::unique_ptr<Playback> playback_;
  // The states whose behaviours were told they play, each with the
  // behaviours of the graph it was entered in.
  std::vector<Entered> entered_;
  std::uint64_t steps_ = 0;
  Runtime* runtime_ = nullptr;  // while registered for stepping
};
BOOST_DESCRIBE_STRUCT(Animator, (Behaviour), (state, length, speed, updateMode, controller))

}  // namespace engine
