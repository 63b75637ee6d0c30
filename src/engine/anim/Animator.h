#pragma once

#include "engine/core/Component.h"

#include <boost/describe.hpp>

#include <set>
#include <string>
#include <string_view>

namespace engine {

// What the base layer is playing.
struct AnimatorStateInfo {
  std::string name;
  // Seconds of one play of the state.
  float length = 0.0f;
  // Plays so far: 0 at the start, 1 at the end of the first play; it keeps
  // counting past 1 as the state holds or loops.
  float normalizedTime = 0.0f;
};

// Plays one state at a time on its base layer, with no pose: headless only
// the state's clock matters. The clock runs on scaled game time, `speed`
// times as fast; a state of no length counts as played at once.
class Animator : public Behaviour {
 public:
  static constexpr std::string_view kTypeName = "Animator";

  // The state on play and the length of its clip, as the scene sets them.
  std::string state;
  float length = 1.0f;
  float speed = 1.0f;

  // Starts `inState` over, at `inNormalizedTime` plays in.
  void Play(std::string_view inState, float inNormalizedTime = 0.0f);
  // Only the base layer (0) exists; other layers answer an empty state.
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int inLayer) const;

  // Triggers stay set until reset: with no state graph headless, nothing
  // consumes them, and tests read what the game asked for.
  void SetTrigger(std::string_view inName) { triggers_.insert(std::string(inName)); }
  void ResetTrigger(std::string_view inName) { triggers_.erase(std::string(inName)); }
  bool IsTriggerSet(std::string_view inName) const { return triggers_.contains(std::string(inName)); }

 protected:
  void Update() override;

 private:
  float normalizedTime_ = 0.0f;
  std::set<std::string> triggers_;
};
BOOST_DESCRIBE_STRUCT(Animator, (Behaviour), (state, length, speed))

}  // namespace engine
