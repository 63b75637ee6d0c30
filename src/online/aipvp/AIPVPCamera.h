#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <boost/describe.hpp>

#include <string_view>

namespace engine {
class Transform;
}

namespace AIPVP {

// The AI battle's camera, put on the battle camera's object by the replay:
// it follows Target at the build settings' distances, easing its rotation
// towards Rotation (which the head-up screen's drag turns), and keeps the
// battle camera's shake. Main thread only.
class AIPVPCamera : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "AIPVPCamera";
  static constexpr float MinPitch = -15;
  static constexpr float MaxPitch = 40;

  engine::Ref<engine::Transform> Target;
  // Added to the setting's height; nothing changes it yet.
  float NowHeight = 0;
  // Euler angles in degrees: in use, and aimed at.
  engine::Vector3 NowRotation{-10, -30, 0};
  engine::Vector3 Rotation{-10, -30, 0};

  // Turns the aim by a drag (degrees per pixel), the pitch kept in
  // [MinPitch, MaxPitch].
  void AddDrag(engine::Vector2 inDelta);

 protected:
  void LateUpdate() override;
};

BOOST_DESCRIBE_STRUCT(AIPVPCamera, (engine::Behaviour), (NowHeight))

}  // namespace AIPVP
