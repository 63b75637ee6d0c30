#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

#include <boost/describe.hpp>

#include <string_view>

namespace engine {

class PhysicsWorld;
struct ColliderBody;

// A collider's shape in its object's space, before the object's transform
// places, turns and scales it.
struct ColliderShape {
  enum class Kind { Sphere, Box, Capsule };
  Kind kind = Kind::Sphere;
  Vector3 center;
  float radius = 0.0f;  // sphere, capsule
  float height = 0.0f;  // capsule, end to end along its axis
  int axis = 1;         // capsule: 0 x, 1 y, 2 z
  Vector3 size;         // box
  // A capsule that stands upright in the world whatever the object's turn,
  // its radius scaled by the larger of x and z (the character controller).
  bool upright = false;

  friend bool operator==(const ColliderShape&, const ColliderShape&) = default;
};

// A shape on its object. It takes part in the physics while it is enabled on
// an active object; its place, turn and size follow the object's transform,
// scale included. A trigger reports overlaps (OnTriggerEnter, Stay, Exit) and
// blocks nothing; two solid colliders report OnCollisionEnter when they begin
// to touch, and solids stop the character mover. Ray casts see both.
class Collider : public Behaviour {
 public:
  Collider() = default;
  Collider(const Collider& other) : Behaviour(other), isTrigger(other.isTrigger) {}
  ~Collider() override;

  bool isTrigger = false;

 protected:
  void OnEnable() final;
  void OnDisable() final;
  void OnDestroy() final;
  // The world it is in, once it has taken part.
  PhysicsWorld* world() const { return world_; }

 private:
  friend class PhysicsWorld;
  virtual ColliderShape Shape() const = 0;
  virtual bool IsSolidAlways() const { return false; }

  PhysicsWorld* world_ = nullptr;
  ColliderBody* body_ = nullptr;  // owned by world_
};
BOOST_DESCRIBE_STRUCT(Collider, (Behaviour), (isTrigger))

// Its radius scales with the largest axis of the object's scale.
class SphereCollider final : public Collider {
 public:
  static constexpr std::string_view kTypeName = "SphereCollider";

  Vector3 center;
  float radius = 0.5f;

 private:
  ColliderShape Shape() const override;
};
BOOST_DESCRIBE_STRUCT(SphereCollider, (Collider), (center, radius))

class BoxCollider final : public Collider {
 public:
  static constexpr std::string_view kTypeName = "BoxCollider";

  Vector3 center;
  Vector3 size = Vector3::one();

 private:
  ColliderShape Shape() const override;
};
BOOST_DESCRIBE_STRUCT(BoxCollider, (Collider), (center, size))

// `height` runs end to end along `direction` (0 x, 1 y, 2 z of the object);
// a height below the diameter makes a sphere.
class CapsuleCollider final : public Collider {
 public:
  static constexpr std::string_view kTypeName = "CapsuleCollider";

  Vector3 center;
  float radius = 0.5f;
  float height = 2.0f;
  int direction = 1;

 private:
  ColliderShape Shape() const override;
};
BOOST_DESCRIBE_STRUCT(CapsuleCollider, (Collider), (center, radius, height, direction))

}  // namespace engine
