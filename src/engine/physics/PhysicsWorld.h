#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/runtime/CostMeter.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Behaviour;
class CharacterController;
class Collider;
class GameObject;
struct ColliderBody;
struct RaycastHit;

// Moves swept (kept moves not counted), sweeps along them (one per slide)
// and the candidates each move was swept against.
struct PhysicsMoveCounts {
  std::uint64_t moves = 0, sweeps = 0, candidates = 0;
};

// The colliders of one runtime in Bullet's collision world, the pairs that
// touch, and the layer matrix. The runtime steps it after each fixed update;
// `Physics` and the colliders reach it through their runtime.
//
// No user code runs while the world walks its own lists: contact calls are
// collected first and sent afterwards, each with handles that are checked
// before every call, so a callback may move, disable or destroy anything.
class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // Finds the pairs that touch now and sends their calls.
  void Step();
  // The time of every world's steps, contact calls included, and of the
  // character controllers' moves.
  static inline CostMeter StepCost;
  // Whether a controller that makes the same move from the same place as last
  // time, with nothing solid near it changed since, ends where it ended then
  // without sweeping again. Off only to check that this changes nothing.
  static inline bool ReuseMoves = true;
  // Whether a controller keeps the colliders its last query found while its
  // move stays inside the box they were gathered for and nothing solid there
  // changed. Off only to check that this changes nothing.
  static inline bool KeepCandidates = true;
  // Whether the capsule is swept against each candidate by Bullet's convex
  // sweep rather than in closed form. On only to compare the two.
  static inline bool BulletSweeps = false;
  // What the controllers' moves did since the last reset.
  using MoveCounts = PhysicsMoveCounts;
  static inline MoveCounts Counts;
  void SyncTransforms();

  // Whether the ray meets anything, the nearest hit into `hit` when given;
  // or every hit, nearest first, returned or into `hits` (cleared first).
  bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask, RaycastHit* hit);
  std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask);
  void RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask, std::vector<RaycastHit>& hits);

  void IgnoreLayerCollision(int layer1, int layer2, bool ignore);
  bool GetIgnoreLayerCollision(int layer1, int layer2) const;

  // Pairs touching after the last step; a solid pair that no behaviour of
  // either side hears begin is left untested, so it does not count.
  std::size_t PairCount() const;

 private:
  friend class Collider;
  friend class CharacterController;
  struct Impl;

  enum class Call { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter };
  struct Contact {
    Call call;
    Ref<Collider> a, b;
  };

  // From the collider's lifecycle: Add when it starts taking part, Leave when
  // it stops (its pairs end at the next step), Forget when it is destroyed
  // (its pairs end at once) and Release when it is freed.
  void Add(Collider& collider);
  void Leave(Collider& collider);
  void Forget(Collider& collider);
  void Release(Collider& collider);
  void Move(CharacterController& controller, Vector3 motion);
  // Moves the controller's object by at - start, where its capsule ended.
  void Arrive(CharacterController& controller, ColliderBody& body, Vector3 start, Vector3 at);

  // Queries read where colliders are and their layers. The colliders' own
  // fields (sizes, centre, trigger flag) are read at each step, by the public
  // sync, for colliders that joined since the last step, and for a
  // controller's own capsule when it moves: reading every collider on each
  // query would cost more than the query.
  void Sync(bool readColliders);
  void SyncBody(ColliderBody& body, bool readCollider);
  void Cast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask, bool nearestOnly,
            std::vector<RaycastHit>& hits);
  std::vector<Contact> EndPairsOf(const Collider& collider);
  void Send(const std::vector<Contact>& contacts);
  void Tell(const Ref<Collider>& self, Call call, const Ref<Collider>& other);
  static void Invoke(Behaviour& behaviour, Call call, Collider& other);
  // Whether every behaviour of the object has left the call to its default.
  static bool Unheard(const GameObject& gameObject, Call call);
  static std::uint8_t UnheardBit(Call call);

  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
