/*
 * Ties a collider's life to its physics world and turns each collider's fields into the shape that
 * world reads.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/Runtime.h"

namespace engine {

Collider::~Collider() {
  // Null if the collider never took part.
  if (world_) world_->Release(*this);
}

// A collider that already has a world goes back to it; otherwise it joins the runtime's.
void Collider::OnEnable() { (world_ ? *world_ : Runtime::Get().physics()).Add(*this); }

void Collider::OnDisable() {
  if (world_) world_->Leave(*this);
}

void Collider::OnDestroy() {
  if (world_) world_->Forget(*this);
}

ColliderShape SphereCollider::Shape() const {
  return {.kind = ColliderShape::Kind::Sphere, .center = center, .radius = radius};
}

ColliderShape BoxCollider::Shape() const {
  return {.kind = ColliderShape::Kind::Box, .center = center, .size = size};
}

ColliderShape CapsuleCollider::Shape() const {
  // A direction outside 0 to 2 falls back to y, so 5 gives axis 1.
  return {.kind = ColliderShape::Kind::Capsule, .center = center, .radius = radius, .height = height,
          .axis = direction >= 0 && direction <= 2 ? direction : 1};
}

}  // namespace engine
