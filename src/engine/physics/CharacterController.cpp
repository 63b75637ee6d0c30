#include "engine/physics/CharacterController.h"

#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CharacterController::Move(Vector3 motion) {
  if (world() && isActiveAndEnabled()) world()->Move(*this, motion);
}

ColliderGeometry CharacterController::WorldGeometry() const {
  const Transform* t = transform();
  const Vector3 s = t->lossyScale();
  ColliderGeometry g;
  g.kind = ColliderGeometry::Kind::Capsule;
  g.center = t->TransformPoint(center);
  g.radius = radius * std::max(std::fabs(s.x), std::fabs(s.z));
  g.height = height * std::fabs(s.y);
  return g;
}

}  // namespace engine
