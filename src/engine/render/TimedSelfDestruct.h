#pragma once

#include "engine/core/Component.h"

#include <boost/describe.hpp>

#include <string_view>

namespace engine {

// The effect toolkit's self-destruct: destroys its object once it has been
// active and enabled for `lifeTime` seconds of scaled game time. Switched
// off, it counts nothing and destroys nothing.
class TimedSelfDestruct : public Behaviour {
 public:
  static constexpr std::string_view kTypeName = "TimedSelfDestruct";

  TimedSelfDestruct() = default;
  // A copy has the life time and starts counting from 0.
  TimedSelfDestruct(const TimedSelfDestruct& other) : Behaviour(other), lifeTime(other.lifeTime) {}

  float lifeTime = 1.0f;

  float elapsed() const { return elapsed_; }

 protected:
  void Update() override;

 private:
  float elapsed_ = 0.0f;
};
BOOST_DESCRIBE_STRUCT(TimedSelfDestruct, (Behaviour), (lifeTime))

}  // namespace engine
