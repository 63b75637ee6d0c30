#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/Runtime.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

float Largest(float a, float b) { return std::max(std::fabs(a), std::fabs(b)); }

}  // namespace

Collider::~Collider() {
  if (world_) world_->Release(*this);
}

void Collider::OnEnable() { (world_ ? *world_ : Runtime::Get().physics()).Add(*this); }

void Collider::OnDisable() {
  if (world_) world_->Leave(*this);
}

void Collider::OnDestroy() {
  if (world_) world_->Forget(*this);
}

ColliderGeometry SphereCollider::WorldGeometry() const {
  const Transform* t = transform();
  const Vector3 s = t->lossyScale();
  ColliderGeometry g;
  g.kind = ColliderGeometry::Kind::Sphere;
  g.center = t->TransformPoint(center);
  g.radius = radius * std::max(Largest(s.x, s.y), std::fabs(s.z));
  return g;
}

ColliderGeometry BoxCollider::WorldGeometry() const {
  const Transform* t = transform();
  const Vector3 s = t->lossyScale();
  ColliderGeometry g;
  g.kind = ColliderGeometry::Kind::Box;
  g.center = t->TransformPoint(center);
  g.rotation = t->rotation();
  g.halfExtents = {std::fabs(size.x * s.x) * 0.5f, std::fabs(size.y * s.y) * 0.5f, std::fabs(size.z * s.z) * 0.5f};
  return g;
}

ColliderGeometry CapsuleCollider::WorldGeometry() const {
  const Transform* t = transform();
  const Vector3 s = t->lossyScale();
  ColliderGeometry g;
  g.kind = ColliderGeometry::Kind::Capsule;
  g.center = t->TransformPoint(center);
  g.rotation = t->rotation();
  g.axis = direction >= 0 && direction <= 2 ? direction : 1;
  const float along[] = {s.x, s.y, s.z};
  const float across = g.axis == 0 ? Largest(s.y, s.z) : g.axis == 1 ? Largest(s.x, s.z) : Largest(s.x, s.y);
  g.radius = radius * across;
  g.height = height * std::fabs(along[g.axis]);
  return g;
}

}  // namespace engine
