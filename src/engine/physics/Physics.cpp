/*
 * Static calls and small accessors that hold no state of their own: each query or setting looks up
 * the current runtime and hands its arguments on to that runtime's physics world. A call made
 * after the runtime is replaced therefore reaches the new one's world. Registering the collider
 * types is the exception, as it goes to the component registry instead.
 */
#include "engine/physics/Physics.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/Runtime.h"

namespace engine {

// Null for a hit no ray has filled in. Only a null collider is caught, so a hit kept after its
// collider is freed must not be asked.
Transform* RaycastHit::transform() const { return collider ? collider->transform() : nullptr; }

GameObject* Collision::gameObject() const { return collider ? collider->gameObject() : nullptr; }
Transform* Collision::transform() const { return collider ? collider->transform() : nullptr; }

// The null stands for the hit: this form wants only the yes or no.
bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask) {
  return Runtime::Get().physics().Raycast(origin, direction, maxDistance, layerMask, nullptr);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask) {
  return Runtime::Get().physics().Raycast(origin, direction, maxDistance, layerMask, &hit);
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask) {
  return Runtime::Get().physics().RaycastAll(origin, direction, maxDistance, layerMask);
}

void Physics::RaycastAll(Vector3 origin, Vector3 direction, std::vector<RaycastHit>& hits, float maxDistance,
                         int layerMask) {
  Runtime::Get().physics().RaycastAll(origin, direction, maxDistance, layerMask, hits);
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  Runtime::Get().physics().IgnoreLayerCollision(layer1, layer2, ignore);
}

// The order of the layers does not matter: once 8 and 9 ignore each other, asking about 9 and 8
// gives true.
bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
  return Runtime::Get().physics().GetIgnoreLayerCollision(layer1, layer2);
}

void Physics::SyncTransforms() { Runtime::Get().physics().SyncTransforms(); }

// A template can name only registered types, so this has to run before one with colliders is
// loaded.
void Physics::RegisterComponents() {
  ComponentRegistry::Register<SphereCollider>();
  ComponentRegistry::Register<BoxCollider>();
  ComponentRegistry::Register<CapsuleCollider>();
  ComponentRegistry::Register<CharacterController>();
  ComponentRegistry::Register<MeshCollider>();
}

}  // namespace engine
