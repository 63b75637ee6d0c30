#include "engine/physics/PhysicsWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/CapsuleSweep.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PairCache.h"
#include "engine/physics/Physics.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <exception>
#include <optional>
#include <unordered_map>

static_assert(sizeof(btScalar) == sizeof(float), "the engine's physics is single precision");

namespace engine {

// A collider's shape placed in the world.
struct ColliderGeometry {
  ColliderShape::Kind kind = ColliderShape::Kind::Sphere;
  Vector3 center;
  Quaternion rotation;
  float radius = 0.0f;
  float height = 0.0f;
  int axis = 1;
  Vector3 halfExtents;

  bool SameSize(const ColliderGeometry& o) const {
    return kind == o.kind && radius == o.radius && height == o.height && axis == o.axis &&
           halfExtents == o.halfExtents;
  }
};

struct ColliderBody;

// A solid collider as the movers' sweeps first look at it, copied when it
// last told the world it changed: its shape's box, and for a sphere or an
// upright capsule its radius (else below zero), where its axis stands and
// how far it runs up and down from its centre (none for a sphere); its
// layer, and the first of the cells it is filed under. A query reads these
// side by side rather than from the collider and its Bullet object, one
// cache line each.
struct alignas(64) Boxed {
  ColliderBody* body = nullptr;
  float lo[3] = {}, hi[3] = {};
  float upright = -1.0f;
  float x = 0.0f, y = 0.0f, z = 0.0f;
  float post = 0.0f;
  int cellX = 0, cellZ = 0;
  int layer = 0;

  // All six tests at once, without a branch each: whether a box misses is
  // no better guessed than a coin's fall.
  bool Misses(float loX, float loY, float loZ, float hiX, float hiY, float hiZ) const {
    return (lo[0] > hiX) | (hi[0] < loX) | (lo[1] > hiY) | (hi[1] < loY) | (lo[2] > hiZ) | (hi[2] < loZ);
  }
};
static_assert(sizeof(Boxed) == 64);

// A collider's place in the collision world. What every sync reads comes
// first, the Bullet object after.
struct ColliderBody final : TransformWatcher {
  // While in the world it watches its transform: a pose change puts it on
  // the world's list of moved bodies, which the next query syncs.
  void PoseChanged() override {
    if (queued || !moved) return;
    queued = true;
    moved->push_back(this);
  }
  void TransformGone() override { watching = false; }

  bool Untold(std::uint8_t call) const { return (untold & call) && untoldAttached == gameObject->AttachedCount(); }
  void NoteUntold(std::uint8_t call) {
    const std::uint32_t attached = gameObject->AttachedCount();
    if (untoldAttached != attached) untold = 0;
    untold |= call;
    untoldAttached = attached;
  }

  Collider* collider = nullptr;
  const Transform* transform = nullptr;
  const GameObject* gameObject = nullptr;
  // What `shape` and the object's pose were built from: the collider's own
  // shape at its transform's change stamp.
  std::uint64_t stamp = 0;
  ColliderShape local;
  int layer = 0;  // the layer its collision filter was set for
  bool trigger = false;
  bool solidAlways = false;
  bool inWorld = false;
  // Joined since the last step: its collider is read on every sync until
  // then, so fields set right after adding it count at once.
  bool fresh = true;
  bool watching = false;
  bool queued = false;  // on *moved
  bool listedFresh = false;  // on the world's list of fresh bodies
  std::vector<ColliderBody*>* moved = nullptr;
  std::uint32_t id = 0;       // orders the two sides of a pair, the same way every run
  std::size_t liveSlot = 0;   // in Impl::live while in the world
  std::size_t ownedSlot = 0;  // in Impl::owned
  // The number of narrow-phase passes done when it last moved or changed
  // shape.
  std::uint64_t changedAfter = 0;
  // The contact calls (as PhysicsWorld::UnheardBit's) no behaviour of its
  // object was found to hear, while the object's attached count is
  // `untoldAttached`: a behaviour's type never comes to hear what it left
  // alone, so only a component attached later can. A touch that lasts is
  // then not walked through the object's components at every step.
  std::uint8_t untold = 0;
  std::uint32_t untoldAttached = 0;
  // The narrow-phase pass in which a behaviour of its object was last found
  // to hear a solid contact begin.
  std::uint64_t heardPass = ~0ull;
  // The broadphase passes done when its box was last set after a move.
  std::uint64_t setAt = ~0ull;
  ColliderGeometry geometry;
  // The radius of a sphere or of a capsule standing upright, below zero for
  // any other shape: the movers' sweeps rule these out across the ground.
  float upright = -1.0f;
  std::unique_ptr<btConvexShape> shape;
  std::uint32_t shapeGeneration = 0;  // rises each time `shape` is rebuilt
  // The contact breaking threshold `shape` implies, as of the generation
  // `breakingGeneration`.
  float breaking = 0.0f;
  std::uint32_t breakingGeneration = ~0u;
  // The ground cells its box covered when it last told the world it changed,
  // while solid and in the world.
  struct Cells {
    int x0 = 0, z0 = 0, x1 = -1, z1 = -1;
    bool Empty() const { return x1 < x0; }
    bool operator==(const Cells&) const = default;
  };
  // Also where the world files it for the movers' candidate queries, with
  // `box`.
  Cells marked;
  Boxed box;
  // A controller's last move, kept while nothing solid near it changes: a
  // character pressed against a wall or standing on the ground makes the
  // same move frame after frame, and the same sweeps give the same end.
  struct KeptMove {
    bool valid = false;
    Vector3 from, motion, to;
    std::uint32_t shapeGeneration = 0;
    std::uint32_t collides = 0;
    std::uint64_t stamp = 0;  // the world's change count when it was swept
    Cells cells;              // where anything that changes can alter it
  };
  KeptMove lastMove;
  // The solid colliders a controller's last query found in the box `lo` to
  // `hi`, in the order of their ids; kept while its moves stay inside that
  // box and nothing solid but itself changed over it. A candidate that
  // leaves the world marks its cells, so no kept one is ever freed.
  struct Candidates {
    bool valid = false;
    btVector3 lo, hi;
    std::uint32_t collides = 0;
    std::uint64_t stamp = 0;
    Cells cells;
    std::vector<Boxed> bodies;
  };
  Candidates candidates;
  btCollisionObject object;
};

namespace {

// A mover that hits a wall backs off this far, so the next sweep starts clear
// of it.
constexpr float kSkin = 0.01f;
constexpr int kSlides = 4;
constexpr float kMinMove = 1e-5f;
// A surface the mover travels along (or away from) does not stop it.
constexpr float kParallel = 1e-3f;
// Shapes are kept at least this big: the narrow phase needs some volume.
constexpr float kMinSize = 1e-4f;
// Bullet's sweeps report a hit where the shapes come within a millimetre;
// the closed-form sweeps stop there too.
constexpr float kContact = 0.0005f;
// A controller's candidates are gathered for its move's box widened by this,
// and kept while its moves stay inside that box.
constexpr float kCandidateMargin = 0.3f;
// The ground is cut into square cells this wide, each with the change count of
// the last solid collider that came, went or changed over it. A kept move is
// reused only where no cell under its reach changed since it was swept.
constexpr float kCell = 2.0f;
constexpr std::size_t kCellSlots = 4096;  // 2^12; cells share slots by hash, which only costs reuse
// Boxes are widened by this before they are cut into cells: far more than a
// sweep's reach and the rounding of the boxes.
constexpr float kCellPad = 0.05f;
// A change over more cells than this counts as a change everywhere.
constexpr int kMaxMarkedCells = 256;

bool SameBits(Vector3 a, Vector3 b) { return std::memcmp(&a, &b, sizeof(Vector3)) == 0; }

ColliderBody::Cells CellsOf(const btVector3& lo, const btVector3& hi) {
  auto cell = [](float v) {
    // Far out or not a number, it lands in the outermost cells.
    float q = std::floor(v / kCell);
    if (!(q > -1e6f)) q = -1e6f;
    if (!(q < 1e6f)) q = 1e6f;
    return static_cast<int>(q);
  };
  return {cell(lo.x() - kCellPad), cell(lo.z() - kCellPad), cell(hi.x() + kCellPad), cell(hi.z() + kCellPad)};
}

// Fibonacci hashing of both coordinates: neighbouring cells land far apart.
std::size_t CellSlot(int x, int z) {
  const std::uint64_t key = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) |
                            static_cast<std::uint32_t>(z);
  return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 52);
}

btVector3 ToBullet(Vector3 v) { return {v.x, v.y, v.z}; }
Vector3 FromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

ColliderBody* BodyOf(const btCollisionObject* object) {
  return static_cast<ColliderBody*>(object->getUserPointer());
}
ColliderBody* BodyOf(const btBroadphaseProxy* proxy) {
  return BodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

int LayerOf(const GameObject& go) {
  const int layer = go.layer();
  return layer >= 0 && layer < 32 ? layer : 0;
}

bool ValidLayer(int layer) { return layer >= 0 && layer < 32; }

// The shape placed, turned and scaled by its transform. A sphere scales with
// the largest axis, a capsule's radius with the larger of the two across it.
ColliderGeometry Place(const ColliderShape& s, const Transform& t) {
  using Kind = ColliderShape::Kind;
  const Vector3 scale = t.lossyScale();
  const float a[3] = {std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
  ColliderGeometry g;
  g.kind = s.kind;
  g.center = t.TransformPoint(s.center);
  switch (s.kind) {
    case Kind::Sphere:
      g.radius = s.radius * std::max({a[0], a[1], a[2]});
      break;
    case Kind::Box:
      g.rotation = t.rotation();
      g.halfExtents = {std::fabs(s.size.x) * a[0] * 0.5f, std::fabs(s.size.y) * a[1] * 0.5f,
                       std::fabs(s.size.z) * a[2] * 0.5f};
      break;
    case Kind::Capsule:
      g.axis = s.upright ? 1 : s.axis;
      if (!s.upright) g.rotation = t.rotation();
      g.height = s.height * a[g.axis];
      g.radius = s.radius * (g.axis == 0 ? std::max(a[1], a[2]) : g.axis == 1 ? std::max(a[0], a[2])
                                                                              : std::max(a[0], a[1]));
      break;
  }
  return g;
}

std::unique_ptr<btConvexShape> MakeShape(const ColliderGeometry& g) {
  using Kind = ColliderShape::Kind;
  const float radius = std::max(g.radius, kMinSize);
  switch (g.kind) {
    case Kind::Sphere:
      return std::make_unique<btSphereShape>(radius);
    case Kind::Box: {
      const btVector3 half(std::max(g.halfExtents.x, kMinSize), std::max(g.halfExtents.y, kMinSize),
                           std::max(g.halfExtents.z, kMinSize));
      auto box = std::make_unique<btBoxShape>(half);
      // The rounding margin sits inside the box; a thin box needs a thin one.
      box->setMargin(std::min(box->getMargin(), half[half.minAxis()] * 0.5f));
      return box;
    }
    case Kind::Capsule: {
      const float straight = std::max(g.height - 2.0f * radius, 0.0f);
      if (g.axis == 0) return std::make_unique<btCapsuleShapeX>(radius, straight);
      if (g.axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, straight);
      return std::make_unique<btCapsuleShape>(radius, straight);
    }
  }
  return nullptr;
}

btTransform Pose(const ColliderGeometry& g) {
  const Quaternion q = g.rotation.normalized();
  return btTransform(btQuaternion(q.x, q.y, q.z, q.w), ToBullet(g.center));
}

// A pair is touching when the narrow phase found the shapes meeting or
// overlapping this step.
bool Touching(const btPersistentManifold& manifold) {
  for (int i = 0; i < manifold.getNumContacts(); ++i)
    if (manifold.getContactPoint(i).getDistance() <= 0.0f) return true;
  return false;
}

// Every hit, or only the nearest, of colliders on the mask.
struct RayHits final : btCollisionWorld::RayResultCallback {
  struct Hit {
    const ColliderBody* body;
    btScalar fraction;
    btVector3 normal;
  };
  RayHits(std::uint32_t mask_, bool all_, std::vector<Hit>& hits_) : mask(mask_), all(all_), hits(hits_) {
    m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    hits.clear();
  }

  bool needsCollision(btBroadphaseProxy* proxy) const override { return (mask >> BodyOf(proxy)->layer) & 1u; }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    const btVector3 normal = normalInWorldSpace
                                 ? r.m_hitNormalLocal
                                 : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    m_collisionObject = r.m_collisionObject;
    Add({BodyOf(r.m_collisionObject), r.m_hitFraction, normal});
    return m_closestHitFraction;
  }

  void Add(const Hit& hit) {
    if (all) {
      hits.push_back(hit);
      return;
    }
    if (hits.empty())
      hits.push_back(hit);
    else if (hit.fraction < hits.front().fraction)
      hits.front() = hit;
    m_closestHitFraction = hits.front().fraction;
  }

  std::uint32_t mask;
  bool all;
  std::vector<Hit>& hits;  // kept by the world from cast to cast
};

// The contacts of a pair of spheres and capsules, or of one of them and a box
// (a capsule lying along one of the box's axes: a character on the ground or
// at a wall),
// in closed form: the distance of their cores (a point, a segment, the box
// within its rounding margin) less their radii. Bullet would run its general
// convex test on them, which a crowd with missiles among it pays for many
// times a step; a capsule turned across a box's axes still goes to it.
class RoundPairAlgorithm final : public btActivatingCollisionAlgorithm {
 public:
  RoundPairAlgorithm(const btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* a,
                     const btCollisionObjectWrapper* b, btCollisionAlgorithmCreateFunc* general)
      : btActivatingCollisionAlgorithm(info, a, b),
        manifold_(m_dispatcher->getNewManifold(a->getCollisionObject(), b->getCollisionObject())),
        general_(general) {}
  ~RoundPairAlgorithm() override {
    m_dispatcher->releaseManifold(manifold_);
    if (fallback_) {
      fallback_->~btCollisionAlgorithm();
      m_dispatcher->freeCollisionAlgorithm(fallback_);
    }
  }

  void processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                        const btDispatcherInfo& info, btManifoldResult* result) override {
    const bool boxA = a->getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE;
    const bool boxB = b->getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE;
    result->setPersistentManifold(manifold_);
    if (boxA || boxB) {
      if (!BoxContact(boxA ? *a : *b, boxA ? *b : *a, boxA, *result)) {
        if (!fallback_) {
          btCollisionAlgorithmConstructionInfo construction(m_dispatcher, 0);
          construction.m_manifold = nullptr;  // left unset by that constructor
          fallback_ = general_->CreateCollisionAlgorithm(construction, a, b);
        }
        fallback_->processCollision(a, b, info, result);
        return;
      }
      result->refreshContactPoints();
      return;
    }
    sweep::V3 a0, a1, b0, b1;
    const double ra = Core(*a, a0, a1), rb = Core(*b, b0, b1);
    sweep::V3 nearA, nearB;
    const double between = sweep::SegmentSegment(a0, a1, b0, b1, nearA, nearB);
    const btVector3 normal = Unit(nearA - nearB, between);
    result->addContactPoint(normal, ToBt(nearB) + normal * static_cast<float>(rb), static_cast<float>(between - ra - rb));
    result->refreshContactPoints();
  }
  btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                 btManifoldResult*) override {
    return 1;
  }
  void getAllContactManifolds(btManifoldArray& manifolds) override {
    manifolds.push_back(manifold_);
    if (fallback_) fallback_->getAllContactManifolds(manifolds);
  }

  struct Create final : btCollisionAlgorithmCreateFunc {
    btCollisionAlgorithmCreateFunc* general = nullptr;  // Bullet's own, for the rest
    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                   const btCollisionObjectWrapper* a,
                                                   const btCollisionObjectWrapper* b) override {
      void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(RoundPairAlgorithm));
      return new (memory) RoundPairAlgorithm(info, a, b, general);
    }
  };

 private:
  static btVector3 ToBt(const sweep::V3& v) {
    return {static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z)};
  }
  static btVector3 Unit(const sweep::V3& v, double length) {
    return length > 0 ? ToBt(v * (1.0 / length)) : btVector3(0, 1, 0);
  }

  // A sphere's centre (both ends) or a capsule's axis, and the radius round it.
  static double Core(const btCollisionObjectWrapper& w, sweep::V3& from, sweep::V3& to) {
    const btTransform& pose = w.getWorldTransform();
    const btVector3& at = pose.getOrigin();
    from = to = {at.x(), at.y(), at.z()};
    const btCollisionShape& shape = *w.getCollisionShape();
    if (shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE) return static_cast<const btSphereShape&>(shape).getRadius();
    const auto& capsule = static_cast<const btCapsuleShape&>(shape);
    const btVector3 half = pose.getBasis().getColumn(capsule.getUpAxis()) * capsule.getHalfHeight();
    from = from - sweep::V3{half.x(), half.y(), half.z()};
    to = to + sweep::V3{half.x(), half.y(), half.z()};
    return capsule.getRadius();
  }

  // The contact of a sphere, or of a capsule lying along one of the box's
  // axes, added to the result; false, adding nothing, for a capsule turned
  // across them.
  static bool BoxContact(const btCollisionObjectWrapper& boxSide, const btCollisionObjectWrapper& capsuleSide,
                         bool boxFirst, btManifoldResult& result) {
    const auto& box = static_cast<const btBoxShape&>(*boxSide.getCollisionShape());
    const btCollisionShape& round = *capsuleSide.getCollisionShape();
    const bool sphere = round.getShapeType() == SPHERE_SHAPE_PROXYTYPE;
    const btTransform& boxPose = boxSide.getWorldTransform();
    const btTransform& capsulePose = capsuleSide.getWorldTransform();
    const btMatrix3x3& basis = boxPose.getBasis();
    const btVector3 axis =
        sphere ? btVector3(0, 0, 0)
               : capsulePose.getBasis().getColumn(static_cast<const btCapsuleShape&>(round).getUpAxis());
    const btVector3 offset = capsulePose.getOrigin() - boxPose.getOrigin();
    // A sphere is a capsule of no length, along any axis.
    int along = sphere ? 0 : -1;
    double c[3];
    for (int i = 0; i < 3; ++i) {
      const btVector3 column = basis.getColumn(i);
      const float lies = column.dot(axis);
      if (std::fabs(lies) > 1.0f - 1e-6f) {
        along = i;
      } else if (std::fabs(lies) > 1e-6f) {
        return false;
      }
      c[i] = column.dot(offset);
    }
    if (along < 0) return false;
    const btVector3 inner = box.getImplicitShapeDimensions();
    const double half = sphere ? 0.0 : static_cast<const btCapsuleShape&>(round).getHalfHeight();
    const float radius = sphere ? static_cast<const btSphereShape&>(round).getRadius()
                                : static_cast<const btCapsuleShape&>(round).getRadius();
    // The nearest points of the axis and of the box within its margin.
    sweep::V3 onAxis, onBox;
    for (int i = 0; i < 3; ++i) {
      const double e = inner[i];
      if (i == along) {
        const double p = std::clamp(std::clamp(c[i], -e, e), c[i] - half, c[i] + half);
        onAxis[i] = p;
        onBox[i] = std::clamp(p, -e, e);
      } else {
        onAxis[i] = c[i];
        onBox[i] = std::clamp(c[i], -e, e);
      }
    }
    const sweep::V3 apart = onAxis - onBox;
    const double between = std::sqrt(Dot(apart, apart));
    const sweep::V3 localNormal = between > 0 ? apart * (1.0 / between) : sweep::V3{0, 1, 0};
    auto world = [&](const sweep::V3& v) {
      return basis.getColumn(0) * static_cast<float>(v.x) + basis.getColumn(1) * static_cast<float>(v.y) +
             basis.getColumn(2) * static_cast<float>(v.z);
    };
    const btVector3 normal = world(localNormal);  // from the box to the capsule
    const float distance = static_cast<float>(between - box.getMargin() - radius);
    if (boxFirst) {
      const btVector3 onCapsule = boxPose.getOrigin() + world(onAxis) - normal * radius;
      result.addContactPoint(-normal, onCapsule, distance);
    } else {
      result.addContactPoint(normal, boxPose.getOrigin() + world(onBox) + normal * box.getMargin(), distance);
    }
    return true;
  }

  btPersistentManifold* manifold_;
  btCollisionAlgorithmCreateFunc* general_;
  btCollisionAlgorithm* fallback_ = nullptr;
};

// Bullet's tree broadphase with a third tree for the colliders of layers that
// meet neither their own layer nor any other such layer (the missiles). Bullet
// pairs a box filed anew in its own trees with both of them at once; the third
// tree meets the other two only where a box was filed anew since the last
// step (a collider that joined, or one that left the room its box had), so
// the missiles' pairs with the crowd are not found again every step, and two
// missiles are never paired only to be thrown out by the layer filter.
class Broadphase final : public btDbvtBroadphase {
 public:
  using btDbvtBroadphase::btDbvtBroadphase;

  // The layers whose colliders go to the third tree, as group bits; read when
  // a collider joins.
  std::uint32_t apartLayers = 0;

  btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType, void* user,
                                 int group, int mask, btDispatcher* dispatcher) override {
    btDbvtProxy* proxy;
    if ((static_cast<std::uint32_t>(group) & apartLayers) == 0) {
      proxy = static_cast<btDbvtProxy*>(
          btDbvtBroadphase::createProxy(aabbMin, aabbMax, shapeType, user, group, mask, dispatcher));
    } else {
      proxy = new (btAlignedAlloc(sizeof(btDbvtProxy), 16)) btDbvtProxy(aabbMin, aabbMax, user, group, mask);
      proxy->stage = kApart;
      proxy->m_uniqueId = ++m_gid;
      const btDbvtVolume box = btDbvtVolume::FromMM(aabbMin, aabbMax);
      proxy->leaf = apart_.insert(box, proxy);
    }
    // Only a third tree with leaves has anything for a new box of the others
    // to meet.
    if (proxy->stage == kApart || !apart_.empty()) refiled_.push_back(proxy);
    return proxy;
  }

  void destroyProxy(btBroadphaseProxy* base, btDispatcher* dispatcher) override {
    auto* proxy = static_cast<btDbvtProxy*>(base);
    std::erase(refiled_, proxy);
    if (proxy->stage != kApart) return btDbvtBroadphase::destroyProxy(base, dispatcher);
    apart_.remove(proxy->leaf);
    m_paircache->removeOverlappingPairsContainingProxy(proxy, dispatcher);
    btAlignedFree(proxy);
    m_needcleanup = true;
  }

  // As Bullet's own for its moving tree: room ahead of a mover, and a new
  // place in the tree only when it leaves that room.
  void setAabb(btBroadphaseProxy* base, const btVector3& aabbMin, const btVector3& aabbMax,
               btDispatcher* dispatcher) override {
    auto* proxy = static_cast<btDbvtProxy*>(base);
    if (proxy->stage != kApart) {
      if (apart_.empty()) return btDbvtBroadphase::setAabb(base, aabbMin, aabbMax, dispatcher);
      const bool wasStill = proxy->stage == STAGECOUNT;
      const btDbvtVolume before = proxy->leaf->volume;
      btDbvtBroadphase::setAabb(base, aabbMin, aabbMax, dispatcher);
      if (wasStill || NotEqual(before, proxy->leaf->volume)) refiled_.push_back(proxy);
      return;
    }
    btDbvtVolume box = btDbvtVolume::FromMM(aabbMin, aabbMax);
    bool refiled = true;
    if (Intersect(proxy->leaf->volume, box)) {
      const btVector3 delta = aabbMin - proxy->m_aabbMin;
      btVector3 velocity((proxy->m_aabbMax - proxy->m_aabbMin) / 2 * m_prediction);
      for (int i = 0; i < 3; ++i)
        if (delta[i] < 0) velocity[i] = -velocity[i];
      refiled = apart_.update(proxy->leaf, box, velocity);
    } else {
      apart_.update(proxy->leaf, box);
    }
    proxy->m_aabbMin = aabbMin;
    proxy->m_aabbMax = aabbMax;
    if (refiled) {
      m_needcleanup = true;
      refiled_.push_back(proxy);
    }
  }

  void calculateOverlappingPairs(btDispatcher* dispatcher) override {
    // Bullet's pass drops the pairs whose boxes parted, the third tree's
    // included; then each box filed anew meets the tree or trees on the other
    // side. Boxes filed before only shrink, so they make no new pair.
    btDbvtBroadphase::calculateOverlappingPairs(dispatcher);
    apart_.optimizeIncremental(1 + apart_.m_leaves * m_dupdates / 100);
    struct Pairs final : btDbvt::ICollide {
      explicit Pairs(btDbvtBroadphase& broadphase_) : broadphase(broadphase_) {}
      using btDbvt::ICollide::Process;
      void Process(const btDbvtNode* leaf) override {
        broadphase.m_paircache->addOverlappingPair(proxy, static_cast<btDbvtProxy*>(leaf->data));
        ++broadphase.m_newpairs;
      }
      btDbvtBroadphase& broadphase;
      btDbvtProxy* proxy = nullptr;
    } pairs(*this);
    for (btDbvtProxy* proxy : refiled_) {
      pairs.proxy = proxy;
      const btDbvtVolume& box = proxy->leaf->volume;
      if (proxy->stage == kApart) {
        m_sets[0].collideTV(m_sets[0].m_root, box, pairs);
        m_sets[1].collideTV(m_sets[1].m_root, box, pairs);
      } else {
        apart_.collideTV(apart_.m_root, box, pairs);
      }
    }
    refiled_.clear();
  }

  void rayTest(const btVector3& from, const btVector3& to, btBroadphaseRayCallback& callback,
               const btVector3& aabbMin = btVector3(0, 0, 0), const btVector3& aabbMax = btVector3(0, 0, 0)) override {
    btDbvtBroadphase::rayTest(from, to, callback, aabbMin, aabbMax);
    Visit visit(callback);
    apart_.rayTestInternal(apart_.m_root, from, to, callback.m_rayDirectionInverse, callback.m_signs,
                           callback.m_lambda_max, aabbMin, aabbMax, m_rayTestStacks[0], visit);
  }

  void aabbTest(const btVector3& aabbMin, const btVector3& aabbMax, btBroadphaseAabbCallback& callback) override {
    btDbvtBroadphase::aabbTest(aabbMin, aabbMax, callback);
    Visit visit(callback);
    apart_.collideTV(apart_.m_root, btDbvtVolume::FromMM(aabbMin, aabbMax), visit);
  }

  void getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const override {
    btDbvtBroadphase::getBroadphaseAabb(aabbMin, aabbMax);
    if (apart_.empty()) return;
    const btDbvtVolume& box = apart_.m_root->volume;
    if (m_sets[0].empty() && m_sets[1].empty()) {
      aabbMin = box.Mins();
      aabbMax = box.Maxs();
      return;
    }
    aabbMin.setMin(box.Mins());
    aabbMax.setMax(box.Maxs());
  }

 private:
  // Past Bullet's own stages (0 to STAGECOUNT), so its lists never meet these.
  static constexpr int kApart = STAGECOUNT + 1;

  struct Visit final : btDbvt::ICollide {
    explicit Visit(btBroadphaseAabbCallback& callback_) : callback(callback_) {}
    using btDbvt::ICollide::Process;
    void Process(const btDbvtNode* leaf) override { callback.process(static_cast<btDbvtProxy*>(leaf->data)); }
    btBroadphaseAabbCallback& callback;
  };

  btDbvt apart_;
  // Filed anew since the last pass; may hold one twice.
  std::vector<btDbvtProxy*> refiled_;
};

// Runs the narrow phase only for pairs with a side that moved or changed
// since the last pass; the others keep the contacts they had, which still
// hold. Two solid colliders only ever tell their objects that they began to
// touch: where neither object has a behaviour that hears it, their pair
// skips the narrow phase and keeps no contacts, so it is not touching.
class Dispatcher final : public btCollisionDispatcher {
 public:
  // Whether no behaviour of its object hears a solid contact begin, and that
  // call's unheard bit.
  using UnheardBy = bool (*)(const ColliderBody& body);
  Dispatcher(btCollisionConfiguration* config, UnheardBy unheard, std::uint8_t unheardBit)
      : btCollisionDispatcher(config), unheard_(unheard), unheardBit_(unheardBit) {
    setNearCallback(&NearCallback);
    // getNewManifold sets each manifold's threshold itself.
    setDispatcherFlags(getDispatcherFlags() & ~CD_USE_RELATIVE_CONTACT_BREAKING_THRESHOLD);
  }

  // The threshold is the one Bullet works out from the two shapes, the
  // lower of theirs; each body keeps its shape's, which Bullet finds from the
  // shape's bounds at every new pair: missiles make new pairs at every step.
  btPersistentManifold* getNewManifold(const btCollisionObject* a, const btCollisionObject* b) override {
    btPersistentManifold* manifold = btCollisionDispatcher::getNewManifold(a, b);
    manifold->setContactBreakingThreshold(btMin(Breaking(*BodyOf(a)), Breaking(*BodyOf(b))));
    return manifold;
  }

  static bool Unchanged(const ColliderBody& body, std::uint64_t passes) { return body.changedAfter < passes; }
  bool Unchanged(const btPersistentManifold& m) const {
    return Unchanged(*BodyOf(m.getBody0()), passes) && Unchanged(*BodyOf(m.getBody1()), passes);
  }

  std::uint64_t passes = 0;

 private:
  static float Breaking(ColliderBody& body) {
    if (body.breakingGeneration != body.shapeGeneration) {
      body.breaking = body.object.getCollisionShape()->getContactBreakingThreshold(gContactBreakingThreshold);
      body.breakingGeneration = body.shapeGeneration;
    }
    return body.breaking;
  }

  // One found to hear is asked again in the next pass only.
  bool Unheard(ColliderBody& body) const {
    if (body.Untold(unheardBit_)) return true;
    if (body.heardPass == passes) return false;
    if (!unheard_(body)) {
      body.heardPass = passes;
      return false;
    }
    body.NoteUntold(unheardBit_);
    return true;
  }

  static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& base, const btDispatcherInfo& info) {
    auto& self = static_cast<Dispatcher&>(base);
    ColliderBody& a = *BodyOf(pair.m_pProxy0);
    ColliderBody& b = *BodyOf(pair.m_pProxy1);
    if (pair.m_algorithm && Unchanged(a, self.passes) && Unchanged(b, self.passes)) return;
    if (!a.trigger && !b.trigger && self.Unheard(a) && self.Unheard(b)) {
      // Its contacts would be stale should either side come to hear: the
      // narrow phase starts anew then.
      if (pair.m_algorithm) {
        pair.m_algorithm->~btCollisionAlgorithm();
        self.freeCollisionAlgorithm(pair.m_algorithm);
        pair.m_algorithm = nullptr;
      }
      return;
    }
    defaultNearCallback(pair, base, info);
  }

  UnheardBy unheard_;
  std::uint8_t unheardBit_;
};

}  // namespace

struct PhysicsWorld::Impl {
  struct Pair {
    Collider* a;
    Collider* b;
    std::uint64_t step;  // the last step it was touching
    bool trigger;
  };

  Impl() {
    collides.fill(~0u);
    GroupLayers();
    roundPairs.general = config.getCollisionAlgorithmCreateFunc(CAPSULE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE);
    for (int a : {SPHERE_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE})
      for (int b : {SPHERE_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE}) dispatcher.registerCollisionCreateFunc(a, b, &roundPairs);
    for (int round : {SPHERE_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE}) {
      dispatcher.registerCollisionCreateFunc(round, BOX_SHAPE_PROXYTYPE, &roundPairs);
      dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, round, &roundPairs);
    }
    world.setForceUpdateAllAabbs(false);
    // Give a mover's box half its size of room ahead, so that it is filed
    // again only every few steps; a box filed anew meets the trees at once,
    // which in a crowd costs less than pairing the trees against each other
    // every step, as most boxes stay in their room. Drop pairs whose boxes
    // parted at once rather than a tenth of them per step.
    broadphase.m_deferedcollide = false;
    broadphase.m_cupdates = 100;
    broadphase.m_prediction = 0.5f;
  }

  std::uint32_t Filter(int layer) const { return collides[static_cast<std::size_t>(layer)]; }

  // Layers that meet neither themselves nor one another go to the
  // broadphase's third tree, taken lowest first: each ignores itself and every
  // one taken before it. A collider files there when it joins, so after a
  // change of the matrix every collider joins again (filtersStale).
  void GroupLayers() {
    std::uint32_t apart = 0;
    for (int layer = 0; layer < 32; ++layer) {
      const std::uint32_t bit = 1u << layer;
      if ((Filter(layer) & (apart | bit)) == 0) apart |= bit;
    }
    broadphase.apartLayers = apart;
  }

  void Insert(ColliderBody& body) {
    world.addCollisionObject(&body.object, static_cast<int>(1u << body.layer), static_cast<int>(Filter(body.layer)));
  }

  static std::uint64_t Key(const ColliderBody& a, const ColliderBody& b) {
    return (static_cast<std::uint64_t>(a.id) << 32) | b.id;
  }

  RoundPairAlgorithm::Create roundPairs;  // before the dispatcher, which uses it to the end
  btDefaultCollisionConfiguration config;
  Dispatcher dispatcher{
      &config, [](const ColliderBody& body) { return PhysicsWorld::Unheard(*body.gameObject, Call::CollisionEnter); },
      PhysicsWorld::UnheardBit(Call::CollisionEnter)};
  PairCache pairCache;  // before the broadphase, which uses it to the end
  Broadphase broadphase{&pairCache};
  btCollisionWorld world{&dispatcher, &broadphase, &config};

  std::vector<std::unique_ptr<ColliderBody>> owned;
  // The bodies in the world, with what a query's sync compares side by side,
  // so that a sync over unmoved bodies reads little more than their
  // transforms' stamps and their objects' layers.
  struct Live {
    ColliderBody* body;
    const Transform* transform;
    const GameObject* gameObject;
    std::uint64_t stamp;  // as last seen here
    int layer;
  };
  std::vector<Live> live;
  // Bodies whose transforms changed since the last sync, and those that
  // joined since the last step: a query's sync visits only these, unless a
  // layer changed somewhere.
  std::vector<ColliderBody*> moved, fresh, visit;
  std::uint64_t layerChanges = ~0ull;  // GameObject::LayerChanges() at the last whole sync
  std::unordered_map<std::uint64_t, Pair> pairs;
  std::array<std::uint32_t, 32> collides{};  // bit j of row i: layers i and j meet
  bool filtersStale = false;
  std::uint32_t nextId = 1;
  std::uint64_t step = 0;
  std::vector<Contact> buffer;
  // A step's touching pairs and ended pairs, kept from step to step.
  struct Touch {
    std::uint64_t key;
    ColliderBody* a;
    ColliderBody* b;
  };
  std::vector<Touch> touching;
  // Bullet's broadphase moves a box that was not set since its last pass into
  // its tree of still boxes, and a move takes it out again. A character
  // moves once a frame, and a frame can hold two steps: its box would go back
  // and forth. So a box set before the last pass but not since is set again,
  // unchanged, to stay with the moving ones; one still for two passes goes.
  std::uint64_t broadphasePasses = 0;
  std::vector<ColliderBody*> setNow, setBefore;
  std::vector<std::pair<std::uint64_t, Contact>> ended;
  // Kept from cast to cast, so that casting allocates nothing once they have
  // grown: what the ray met, and the nearest hit for Raycast.
  std::vector<RayHits::Hit> rayHits;
  std::vector<RaycastHit> nearest;

  // What kept moves and kept candidates check: per cell the change count of
  // its last change and who made it, and the count of the last change made
  // by anyone else; and the count at the last change that counts everywhere.
  struct CellMark {
    std::uint64_t last = 0;
    std::uint64_t lastByOther = 0;  // the last by anyone but `by`
    std::uint32_t by = 0;
  };
  std::vector<CellMark> cellChanged = std::vector<CellMark>(kCellSlots);
  std::uint64_t changes = 0;
  std::uint64_t changedEverywhere = 0;

  // The solid colliders by the cells of their marks, for the movers'
  // candidate queries: a collider is in the slot of each cell it covers
  // (once, though two of its cells may share a slot), or on `wide` when it
  // covers more cells than are marked one by one.
  std::vector<std::vector<Boxed>> filed = std::vector<std::vector<Boxed>>(kCellSlots);
  std::vector<Boxed> wide;

  static bool Wide(const ColliderBody::Cells& c) {
    return static_cast<long>(c.x1 - c.x0 + 1) * (c.z1 - c.z0 + 1) > kMaxMarkedCells;
  }

  enum class Filing { Remove, Add, Update };
  void File(ColliderBody& body, const ColliderBody::Cells& c, Filing how) {
    if (c.Empty()) return;
    auto put = [&](std::vector<Boxed>& list) {
      const auto at = std::find_if(list.begin(), list.end(), [&](const Boxed& e) { return e.body == &body; });
      if (how == Filing::Remove) {
        if (at != list.end()) {
          *at = list.back();
          list.pop_back();
        }
      } else if (at != list.end()) {
        *at = body.box;
      } else {
        list.push_back(body.box);
      }
    };
    if (Wide(c)) return put(wide);
    for (int x = c.x0; x <= c.x1; ++x)
      for (int z = c.z0; z <= c.z1; ++z) put(filed[CellSlot(x, z)]);
  }

  void MarkCells(const ColliderBody::Cells& c, std::uint32_t by) {
    if (c.Empty()) return;
    if (Wide(c)) {
      changedEverywhere = changes;
      return;
    }
    for (int x = c.x0; x <= c.x1; ++x)
      for (int z = c.z0; z <= c.z1; ++z) {
        CellMark& mark = cellChanged[CellSlot(x, z)];
        if (mark.by != by) mark.lastByOther = mark.last;
        mark.last = changes;
        mark.by = by;
      }
  }

  // A solid collider came, went, moved or changed: kept moves and candidates
  // near where it was and where it is now are stale.
  void Changed(ColliderBody& body) {
    ColliderBody::Cells now;
    if (body.inWorld && !body.trigger && body.shape) {
      btVector3 lo, hi;
      body.shape->getAabb(body.object.getWorldTransform(), lo, hi);
      now = CellsOf(lo, hi);
      const btTransform& pose = body.object.getWorldTransform();
      const btVector3& at = pose.getOrigin();
      float post = 0.0f;
      if (body.upright >= 0.0f && body.shape->getShapeType() == CAPSULE_SHAPE_PROXYTYPE) {
        const auto& capsule = static_cast<const btCapsuleShape&>(*body.shape);
        post = std::fabs((pose.getBasis().getColumn(capsule.getUpAxis()) * capsule.getHalfHeight()).y());
      }
      body.box = {&body, {lo.x(), lo.y(), lo.z()}, {hi.x(), hi.y(), hi.z()}, body.upright, at.x(), at.y(), at.z(),
                  post, now.x0, now.z0, body.layer};
    }
    if (body.marked.Empty() && now.Empty()) return;
    ++changes;
    MarkCells(body.marked, body.id);
    MarkCells(now, body.id);
    if (now == body.marked) {
      File(body, now, Filing::Update);
    } else {
      File(body, body.marked, Filing::Remove);
      File(body, now, Filing::Add);
    }
    body.marked = now;
  }

  void ChangedEverywhere() { changedEverywhere = ++changes; }

  // Whether no solid collider but `self` changed over the cells since then. A
  // controller's own moves and changes never alter its sweeps: it is never
  // its own candidate.
  bool UnchangedByOthers(const ColliderBody::Cells& c, std::uint64_t since, std::uint32_t self) const {
    if (changedEverywhere > since) return false;
    for (int x = c.x0; x <= c.x1; ++x)
      for (int z = c.z0; z <= c.z1; ++z) {
        const CellMark& mark = cellChanged[CellSlot(x, z)];
        if ((mark.by == self ? mark.lastByOther : mark.last) > since) return false;
      }
    return true;
  }

  // The solid colliders on the layers `collides` whose boxes meet the box,
  // but the controller's own: kept ones while they still hold, else those
  // filed under the cells of the box widened a little (a box over more cells
  // asks the broadphase, which may add some that miss it).
  const std::vector<Boxed>& Candidates(ColliderBody& self, const btVector3& lo, const btVector3& hi,
                                       std::uint32_t collides) {
    ColliderBody::Candidates& c = self.candidates;
    if (PhysicsWorld::KeepCandidates && c.valid && c.collides == collides && c.lo.x() <= lo.x() &&
        c.lo.y() <= lo.y() && c.lo.z() <= lo.z() && hi.x() <= c.hi.x() && hi.y() <= c.hi.y() &&
        hi.z() <= c.hi.z() && UnchangedByOthers(c.cells, c.stamp, self.id))
      return c.bodies;
    const btVector3 margin(kCandidateMargin, kCandidateMargin, kCandidateMargin);
    c.lo = lo - margin;
    c.hi = hi + margin;
    struct Gather final : btBroadphaseAabbCallback {
      Gather(const ColliderBody& self_, std::uint32_t collides_, std::vector<Boxed>& out_)
          : self(self_), collides(collides_), out(out_) {}
      bool process(const btBroadphaseProxy* proxy) override {
        ColliderBody* other = BodyOf(proxy);
        if (other != &self && !other->trigger && ((collides >> other->layer) & 1u)) out.push_back(other->box);
        return true;
      }
      const ColliderBody& self;
      std::uint32_t collides;
      std::vector<Boxed>& out;
    };
    c.bodies.clear();
    c.cells = CellsOf(c.lo, c.hi);
    if (Wide(c.cells)) {
      Gather gather(self, collides, c.bodies);
      broadphase.aabbTest(c.lo, c.hi, gather);
    } else {
      const auto keep = [&](const Boxed& e) {
        if (e.Misses(c.lo.x(), c.lo.y(), c.lo.z(), c.hi.x(), c.hi.y(), c.hi.z())) return;
        if (e.body == &self || !((collides >> e.layer) & 1u)) return;
        c.bodies.push_back(e);
      };
      for (const Boxed& e : wide) keep(e);
      // One filed under several of the cells is kept in the first of them
      // that the walk comes to; one met in a slot another cell shares with
      // its own is not filed there, and its box reaches no further than its
      // cells.
      for (int x = c.cells.x0; x <= c.cells.x1; ++x)
        for (int z = c.cells.z0; z <= c.cells.z1; ++z)
          for (const Boxed& e : filed[CellSlot(x, z)])
            if (std::max(e.cellX, c.cells.x0) == x && std::max(e.cellZ, c.cells.z0) == z) keep(e);
    }
    // In no set order: a move breaks its ties by the candidates' ids.
    c.valid = true;
    c.collides = collides;
    c.stamp = changes;
    return c.bodies;
  }

  // Where along a motion a sweep meets a candidate, and the normal there.
  struct SweepMeet {
    float fraction;
    Vector3 normal;
  };

  // A direction in a box's own axes, in the world's.
  static sweep::V3 BoxToWorld(const btMatrix3x3& basis, const sweep::V3& local) {
    sweep::V3 world;
    for (int i = 0; i < 3; ++i) {
      const btVector3 column = basis.getColumn(i);
      world = world + sweep::V3{column.x(), column.y(), column.z()} * local[i];
    }
    return world;
  }

  // A point's offset from a box's centre and a direction, in the box's own
  // axes.
  static void IntoBoxAxes(const btMatrix3x3& basis, const sweep::V3& offset, const sweep::V3& direction,
                          sweep::V3& outOffset, sweep::V3& outDirection) {
    for (int i = 0; i < 3; ++i) {
      const btVector3 column = basis.getColumn(i);
      const sweep::V3 k{column.x(), column.y(), column.z()};
      outOffset[i] = Dot(offset, k);
      outDirection[i] = Dot(direction, k);
    }
  }

  // What a mover keeps of a meet: one no farther than `nearest` with a
  // surface that faces its direction `dir` (at `nearest` itself, the lower
  // id wins).
  struct Keeps {
    Vector3 dir;
    float nearest;
  };

  // The upright capsule (radius, half its axis) from `at` along `motion`
  // against the candidate's shape, in closed form; Bullet's sweep for a shape
  // without one. A closed-form meet the mover would not keep may be left out.
  static std::optional<SweepMeet> ClosedSweep(float radius, float halfAxis, ColliderBody& self, ColliderBody& other,
                                              Vector3 at, Vector3 motion, const Keeps& keeps) {
    using sweep::V3;
    const btCollisionShape& shape = *other.object.getCollisionShape();
    const btTransform& pose = other.object.getWorldTransform();
    const btVector3& q = pose.getOrigin();
    const V3 o{at.x, at.y, at.z}, d{motion.x, motion.y, motion.z}, centre{q.x(), q.y(), q.z()};
    const V3 axis{0, halfAxis, 0};
    std::optional<sweep::Meet> meet;
    V3 normal;
    switch (shape.getShapeType()) {
      case SPHERE_SHAPE_PROXYTYPE: {
        const double reach = double{radius} + static_cast<const btSphereShape&>(shape).getRadius() + kContact;
        meet = sweep::PointSegment(o, d, centre - axis, centre + axis, reach);
        if (meet) normal = meet->normal;
        break;
      }
      case CAPSULE_SHAPE_PROXYTYPE: {
        const auto& capsule = static_cast<const btCapsuleShape&>(shape);
        const btVector3 w = pose.getBasis().getColumn(capsule.getUpAxis()) * capsule.getHalfHeight();
        const double reach = double{radius} + capsule.getRadius() + kContact;
        if (w.x() == 0.0f && w.z() == 0.0f) {
          // Upright as the mover: the two axes add up to one.
          const V3 both{0, std::fabs(w.y()) + double{halfAxis}, 0};
          meet = sweep::PointSegment(o, d, centre - both, centre + both, reach);
        } else {
          meet = sweep::PointParallelogram(o, d, centre, V3{w.x(), w.y(), w.z()}, axis, reach);
        }
        if (meet) normal = meet->normal;
        break;
      }
      case BOX_SHAPE_PROXYTYPE: {
        // In the box's own axes; its rounding margin sits inside its faces.
        const auto& box = static_cast<const btBoxShape&>(shape);
        const btMatrix3x3& basis = pose.getBasis();
        const btVector3 inner = box.getImplicitShapeDimensions();
        V3 lo, ld, up;
        IntoBoxAxes(basis, o - centre, d, lo, ld);
        for (int i = 0; i < 3; ++i) up[i] = basis.getColumn(i).y();
        const double reach = double{radius} + box.getMargin() + kContact;
        meet = sweep::CapsuleBox(lo, ld, up, halfAxis, V3{inner.x(), inner.y(), inner.z()}, reach);
        if (meet) normal = BoxToWorld(basis, meet->normal);
        break;
      }
      default:
        return BulletSweep(self, other, at, motion);
    }
    return Met(meet, normal, motion, keeps);
  }

  // What ClosedSweep finds against a sphere or an upright capsule, from the
  // candidate's record alone.
  static std::optional<SweepMeet> UprightSweep(float radius, float halfAxis, const Boxed& other, Vector3 at,
                                               Vector3 motion, const Keeps& keeps) {
    const double reach = double{radius} + other.upright + kContact;
    const double half = double{other.post} + double{halfAxis};
    const std::optional<sweep::Meet> meet = sweep::PointPost(sweep::V3{at.x, at.y, at.z},
                                                             sweep::V3{motion.x, motion.y, motion.z}, other.x, other.z,
                                                             other.y - half, other.y + half, reach);
    return Met(meet, meet ? meet->normal : sweep::V3{}, motion, keeps);
  }

  // The meet with its normal made a unit, unless the mover would not keep
  // it. Most meets in a crowd are neighbours it slides along or away from;
  // those are told apart before the root and the divisions, with a margin
  // far wider than the rounding of the unit normal, so the mover decides as
  // it would on that.
  static std::optional<SweepMeet> Met(const std::optional<sweep::Meet>& meet, const sweep::V3& normal, Vector3 motion,
                                      const Keeps& keeps) {
    if (!meet || !(static_cast<float>(meet->t) <= keeps.nearest)) return std::nullopt;
    const double nn = Dot(normal, normal);
    if (nn > 0) {
      const double facing = normal.x * keeps.dir.x + normal.y * keeps.dir.y + normal.z * keeps.dir.z;
      const double margin = 0.5 * kParallel;
      if (facing >= 0 || facing * facing < margin * margin * nn) return std::nullopt;
    }
    const double n = std::sqrt(nn);
    // On the shape's core itself there is no way out: it blocks the motion.
    const Vector3 unit = n > 0 ? Vector3{static_cast<float>(normal.x / n), static_cast<float>(normal.y / n),
                                         static_cast<float>(normal.z / n)}
                               : -motion.normalized();
    return SweepMeet{static_cast<float>(meet->t), unit};
  }

  // Where the ray from→to first enters the body's shape, in closed form as
  // the moves' sweeps (a point against the shape's core within its
  // rounding); nothing when it starts inside, as Bullet's ray test. A shape
  // without a closed form goes to Bullet's test.
  static void RayAgainst(const btVector3& from, const btVector3& to, ColliderBody& body, RayHits& ray) {
    using sweep::V3;
    const btCollisionShape& shape = *body.object.getCollisionShape();
    const btTransform& pose = body.object.getWorldTransform();
    const btVector3& q = pose.getOrigin();
    const V3 o{from.x(), from.y(), from.z()}, d{to.x() - from.x(), to.y() - from.y(), to.z() - from.z()};
    const V3 centre{q.x(), q.y(), q.z()};
    std::optional<sweep::Meet> meet;
    V3 normal;
    switch (shape.getShapeType()) {
      case SPHERE_SHAPE_PROXYTYPE:
        meet = sweep::PointSegment(o, d, centre, centre, static_cast<const btSphereShape&>(shape).getRadius());
        if (meet) normal = meet->normal;
        break;
      case CAPSULE_SHAPE_PROXYTYPE: {
        const auto& capsule = static_cast<const btCapsuleShape&>(shape);
        const btVector3 w = pose.getBasis().getColumn(capsule.getUpAxis()) * capsule.getHalfHeight();
        const V3 axis{w.x(), w.y(), w.z()};
        meet = sweep::PointSegment(o, d, centre - axis, centre + axis, capsule.getRadius());
        if (meet) normal = meet->normal;
        break;
      }
      case BOX_SHAPE_PROXYTYPE: {
        const auto& box = static_cast<const btBoxShape&>(shape);
        const btMatrix3x3& basis = pose.getBasis();
        const btVector3 inner = box.getImplicitShapeDimensions();
        V3 lo, ld;
        IntoBoxAxes(basis, o - centre, d, lo, ld);
        meet = sweep::PointBox(lo, ld, V3{inner.x(), inner.y(), inner.z()}, box.getMargin());
        if (meet) normal = BoxToWorld(basis, meet->normal);
        break;
      }
      default:
        btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                        btTransform(btQuaternion::getIdentity(), to), &body.object, &shape, pose, ray);
        return;
    }
    if (!meet || !(meet->t > 0.0)) return;
    const double n = std::sqrt(Dot(normal, normal));
    if (!(n > 0)) return;
    ray.Add({&body, static_cast<btScalar>(meet->t),
             btVector3(static_cast<float>(normal.x / n), static_cast<float>(normal.y / n), static_cast<float>(normal.z / n))});
  }

  // Bullet's convex sweep of the controller's capsule against one candidate.
  static std::optional<SweepMeet> BulletSweep(ColliderBody& self, ColliderBody& other, Vector3 at, Vector3 motion) {
    struct One final : btCollisionWorld::ConvexResultCallback {
      btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        normal = normalInWorldSpace ? r.m_hitNormalLocal
                                    : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        m_closestHitFraction = r.m_hitFraction;
        hit = true;
        return m_closestHitFraction;
      }
      btVector3 normal{0, 0, 0};
      bool hit = false;
    } one;
    const btTransform from(btQuaternion::getIdentity(), ToBullet(at)), to(btQuaternion::getIdentity(), ToBullet(at + motion));
    btCollisionWorld::objectQuerySingle(self.shape.get(), from, to, &other.object, other.object.getCollisionShape(),
                                        other.object.getWorldTransform(), one, 0.0f);
    if (!one.hit) return std::nullopt;
    return SweepMeet{one.m_closestHitFraction, FromBullet(one.normal.normalized())};
  }
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() {
  // Colliders leave before their runtime frees them; this covers a world
  // that goes first.
  for (auto& body : impl_->owned) {
    if (body->inWorld) impl_->world.removeCollisionObject(&body->object);
    if (body->watching) body->transform->Unwatch(body.get());
    body->collider->world_ = nullptr;
    body->collider->body_ = nullptr;
  }
}

std::size_t PhysicsWorld::PairCount() const { return impl_->pairs.size(); }

void PhysicsWorld::Add(Collider& collider) {
  Impl& m = *impl_;
  if (!collider.body_) {
    auto body = std::make_unique<ColliderBody>();
    body->collider = &collider;
    body->transform = collider.transform();
    body->gameObject = collider.gameObject();
    body->solidAlways = collider.IsSolidAlways();
    body->id = m.nextId++;
    body->moved = &m.moved;
    body->object.setUserPointer(body.get());
    body->object.setActivationState(DISABLE_DEACTIVATION);
    body->ownedSlot = m.owned.size();
    collider.body_ = body.get();
    collider.world_ = this;
    m.owned.push_back(std::move(body));
  }
  ColliderBody& body = *collider.body_;
  if (body.inWorld) return;
  if (!body.listedFresh) m.fresh.push_back(&body);
  body.listedFresh = true;
  body.fresh = true;
  SyncBody(body, true);
  m.Insert(body);
  body.inWorld = true;
  m.Changed(body);
  body.liveSlot = m.live.size();
  m.live.push_back({&body, body.transform, body.gameObject, body.stamp, body.gameObject->layer()});
  if (!body.watching) {
    body.transform->Watch(&body);
    body.watching = true;
  }
}

void PhysicsWorld::Leave(Collider& collider) {
  Impl& m = *impl_;
  ColliderBody* body = collider.body_;
  if (!body || !body->inWorld) return;
  m.world.removeCollisionObject(&body->object);
  body->inWorld = false;
  if (body->watching) {
    body->transform->Unwatch(body);
    body->watching = false;
  }
  if (body->queued) {
    std::erase(m.moved, body);
    body->queued = false;
  }
  if (body->listedFresh) std::erase(m.fresh, body);
  body->listedFresh = false;
  m.Changed(*body);
  m.live[body->liveSlot] = m.live.back();
  m.live[body->liveSlot].body->liveSlot = body->liveSlot;
  m.live.pop_back();
}

void PhysicsWorld::Release(Collider& collider) {
  Impl& m = *impl_;
  ColliderBody* body = collider.body_;
  if (!body) return;
  Leave(collider);
  if (body->setAt != ~0ull && body->setAt + 1 >= m.broadphasePasses) {
    std::erase(m.setNow, body);
    std::erase(m.setBefore, body);
  }
  std::erase_if(m.pairs, [&](const auto& entry) { return entry.second.a == &collider || entry.second.b == &collider; });
  std::unique_ptr<ColliderBody>& last = m.owned.back();
  last->ownedSlot = body->ownedSlot;
  std::swap(m.owned[body->ownedSlot], last);
  m.owned.pop_back();
  collider.body_ = nullptr;
  collider.world_ = nullptr;
}

void PhysicsWorld::Forget(Collider& collider) {
  if (!collider.body_) return;
  const std::vector<Contact> ended = EndPairsOf(collider);
  Release(collider);
  Send(ended);
}

std::vector<PhysicsWorld::Contact> PhysicsWorld::EndPairsOf(const Collider& collider) {
  std::vector<Contact> ended;
  for (auto it = impl_->pairs.begin(); it != impl_->pairs.end();) {
    const Impl::Pair& pair = it->second;
    if (pair.a != &collider && pair.b != &collider) {
      ++it;
      continue;
    }
    if (pair.trigger) ended.push_back({Call::TriggerExit, pair.a, pair.b});
    it = impl_->pairs.erase(it);
  }
  return ended;
}

void PhysicsWorld::SyncBody(ColliderBody& body, bool readCollider) {
  Impl& m = *impl_;
  const Transform& transform = *body.transform;
  const ColliderShape local = readCollider ? body.collider->Shape() : body.local;
  const std::uint64_t stamp = transform.ChangeStamp();
  bool moved = false;
  if (!body.shape || stamp != body.stamp || !(local == body.local)) {
    const ColliderGeometry g = Place(local, transform);
    if (!body.shape || !g.SameSize(body.geometry)) {
      body.shape = MakeShape(g);
      ++body.shapeGeneration;
      body.object.setCollisionShape(body.shape.get());
      // Contact caches were made for the old shape.
      if (btBroadphaseProxy* proxy = body.object.getBroadphaseHandle())
        m.broadphase.getOverlappingPairCache()->cleanProxyFromPairs(proxy, &m.dispatcher);
      moved = true;
    }
    if (moved || g.center != body.geometry.center || g.rotation != body.geometry.rotation) {
      body.object.setWorldTransform(Pose(g));
      moved = true;
      body.changedAfter = m.dispatcher.passes;
    }
    body.geometry = g;
    body.upright = -1.0f;
    if (g.kind == ColliderShape::Kind::Sphere) {
      body.upright = static_cast<const btSphereShape&>(*body.shape).getRadius();
    } else if (g.kind == ColliderShape::Kind::Capsule) {
      const btVector3 up = body.object.getWorldTransform().getBasis().getColumn(1);
      if (g.axis == 1 && up.x() == 0.0f && up.z() == 0.0f)
        body.upright = static_cast<const btCapsuleShape&>(*body.shape).getRadius();
    }
    body.local = local;
    body.stamp = stamp;
  }
  const bool wasTrigger = body.trigger;
  if (readCollider) body.trigger = body.collider->isTrigger && !body.solidAlways;
  const int layer = LayerOf(*body.gameObject);
  const bool newLayer = layer != body.layer;
  if (body.inWorld && (newLayer || m.filtersStale)) {
    // A new filter needs a new broadphase entry, which finds its pairs anew.
    m.world.removeCollisionObject(&body.object);
    body.layer = layer;
    m.Insert(body);
  } else if (body.inWorld && moved) {
    m.world.updateSingleAabb(&body.object);
    if (body.setAt != m.broadphasePasses) {
      body.setAt = m.broadphasePasses;
      m.setNow.push_back(&body);
    }
  }
  body.layer = layer;
  if (moved || newLayer || wasTrigger != body.trigger) m.Changed(body);
}

void PhysicsWorld::SyncTransforms() { Sync(true); }

void PhysicsWorld::Sync(bool readColliders) {
  Impl& m = *impl_;
  const auto visit = [&](Impl::Live& l, bool read) {
    SyncBody(*l.body, read);
    if (readColliders) l.body->fresh = false;
    l.stamp = l.body->stamp;
    l.layer = l.gameObject->layer();
  };
  if (!readColliders && !m.filtersStale && GameObject::LayerChanges() == m.layerChanges) {
    if (m.moved.empty() && m.fresh.empty()) return;
    // In the order of the whole sync below, so the broadphase sees the same
    // updates in the same order.
    std::vector<ColliderBody*>& bodies = m.visit;
    bodies.assign(m.moved.begin(), m.moved.end());
    for (ColliderBody* body : m.fresh)
      if (!body->queued) bodies.push_back(body);
    for (ColliderBody* body : bodies) body->queued = false;
    m.moved.clear();
    std::sort(bodies.begin(), bodies.end(), [](const ColliderBody* a, const ColliderBody* b) { return a->liveSlot < b->liveSlot; });
    for (ColliderBody* body : bodies) {
      Impl::Live& l = m.live[body->liveSlot];
      if (body->fresh || l.transform->ChangeStamp() != l.stamp) visit(l, body->fresh);
    }
    return;
  }
  // By index: a re-added body keeps its slot.
  for (std::size_t i = 0; i < m.live.size(); ++i) {
    Impl::Live& l = m.live[i];
    const bool read = readColliders || l.body->fresh;
    if (!read && !m.filtersStale && l.transform->ChangeStamp() == l.stamp && l.gameObject->layer() == l.layer)
      continue;
    visit(l, read);
  }
  for (ColliderBody* body : m.moved) body->queued = false;
  m.moved.clear();
  if (readColliders) {
    for (ColliderBody* body : m.fresh) body->listedFresh = false;
    m.fresh.clear();
  }
  m.filtersStale = false;
  m.layerChanges = GameObject::LayerChanges();
}

void PhysicsWorld::Step() {
  const CostMeter::Scope cost(StepCost);
  Impl& m = *impl_;
  ++m.step;
  Sync(true);
  // Only this step's contacts count: clear what the narrow phase kept for
  // the pairs it will look at again.
  for (int i = 0; i < m.dispatcher.getNumManifolds(); ++i) {
    btPersistentManifold& manifold = *m.dispatcher.getManifoldByIndexInternal(i);
    if (!m.dispatcher.Unchanged(manifold)) manifold.clearManifold();
  }
  for (ColliderBody* body : m.setBefore) {
    if (body->setAt + 1 != m.broadphasePasses || !body->inWorld) continue;
    auto* proxy = static_cast<btDbvtProxy*>(body->object.getBroadphaseHandle());
    if (proxy && proxy->stage < btDbvtBroadphase::STAGECOUNT)
      m.broadphase.setAabb(proxy, proxy->m_aabbMin, proxy->m_aabbMax, &m.dispatcher);
  }
  m.world.computeOverlappingPairs();
  ++m.broadphasePasses;
  m.setBefore.swap(m.setNow);
  m.setNow.clear();
  m.dispatcher.dispatchAllCollisionPairs(m.broadphase.getOverlappingPairCache(), m.world.getDispatchInfo(),
                                         &m.dispatcher);
  ++m.dispatcher.passes;

  // The touching pairs in the order of their ids, not of the manifolds (which
  // follows the broadphase's inner workings), so the calls below come in the
  // same order whatever the broadphase does.
  std::vector<Impl::Touch>& touching = m.touching;
  touching.clear();
  for (int i = 0; i < m.dispatcher.getNumManifolds(); ++i) {
    const btPersistentManifold& manifold = *m.dispatcher.getManifoldByIndexInternal(i);
    if (!Touching(manifold)) continue;
    ColliderBody* a = BodyOf(manifold.getBody0());
    ColliderBody* b = BodyOf(manifold.getBody1());
    if (a->id > b->id) std::swap(a, b);
    touching.push_back({Impl::Key(*a, *b), a, b});
  }
  std::sort(touching.begin(), touching.end(), [](const Impl::Touch& x, const Impl::Touch& y) { return x.key < y.key; });
  std::vector<Contact> contacts = std::move(m.buffer);
  contacts.clear();
  for (const Impl::Touch& touch : touching) {
    ColliderBody* a = touch.a;
    ColliderBody* b = touch.b;
    const bool trigger = a->trigger || b->trigger;
    auto [it, fresh] = m.pairs.try_emplace(touch.key, Impl::Pair{a->collider, b->collider, 0, trigger});
    Impl::Pair& pair = it->second;
    if (pair.step == m.step) continue;
    if (pair.trigger != trigger) {
      // One side changed between trigger and solid mid-overlap: the old kind
      // of contact ends and the new one begins.
      if (pair.trigger) contacts.push_back({Call::TriggerExit, a->collider, b->collider});
      pair.trigger = trigger;
      fresh = true;
    }
    pair.step = m.step;
    if (fresh) contacts.push_back({trigger ? Call::TriggerEnter : Call::CollisionEnter, a->collider, b->collider});
    if (trigger) contacts.push_back({Call::TriggerStay, a->collider, b->collider});
  }
  // Ended pairs likewise, by id rather than by the map's order.
  std::vector<std::pair<std::uint64_t, Contact>>& ended = m.ended;
  ended.clear();
  for (auto it = m.pairs.begin(); it != m.pairs.end();) {
    if (it->second.step == m.step) {
      ++it;
      continue;
    }
    if (it->second.trigger) ended.push_back({it->first, {Call::TriggerExit, it->second.a, it->second.b}});
    it = m.pairs.erase(it);
  }
  std::sort(ended.begin(), ended.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
  for (auto& [key, contact] : ended) contacts.push_back(std::move(contact));
  ended.clear();
  Send(contacts);
  m.buffer = std::move(contacts);
}

void PhysicsWorld::Send(const std::vector<Contact>& contacts) {
  for (const Contact& contact : contacts) {
    Tell(contact.a, contact.call, contact.b);
    Tell(contact.b, contact.call, contact.a);
  }
}

// The call's bit among a behaviour's unheard bits, which follow the order of
// the calls.
std::uint8_t PhysicsWorld::UnheardBit(Call call) {
  static_assert(Behaviour::kUnheardTriggerEnter == 1 << static_cast<int>(Call::TriggerEnter) &&
                Behaviour::kUnheardTriggerStay == 1 << static_cast<int>(Call::TriggerStay) &&
                Behaviour::kUnheardTriggerExit == 1 << static_cast<int>(Call::TriggerExit) &&
                Behaviour::kUnheardCollisionEnter == 1 << static_cast<int>(Call::CollisionEnter));
  return static_cast<std::uint8_t>(1u << static_cast<int>(call));
}

void PhysicsWorld::Tell(const Ref<Collider>& self, Call call, const Ref<Collider>& other) {
  const std::uint8_t unheard = UnheardBit(call);
  if (const Collider* s = self.get(); s && s->body_ && s->body_->Untold(unheard)) return;
  // By index and re-checked before each call: a callback may add components,
  // or end either side. The first component is the transform.
  bool heard = false;
  for (std::size_t i = 1;; ++i) {
    Collider* s = self.get();
    Collider* o = other.get();
    if (!s || !o) return;
    GameObject* go = s->gameObject();
    if (!go->activeInHierarchy() || go->IsDestroying()) return;
    if (i >= go->components().size()) {
      // Every behaviour had left the call alone before this one: none can
      // come to hear it but one attached later.
      if (s->body_ && !heard) s->body_->NoteUntold(unheard);
      return;
    }
    Behaviour* behaviour = go->components()[i]->AsBehaviour();
    if (!behaviour || (behaviour->unheard_ & unheard)) continue;
    heard = true;
    if (!behaviour->awoken_ || behaviour->IsDestroying()) continue;
    Invoke(*behaviour, call, *o);
  }
}

bool PhysicsWorld::Unheard(const GameObject& gameObject, Call call) {
  const std::uint8_t unheard = UnheardBit(call);
  for (const auto& component : gameObject.components())
    if (const Behaviour* behaviour = component->AsBehaviour(); behaviour && !(behaviour->unheard_ & unheard)) return false;
  return true;
}

void PhysicsWorld::Invoke(Behaviour& b, Call call, Collider& other) {
  static constexpr const char* kNames[] = {"OnTriggerEnter", "OnTriggerStay", "OnTriggerExit", "OnCollisionEnter"};
  try {
    switch (call) {
      case Call::TriggerEnter:
        b.OnTriggerEnter(&other);
        break;
      case Call::TriggerStay:
        b.OnTriggerStay(&other);
        break;
      case Call::TriggerExit:
        b.OnTriggerExit(&other);
        break;
      case Call::CollisionEnter:
        b.OnCollisionEnter(Collision{&other});
        break;
    }
  } catch (...) {
    Log::Errorf("[Physics] {} on '{}' threw in {}: {}", b.TypeName(), b.name(), kNames[static_cast<int>(call)],
                ExceptionText(std::current_exception()));
  }
}

void PhysicsWorld::Cast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask, bool nearestOnly,
                        std::vector<RaycastHit>& hits) {
  Impl& m = *impl_;
  hits.clear();
  const Vector3 dir = direction.normalized();
  if (!(maxDistance > 0.0f) || dir == Vector3::zero() || m.live.empty()) return;
  Sync(false);
  // An endless ray ends past the far side of everything there is, which
  // keeps the hit fractions precise.
  btVector3 lo, hi;
  m.broadphase.getBroadphaseAabb(lo, hi);
  float reach = 0.0f;
  for (int corner = 0; corner < 8; ++corner) {
    const Vector3 c{corner & 1 ? hi.x() : lo.x(), corner & 2 ? hi.y() : lo.y(), corner & 4 ? hi.z() : lo.z()};
    reach = std::max(reach, Vector3::Distance(origin, c));
  }
  const float length = std::min(maxDistance, reach + 1.0f);
  RayHits ray(static_cast<std::uint32_t>(layerMask), !nearestOnly, m.rayHits);
  // The broadphase's boxes along the ray, then each shape met in closed form.
  struct Visit final : btBroadphaseRayCallback {
    Visit(const btVector3& from_, const btVector3& to_, RayHits& ray_) : from(from_), to(to_), ray(ray_) {
      const btVector3 dir = (to - from).normalized();
      for (int i = 0; i < 3; ++i) {
        m_rayDirectionInverse[i] = dir[i] == btScalar(0.0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1.0) / dir[i];
        m_signs[i] = m_rayDirectionInverse[i] < 0.0;
      }
      m_lambda_max = dir.dot(to - from);
    }
    bool process(const btBroadphaseProxy* proxy) override {
      if (ray.m_closestHitFraction == btScalar(0.0)) return false;
      ColliderBody* body = BodyOf(proxy);
      if ((ray.mask >> body->layer) & 1u) Impl::RayAgainst(from, to, *body, ray);
      return true;
    }
    btVector3 from, to;
    RayHits& ray;
  };
  const btVector3 from = ToBullet(origin), to = ToBullet(origin + dir * length);
  Visit visit(from, to, ray);
  m.broadphase.rayTest(from, to, visit);
  std::stable_sort(ray.hits.begin(), ray.hits.end(), [](const RayHits::Hit& a, const RayHits::Hit& b) {
    return a.fraction != b.fraction ? a.fraction < b.fraction : a.body->id < b.body->id;
  });
  hits.reserve(ray.hits.size());
  for (const RayHits::Hit& h : ray.hits) {
    const float distance = length * h.fraction;
    hits.push_back({h.body->collider, origin + dir * distance, FromBullet(h.normal.normalized()), distance});
  }
}

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask, RaycastHit* hit) {
  std::vector<RaycastHit>& hits = impl_->nearest;
  Cast(origin, direction, maxDistance, layerMask, true, hits);
  if (hits.empty()) return false;
  if (hit) *hit = hits.front();
  return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                                 int layerMask) {
  std::vector<RaycastHit> hits;
  Cast(origin, direction, maxDistance, layerMask, false, hits);
  return hits;
}

void PhysicsWorld::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                              std::vector<RaycastHit>& hits) {
  Cast(origin, direction, maxDistance, layerMask, false, hits);
}

void PhysicsWorld::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  if (!ValidLayer(layer1) || !ValidLayer(layer2)) {
    Log::Errorf("[Physics] IgnoreLayerCollision: layers must be 0 to 31, not {} and {}", layer1, layer2);
    return;
  }
  Impl& m = *impl_;
  const std::uint32_t bit1 = 1u << layer1, bit2 = 1u << layer2;
  auto& row1 = m.collides[static_cast<std::size_t>(layer1)];
  auto& row2 = m.collides[static_cast<std::size_t>(layer2)];
  if (((row1 & bit2) == 0) == ignore) return;
  if (ignore) {
    row1 &= ~bit2;
    row2 &= ~bit1;
  } else {
    row1 |= bit2;
    row2 |= bit1;
  }
  m.filtersStale = true;
  m.GroupLayers();
  m.ChangedEverywhere();
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layer1, int layer2) const {
  if (!ValidLayer(layer1) || !ValidLayer(layer2)) return false;
  return (impl_->collides[static_cast<std::size_t>(layer1)] & (1u << layer2)) == 0;
}

void PhysicsWorld::Move(CharacterController& controller, Vector3 motion) {
  const CostMeter::Scope cost(StepCost);
  Impl& m = *impl_;
  ColliderBody* body = controller.body_;
  if (!body || !body->inWorld) return;
  Sync(false);
  SyncBody(*body, true);
  const Vector3 start = body->geometry.center;
  const std::uint32_t collides = m.Filter(body->layer);
  ColliderBody::KeptMove& last = body->lastMove;
  if (ReuseMoves && last.valid && SameBits(last.from, start) && SameBits(last.motion, motion) &&
      last.shapeGeneration == body->shapeGeneration && last.collides == collides &&
      m.UnchangedByOthers(last.cells, last.stamp, body->id)) {
    Arrive(controller, *body, start, last.to);
    return;
  }
  // Every sweep stays within the motion's length of the start, so only what
  // is near the capsule's box there, widened by that length, can stop it.
  btVector3 lo, hi;
  body->shape->getAabb(btTransform(btQuaternion::getIdentity(), ToBullet(start)), lo, hi);
  // A sweep stops within kContact of a surface: what lies just outside can
  // still stop it.
  const float length = motion.magnitude() + 2.0f * kContact;
  const btVector3 around(length, length, length);
  lo -= around;
  hi += around;
  const std::vector<Boxed>& candidates = m.Candidates(*body, lo, hi, collides);
  ++Counts.moves;
  Counts.candidates += candidates.size();

  const auto& capsule = static_cast<const btCapsuleShape&>(*body->shape);
  const float radius = capsule.getRadius(), halfAxis = capsule.getHalfHeight();
  Vector3 at = start;
  Vector3 left = motion;
  for (int i = 0; i < kSlides; ++i) {
    const float slide = left.magnitude();
    if (!(slide > kMinMove)) break;
    const Vector3 dir = left / slide;
    ++Counts.sweeps;
    // The box the capsule sweeps through, with the reach of a hit: a
    // candidate whose shape's box lies outside it cannot be met.
    const Vector3 end = at + left;
    const float reachX = radius + 2.0f * kContact, reachY = halfAxis + radius + 2.0f * kContact;
    const float loX = std::min(at.x, end.x) - reachX, hiX = std::max(at.x, end.x) + reachX;
    const float loY = std::min(at.y, end.y) - reachY, hiY = std::max(at.y, end.y) + reachY;
    const float loZ = std::min(at.z, end.z) - reachX, hiZ = std::max(at.z, end.z) + reachX;
    float nearest = 1.0f;
    Vector3 normal;
    // Of two meets at one fraction, the one with the lower id, whatever
    // order the candidates come in: each run stops the same way.
    const ColliderBody* nearestBody = nullptr;
    for (const Boxed& e : candidates) {
      if (e.Misses(loX, loY, loZ, hiX, hiY, hiZ)) continue;
      if (e.upright >= 0.0f) {
        // Across the ground, the other's axis stays out of reach of the track
        // of this one's.
        const float px = e.x - at.x, pz = e.z - at.z;
        const float span = left.x * left.x + left.z * left.z;
        const float s = span > 0.0f ? std::clamp((px * left.x + pz * left.z) / span, 0.0f, 1.0f) : 0.0f;
        const float ox = px - left.x * s, oz = pz - left.z * s;
        const float reach = radius + e.upright + 4.0f * kContact;
        if (ox * ox + oz * oz > reach * reach) continue;
      }
      ColliderBody* other = e.body;
      // Bullet's sweeps keep a hit only when nearer than the one so far, and
      // the mover ignores the surfaces it travels along or away from.
      const std::optional<Impl::SweepMeet> meet =
          BulletSweeps        ? Impl::BulletSweep(*body, *other, at, left)
          : e.upright >= 0.0f ? Impl::UprightSweep(radius, halfAxis, e, at, left, {dir, nearest})
                              : Impl::ClosedSweep(radius, halfAxis, *body, *other, at, left, {dir, nearest});
      if (!meet || !(meet->fraction < nearest ||
                     (nearestBody && meet->fraction == nearest && other->id < nearestBody->id)))
        continue;
      if (Vector3::Dot(meet->normal, dir) > -kParallel) continue;
      nearest = meet->fraction;
      normal = meet->normal;
      nearestBody = other;
    }
    if (nearest == 1.0f) {
      at += left;
      break;
    }
    // Up to the wall, less the skin, then what is left slides along it.
    const float travel = std::max(nearest * slide - kSkin, 0.0f);
    at += dir * travel;
    left = dir * (slide - travel);
    left -= normal * Vector3::Dot(left, normal);
  }
  last = {true, start, motion, at, body->shapeGeneration, collides, m.changes, CellsOf(lo, hi)};
  Arrive(controller, *body, start, at);
}

void PhysicsWorld::Arrive(CharacterController& controller, ColliderBody& body, Vector3 start, Vector3 at) {
  const Vector3 delta = at - start;
  if (delta == Vector3::zero()) return;
  Transform* t = controller.transform();
  t->SetPosition(t->position() + delta);
  SyncBody(body, true);
}

}  // namespace engine
