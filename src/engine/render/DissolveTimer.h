#pragma once

#include "engine/core/Component.h"

#include <boost/describe.hpp>

#include <string_view>

namespace engine {

// The dissolve of a dead body: raises the dissolve value of every material of
// the renderer on its object from 0 towards `kEnd`, `speed` per second of
// scaled game time, and then switches that renderer off. The dissolve shader
// reads the value as the share of the body already gone.
class DissolveTimer : public Behaviour {
 public:
  static constexpr std::string_view kTypeName = "DissolveTimer";
  // The material float the dissolve shader reads.
  static constexpr std::string_view kProperty = "_Dissolve";
  static constexpr float kEnd = 0.65f;

  DissolveTimer() = default;
  // A copy has the speed and starts from 0.
  DissolveTimer(const DissolveTimer& other) : Behaviour(other), speed(other.speed) {}

  // Seconds since the dissolve (re)started; set it to 0 to start again.
  float elapsedTime = 0.0f;
  float speed = 0.1f;

  // The value written last.
  float value() const { return value_; }

 protected:
  void Update() override;

 private:
  float value_ = 0.0f;
};
BOOST_DESCRIBE_STRUCT(DissolveTimer, (Behaviour), (speed))

}  // namespace engine
