#pragma once

#include "engine/core/Component.h"

#include <boost/describe.hpp>

#include <string_view>

namespace engine {

// The effect toolkit's curve animation: moves, turns, scales or tints its
// object along authored curves over `duration`. Headless there is nothing to
// move; the state is its clock, which runs on scaled game time while it is
// active and not paused, from its first frame, and holds at the end (or
// starts over with `loop`).
class CurveAnimation : public Behaviour {
 public:
  static constexpr std::string_view kTypeName = "CurveAnimation";

  CurveAnimation() = default;
  // A copy has the settings and starts at the beginning, not paused.
  CurveAnimation(const CurveAnimation& other) : Behaviour(other), duration(other.duration), loop(other.loop) {}

  float duration = 1.0f;
  bool loop = false;

  // Back to the beginning of the curves.
  void Reset() { time_ = 0.0f; }
  void Pause() { paused_ = true; }
  void Resume() { paused_ = false; }
  bool isPaused() const { return paused_; }
  float time() const { return time_; }

 protected:
  void Update() override;

 private:
  bool paused_ = false;
  float time_ = 0.0f;
};
BOOST_DESCRIBE_STRUCT(CurveAnimation, (Behaviour), (duration, loop))

}  // namespace engine
