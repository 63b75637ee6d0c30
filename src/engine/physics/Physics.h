#pragma once

#include "engine/core/Math.h"

#include <limits>
#include <vector>

namespace engine {

class Collider;
class GameObject;
class Transform;

// One collider a ray met. The pointers live within the call that got them.
struct RaycastHit {
  Collider* collider = nullptr;
  Vector3 point;
  Vector3 normal;
  float distance = 0.0f;

  Transform* transform() const;
};

// What OnCollisionEnter is told: the other collider of the pair.
struct Collision {
  Collider* collider = nullptr;

  GameObject* gameObject() const;
  Transform* transform() const;
};

// Queries and settings of the current runtime's physics. Ray casts see the
// colliders where their transforms and layers put them now, triggers
// included; a collider the ray starts inside is not met. A collider's own
// fields (size, centre, isTrigger) count from the next physics step, or at
// once for one that joined since the last step. Layer masks have bit n for
// layer n.
class Physics {
 public:
  static constexpr int IgnoreRaycastLayer = 1 << 2;
  static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
  static constexpr int AllLayers = ~0;
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  // Whether the ray meets a collider on the mask within maxDistance; `hit`
  // gets the nearest.
  static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = kInfinity,
                      int layerMask = DefaultRaycastLayers);
  static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = kInfinity,
                      int layerMask = DefaultRaycastLayers);
  // Every collider the ray meets, nearest first.
  static std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance = kInfinity,
                                            int layerMask = DefaultRaycastLayers);
  // The same into `hits`, cleared first: a caller that casts often keeps one
  // vector and allocates nothing once it has grown.
  static void RaycastAll(Vector3 origin, Vector3 direction, std::vector<RaycastHit>& hits,
                         float maxDistance = kInfinity, int layerMask = DefaultRaycastLayers);

  // The layer matrix: colliders on two layers that ignore each other make no
  // pairs, and a character controller passes through the other layer. Ray
  // casts go by their mask alone. Layers are 0 to 31.
  static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layer1, int layer2);

  // Reads every collider and its transform now, own fields included.
  // Queries and the physics step bring the colliders up to date themselves.
  static void SyncTransforms();

  // The collider types, for templates.
  static void RegisterComponents();
};

}  // namespace engine
