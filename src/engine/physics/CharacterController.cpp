/*
 * Describes the controller as an upright capsule and leaves its moves to the physics world.
 */
#include "engine/physics/CharacterController.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine {

void CharacterController::Move(Vector3 motion) {
  // Null until the controller first takes part.
  if (world() && isActiveAndEnabled()) world()->Move(*this, motion);
}

ColliderShape CharacterController::Shape() const {
  return {.kind = ColliderShape::Kind::Capsule, .center = center, .radius = radius, .height = height, .upright = true};
}

}  // namespace engine
