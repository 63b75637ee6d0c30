#pragma once

#include "engine/physics/Collider.h"

#include <boost/describe.hpp>

#include <string_view>

namespace engine {

// A kinematic capsule that moves its object with collisions. The capsule
// stands upright whatever the object's turn; `height` runs end to end and
// scales with the object's y scale, `radius` with the larger of x and z.
// It is always solid (`isTrigger` is ignored): solid colliders stop it and
// triggers report it like any other collider.
class CharacterController final : public Collider {
 public:
  static constexpr std::string_view kTypeName = "CharacterController";

  Vector3 center;
  float radius = 0.5f;
  float height = 2.0f;

  // Sweeps the capsule along `motion` and slides it along the solid
  // colliders in the way; the object ends where the capsule stopped. Does
  // nothing while the controller is disabled or its object inactive.
  void Move(Vector3 motion);

 private:
  ColliderShape Shape() const override;
  bool IsSolidAlways() const override { return true; }
};
BOOST_DESCRIBE_STRUCT(CharacterController, (Collider), (center, radius, height))

}  // namespace engine
