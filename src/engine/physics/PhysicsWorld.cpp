#include "engine/physics/PhysicsWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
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

// A collider's place in the collision world. What every sync reads comes
// first, the Bullet object after.
struct ColliderBody {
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
  std::uint32_t id = 0;       // orders the two sides of a pair, the same way every run
  std::size_t liveSlot = 0;   // in Impl::live while in the world
  std::size_t ownedSlot = 0;  // in Impl::owned
  // The number of narrow-phase passes done when it last moved or changed
  // shape.
  std::uint64_t changedAfter = 0;
  ColliderGeometry geometry;
  std::unique_ptr<btConvexShape> shape;
  std::uint32_t shapeGeneration = 0;  // rises each time `shape` is rebuilt
  // The ground cells its box covered when it last told the world it changed,
  // while solid and in the world.
  struct Cells {
    int x0 = 0, z0 = 0, x1 = -1, z1 = -1;
    bool Empty() const { return x1 < x0; }
  };
  Cells marked;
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
// A sweep reports a hit only where the shapes come within a millimetre (where
// Bullet's conservative advancement stops), and its distances are never short
// of the true ones by more than rounding. A collider that stays farther than
// this all along the sweep cannot be hit; the millimetre more covers the
// rounding of both sides by far.
constexpr float kSweepReach = 0.002f;
// Where a sweep can first report a collider is bounded with a millimetre more
// still: the bound is taken along the whole motion, whose rounding adds up.
constexpr float kMeetReach = 0.003f;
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
    const Hit hit{BodyOf(r.m_collisionObject), r.m_hitFraction, normal};
    m_collisionObject = r.m_collisionObject;
    if (all) {
      hits.push_back(hit);
      return m_closestHitFraction;
    }
    if (hits.empty())
      hits.push_back(hit);
    else if (hit.fraction < hits.front().fraction)
      hits.front() = hit;
    m_closestHitFraction = hits.front().fraction;
    return m_closestHitFraction;
  }

  std::uint32_t mask;
  bool all;
  std::vector<Hit>& hits;  // kept by the world from cast to cast
};

// An upright capsule's radius and the half length of its axis; or none.
bool UprightCapsule(const btCollisionShape& shape, const btTransform& pose, float& radius, float& halfAxis) {
  if (shape.getShapeType() != CAPSULE_SHAPE_PROXYTYPE) return false;
  const auto& capsule = static_cast<const btCapsuleShape&>(shape);
  if (capsule.getUpAxis() != 1 || pose.getBasis().getColumn(1) != btVector3(0, 1, 0)) return false;
  radius = capsule.getRadius();
  halfAxis = capsule.getHalfHeight();
  return true;
}

// Where a sweep of an upright capsule can reach: the box around it at both
// ends, and the track of its axis across the ground. Rules out, before their
// narrow phase, the colliders it cannot come near.
struct SweepReach {
  SweepReach(const btConvexShape& shape, const btVector3& from, const btVector3& to)
      : along(to - from), fromX(from.x()), fromZ(from.z()), alongX(to.x() - from.x()), alongZ(to.z() - from.z()) {
    const btTransform start(btQuaternion::getIdentity(), from), end(btQuaternion::getIdentity(), to);
    float halfAxis = 0.0f;
    if (UprightCapsule(shape, start, radius, halfAxis)) {
      const btVector3 half(radius, halfAxis + radius, radius);
      lo = from - half;
      hi = from + half;
      startLo = lo;
      startHi = hi;
      lo.setMin(to - half);
      hi.setMax(to + half);
      return;
    }
    radius = -1.0f;
    btVector3 lo2, hi2;
    shape.getAabb(start, lo, hi);
    startLo = lo;
    startHi = hi;
    shape.getAabb(end, lo2, hi2);
    lo.setMin(lo2);
    hi.setMax(hi2);
  }

  // The box around the collider, and its radius when it is a sphere or an
  // upright capsule (below zero otherwise).
  static void Bounds(const btCollisionObject& object, float& outRadius, btVector3& outLo, btVector3& outHi) {
    const btCollisionShape& shape = *object.getCollisionShape();
    const btTransform& pose = object.getWorldTransform();
    const btVector3& at = pose.getOrigin();
    float halfAxis = 0.0f;
    outRadius = -1.0f;
    if (shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
      outRadius = static_cast<const btSphereShape&>(shape).getRadius();
    } else if (!UprightCapsule(shape, pose, outRadius, halfAxis)) {
      outRadius = -1.0f;
    }
    if (outRadius >= 0.0f) {
      const btVector3 half(outRadius, halfAxis + outRadius, outRadius);
      outLo = at - half;
      outHi = at + half;
    } else {
      shape.getAabb(pose, outLo, outHi);
    }
  }

  // Whether a lower bound on the distance from the collider to the shape in
  // the box from inLo to inHi is above kSweepReach: from the boxes around both and,
  // for an upright capsule or a sphere met by an upright capsule, from their
  // footprints across the ground (along the whole track, or at its start).
  bool FarFrom(const btCollisionObject& object, const btVector3& inLo, const btVector3& inHi, bool inTrack) const {
    const btVector3& at = object.getWorldTransform().getOrigin();
    float otherRadius = -1.0f;
    btVector3 otherLo, otherHi;
    Bounds(object, otherRadius, otherLo, otherHi);
    float gap = 0.0f;
    for (int axis = 0; axis < 3; ++axis) {
      const float apart = std::max(otherLo[axis] - inHi[axis], inLo[axis] - otherHi[axis]);
      if (apart > 0.0f) gap += apart * apart;
    }
    if (gap > kSweepReach * kSweepReach) return true;
    if (radius < 0.0f || otherRadius < 0.0f) return false;
    // Across the ground, from the other's axis to the track of this one's.
    const float dx = at.x() - fromX, dz = at.z() - fromZ;
    const float span = alongX * alongX + alongZ * alongZ;
    const float t =
        inTrack && span > 0.0f ? std::clamp((dx * alongX + dz * alongZ) / span, 0.0f, 1.0f) : 0.0f;
    const float ox = dx - alongX * t, oz = dz - alongZ * t;
    return std::sqrt(ox * ox + oz * oz) - radius - otherRadius > kSweepReach;
  }

  // Whether the sweep stays farther than kSweepReach from the collider all
  // the way: a lower bound on their distance from the boxes around both and,
  // for an upright capsule or a sphere met by an upright capsule, from their
  // footprints across the ground.
  bool Misses(const btCollisionObject& object) const { return FarFrom(object, lo, hi, true); }

  // Whether the capsule where the sweep starts is farther than kSweepReach
  // from the collider. Such a collider cannot be met at the very start: the
  // narrow phase reports a time of impact of zero only for shapes already
  // within a millimetre, and advances by a whole gap over the motion (far
  // above rounding) from any farther one.
  bool FarAtStart(const btCollisionObject& object) const { return FarFrom(object, startLo, startHi, false); }

  // A lower bound on the fractions of the sweep at which the narrow phase
  // can report the collider: where the shapes first come within kMeetReach,
  // by the boxes around both and, for upright capsules and spheres, by their
  // footprints across the ground. The narrow phase reports only where it
  // finds them within a millimetre, so never earlier.
  float EarliestMeet(const btCollisionObject& object) const {
    float otherRadius = -1.0f;
    btVector3 otherLo, otherHi;
    Bounds(object, otherRadius, otherLo, otherHi);
    float first = 0.0f;
    for (int axis = 0; axis < 3; ++axis) {
      // The box moves by along[axis]; apart by more than the reach until then.
      const float d = along[axis];
      if (d > 0.0f) {
        first = std::max(first, (otherLo[axis] - startHi[axis] - kMeetReach) / d);
      } else if (d < 0.0f) {
        first = std::max(first, (otherHi[axis] - startLo[axis] + kMeetReach) / d);
      }
    }
    if (radius >= 0.0f && otherRadius >= 0.0f) {
      const btVector3& at = object.getWorldTransform().getOrigin();
      const float px = at.x() - fromX, pz = at.z() - fromZ;
      const float span = alongX * alongX + alongZ * alongZ;
      const float reachAt = radius + otherRadius + kMeetReach;
      const float b = px * alongX + pz * alongZ;
      const float c = px * px + pz * pz - reachAt * reachAt;
      if (span > 0.0f && c > 0.0f) {
        const float disc = b * b - span * c;
        if (disc < 0.0f) return 2.0f;
        first = std::max(first, (b - std::sqrt(disc)) / span);
      }
    }
    // Well below any rounding of the sums above.
    return first - 1e-3f;
  }

  btVector3 lo, hi;
  btVector3 startLo, startHi;  // the box around the shape at the start
  btVector3 along;             // from the start to the end
  float fromX, fromZ, alongX, alongZ;
  float radius = -1.0f;  // an upright capsule's; below zero for other shapes
};

// A candidate of a sweep whose narrow phase waits until it may matter.
struct SweepCandidate {
  btCollisionObject* object;
  bool farAtStart;  // cannot be met at the start (see SweepReach::FarAtStart)
};

// One candidate's narrow phase on its own: what it would hand the sweep's
// callback, if anything.
struct SweepProbe final : btCollisionWorld::ConvexResultCallback {
  SweepProbe() : result(nullptr, nullptr, btVector3(0, 0, 0), btVector3(0, 0, 0), 1.0f) {}
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace_) override {
    result = r;
    inWorldSpace = normalInWorldSpace_;
    reported = true;
    return m_closestHitFraction;
  }
  btCollisionWorld::LocalConvexResult result;
  bool inWorldSpace = false;
  bool reported = false;
};

// The first solid a moving controller would run into.
struct SweepHit final : btCollisionWorld::ConvexResultCallback {
  SweepHit(const ColliderBody* self_, std::uint32_t collides_, btVector3 direction_, const SweepReach* reach_,
           const SweepReach* start_, std::vector<SweepCandidate>* deferred_)
      : self(self_), collides(collides_), direction(direction_), reach(reach_), start(start_), deferred(deferred_) {
    if (deferred) deferred->clear();
  }

  // Bullet calls this right before the narrow phase of each candidate. A
  // candidate out of reach would report no hit, so leaving it out changes
  // nothing but the time: each costs a closest-points run or several. With a
  // list to defer into, Bullet runs none: they are listed, in its order, for
  // Resolve.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const ColliderBody* other = BodyOf(proxy);
    const bool needed = other != self && !other->trigger && ((collides >> other->layer) & 1u) &&
                        !(reach && reach->Misses(other->object));
    if (!needed || !deferred) return needed;
    btCollisionObject* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
    deferred->push_back({object, start->FarAtStart(*object)});
    return false;
  }

  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    const btVector3 n = normalInWorldSpace
                            ? r.m_hitNormalLocal
                            : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    if (n.dot(direction) > -kParallel) return m_closestHitFraction;
    if (r.m_hitFraction < m_closestHitFraction) {
      m_closestHitFraction = r.m_hitFraction;
      normal = n;
      hit = true;
    }
    return m_closestHitFraction;
  }

  // The listed candidates' narrow phases, ending as Bullet's own run in its
  // order ends, with fewer of them. In that run each report that comes
  // nearer and faces the motion replaces the hit, and the first such report
  // at the very start (a fraction of zero) ends the sweep. So when a
  // candidate that may be met at the start is met there, the first such in
  // the order is the answer whatever the others report, and the candidates
  // that cannot be met there need no narrow phase at all. A shape that is not
  // convex may report several times, reading the hit so far as it goes: with
  // one among the candidates, all run in order as Bullet runs them.
  void Resolve(const btConvexShape* shape, const btTransform& from, const btTransform& to,
               std::vector<SweepProbe>& probes) {
    const std::vector<SweepCandidate>& list = *deferred;
    probes.assign(list.size(), SweepProbe());
    const bool convex = std::all_of(list.begin(), list.end(), [](const SweepCandidate& c) {
      return c.object->getCollisionShape()->isConvex();
    });
    auto probe = [&](std::size_t i) {
      btCollisionObject* object = list[i].object;
      btCollisionWorld::objectQuerySingle(shape, from, to, object, object->getCollisionShape(),
                                          object->getWorldTransform(), probes[i], 0.0f);
    };
    if (convex) {
      for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].farAtStart) continue;
        probe(i);
        SweepProbe& p = probes[i];
        if (!p.reported || p.result.m_hitFraction != 0.0f) continue;
        addSingleResult(p.result, p.inWorldSpace);
        if (m_closestHitFraction == 0.0f) return;
      }
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (m_closestHitFraction == 0.0f) return;
      if (!convex) {
        btCollisionObject* object = list[i].object;
        btCollisionWorld::objectQuerySingle(shape, from, to, object, object->getCollisionShape(),
                                            object->getWorldTransform(), *this, 0.0f);
        continue;
      }
      if (list[i].farAtStart) {
        // Reported only when nearer than the hit so far.
        if (start->EarliestMeet(*list[i].object) >= m_closestHitFraction) continue;
        probe(i);
      }
      SweepProbe& p = probes[i];
      if (p.reported && p.result.m_hitFraction < m_closestHitFraction) addSingleResult(p.result, p.inWorldSpace);
    }
  }

  const ColliderBody* self;
  std::uint32_t collides;
  btVector3 direction;
  const SweepReach* reach;
  const SweepReach* start;
  std::vector<SweepCandidate>* deferred;
  btVector3 normal{0, 0, 0};
  bool hit = false;
};

// Runs the narrow phase only for pairs with a side that moved or changed
// since the last pass; the others keep the contacts they had, which still
// hold.
class Dispatcher final : public btCollisionDispatcher {
 public:
  explicit Dispatcher(btCollisionConfiguration* config) : btCollisionDispatcher(config) {
    setNearCallback(&NearCallback);
  }

  static bool Unchanged(const ColliderBody& body, std::uint64_t passes) { return body.changedAfter < passes; }
  bool Unchanged(const btPersistentManifold& m) const {
    return Unchanged(*BodyOf(m.getBody0()), passes) && Unchanged(*BodyOf(m.getBody1()), passes);
  }

  std::uint64_t passes = 0;

 private:
  static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& base, const btDispatcherInfo& info) {
    auto& self = static_cast<Dispatcher&>(base);
    if (pair.m_algorithm && Unchanged(*BodyOf(pair.m_pProxy0), self.passes) &&
        Unchanged(*BodyOf(pair.m_pProxy1), self.passes))
      return;
    defaultNearCallback(pair, base, info);
  }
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
    world.setForceUpdateAllAabbs(false);
    // Many things move each step: find their pairs tree against tree once per
    // step rather than one moved box at a time, give a mover's box half its
    // size of room ahead so it need not be filed again every step, and drop
    // pairs whose boxes parted at once rather than a tenth of them per step.
    broadphase.m_deferedcollide = true;
    broadphase.m_cupdates = 100;
    broadphase.m_prediction = 0.5f;
  }

  std::uint32_t Filter(int layer) const { return collides[static_cast<std::size_t>(layer)]; }

  void Insert(ColliderBody& body) {
    world.addCollisionObject(&body.object, static_cast<int>(1u << body.layer), static_cast<int>(Filter(body.layer)));
  }

  static std::uint64_t Key(const ColliderBody& a, const ColliderBody& b) {
    return (static_cast<std::uint64_t>(a.id) << 32) | b.id;
  }

  btDefaultCollisionConfiguration config;
  Dispatcher dispatcher{&config};
  PairCache pairCache;  // before the broadphase, which uses it to the end
  btDbvtBroadphase broadphase{&pairCache};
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
  std::unordered_map<std::uint64_t, Pair> pairs;
  std::array<std::uint32_t, 32> collides{};  // bit j of row i: layers i and j meet
  bool filtersStale = false;
  std::uint32_t nextId = 1;
  std::uint64_t step = 0;
  std::vector<Contact> buffer;
  // Kept from cast to cast, so that casting allocates nothing once they have
  // grown: what the ray met, and the nearest hit for Raycast.
  std::vector<RayHits::Hit> rayHits;
  std::vector<RaycastHit> nearest;
  // And from sweep to sweep, a sweep's candidates and their narrow phases.
  std::vector<SweepCandidate> sweepCandidates;
  std::vector<SweepProbe> sweepProbes;

  // What a kept move checks: per cell the change count of its last change,
  // and the count at the last change that counts everywhere.
  std::vector<std::uint64_t> cellChanged = std::vector<std::uint64_t>(kCellSlots, 0);
  std::uint64_t changes = 0;
  std::uint64_t changedEverywhere = 0;

  void MarkCells(const ColliderBody::Cells& c) {
    if (c.Empty()) return;
    if (static_cast<long>(c.x1 - c.x0 + 1) * (c.z1 - c.z0 + 1) > kMaxMarkedCells) {
      changedEverywhere = changes;
      return;
    }
    for (int x = c.x0; x <= c.x1; ++x)
      for (int z = c.z0; z <= c.z1; ++z) cellChanged[CellSlot(x, z)] = changes;
  }

  // A solid collider came, went, moved or changed: kept moves near where it
  // was and where it is now are stale.
  void Changed(ColliderBody& body) {
    ColliderBody::Cells now;
    if (body.inWorld && !body.trigger && body.shape) {
      btVector3 lo, hi;
      body.shape->getAabb(body.object.getWorldTransform(), lo, hi);
      now = CellsOf(lo, hi);
    }
    if (body.marked.Empty() && now.Empty()) return;
    ++changes;
    MarkCells(body.marked);
    MarkCells(now);
    body.marked = now;
  }

  void ChangedEverywhere() { changedEverywhere = ++changes; }

  bool Unchanged(const ColliderBody::Cells& c, std::uint64_t since) const {
    if (changedEverywhere > since) return false;
    for (int x = c.x0; x <= c.x1; ++x)
      for (int z = c.z0; z <= c.z1; ++z)
        if (cellChanged[CellSlot(x, z)] > since) return false;
    return true;
  }
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() {
  // Colliders leave before their runtime frees them; this covers a world
  // that goes first.
  for (auto& body : impl_->owned) {
    if (body->inWorld) impl_->world.removeCollisionObject(&body->object);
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
    body->object.setUserPointer(body.get());
    body->object.setActivationState(DISABLE_DEACTIVATION);
    body->ownedSlot = m.owned.size();
    collider.body_ = body.get();
    collider.world_ = this;
    m.owned.push_back(std::move(body));
  }
  ColliderBody& body = *collider.body_;
  if (body.inWorld) return;
  body.fresh = true;
  SyncBody(body, true);
  m.Insert(body);
  body.inWorld = true;
  m.Changed(body);
  body.liveSlot = m.live.size();
  m.live.push_back({&body, body.transform, body.gameObject, body.stamp, body.gameObject->layer()});
}

void PhysicsWorld::Leave(Collider& collider) {
  Impl& m = *impl_;
  ColliderBody* body = collider.body_;
  if (!body || !body->inWorld) return;
  m.world.removeCollisionObject(&body->object);
  body->inWorld = false;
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
  }
  body.layer = layer;
  if (moved || newLayer || wasTrigger != body.trigger) m.Changed(body);
}

void PhysicsWorld::SyncTransforms() { Sync(true); }

void PhysicsWorld::Sync(bool readColliders) {
  Impl& m = *impl_;
  // By index: a re-added body keeps its slot.
  for (std::size_t i = 0; i < m.live.size(); ++i) {
    Impl::Live& l = m.live[i];
    const bool read = readColliders || l.body->fresh;
    if (!read && !m.filtersStale && l.transform->ChangeStamp() == l.stamp && l.gameObject->layer() == l.layer)
      continue;
    SyncBody(*l.body, read);
    if (readColliders) l.body->fresh = false;
    l.stamp = l.body->stamp;
    l.layer = l.gameObject->layer();
  }
  m.filtersStale = false;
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
  m.world.computeOverlappingPairs();
  m.dispatcher.dispatchAllCollisionPairs(m.broadphase.getOverlappingPairCache(), m.world.getDispatchInfo(),
                                         &m.dispatcher);
  ++m.dispatcher.passes;

  std::vector<Contact> contacts = std::move(m.buffer);
  contacts.clear();
  for (int i = 0; i < m.dispatcher.getNumManifolds(); ++i) {
    const btPersistentManifold& manifold = *m.dispatcher.getManifoldByIndexInternal(i);
    if (!Touching(manifold)) continue;
    ColliderBody* a = BodyOf(manifold.getBody0());
    ColliderBody* b = BodyOf(manifold.getBody1());
    if (a->id > b->id) std::swap(a, b);
    const bool trigger = a->trigger || b->trigger;
    auto [it, fresh] = m.pairs.try_emplace(Impl::Key(*a, *b), Impl::Pair{a->collider, b->collider, 0, trigger});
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
  for (auto it = m.pairs.begin(); it != m.pairs.end();) {
    if (it->second.step == m.step) {
      ++it;
      continue;
    }
    if (it->second.trigger) contacts.push_back({Call::TriggerExit, it->second.a, it->second.b});
    it = m.pairs.erase(it);
  }
  Send(contacts);
  m.buffer = std::move(contacts);
}

void PhysicsWorld::Send(const std::vector<Contact>& contacts) {
  for (const Contact& contact : contacts) {
    Tell(contact.a, contact.call, contact.b);
    Tell(contact.b, contact.call, contact.a);
  }
}

void PhysicsWorld::Tell(const Ref<Collider>& self, Call call, const Ref<Collider>& other) {
  // By index and re-checked before each call: a callback may add components,
  // or end either side. The first component is the transform.
  for (std::size_t i = 1;; ++i) {
    Collider* s = self.get();
    Collider* o = other.get();
    if (!s || !o) return;
    GameObject* go = s->gameObject();
    if (!go->activeInHierarchy() || go->IsDestroying() || i >= go->components().size()) return;
    Behaviour* behaviour = go->components()[i]->AsBehaviour();
    if (!behaviour || !behaviour->awoken_ || behaviour->IsDestroying()) continue;
    Invoke(*behaviour, call, *o);
  }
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
  m.world.rayTest(ToBullet(origin), ToBullet(origin + dir * length), ray);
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
      m.Unchanged(last.cells, last.stamp)) {
    Arrive(controller, *body, start, last.to);
    return;
  }
  Vector3 at = start;
  Vector3 left = motion;
  for (int i = 0; i < kSlides; ++i) {
    const float length = left.magnitude();
    if (!(length > kMinMove)) break;
    const Vector3 dir = left / length;
    const btVector3 from = ToBullet(at), to = ToBullet(at + left);
    const SweepReach reach(*body->shape, from, to);
    SweepHit sweep(body, collides, ToBullet(dir), CullSweeps ? &reach : nullptr, &reach,
                   DeferSweeps ? &m.sweepCandidates : nullptr);
    const btQuaternion upright = btQuaternion::getIdentity();
    const btTransform fromPose(upright, from), toPose(upright, to);
    m.world.convexSweepTest(body->shape.get(), fromPose, toPose, sweep);
    if (DeferSweeps) sweep.Resolve(body->shape.get(), fromPose, toPose, m.sweepProbes);
    if (!sweep.hit) {
      at += left;
      break;
    }
    // Up to the wall, less the skin, then what is left slides along it.
    const float travel = std::max(sweep.m_closestHitFraction * length - kSkin, 0.0f);
    at += dir * travel;
    left = dir * (length - travel);
    const Vector3 n = FromBullet(sweep.normal.normalized());
    left -= n * Vector3::Dot(left, n);
  }
  // Every sweep stays within the motion's length of the start, so only what
  // is near the capsule's box there, widened by that length, can alter them.
  btVector3 lo, hi;
  body->shape->getAabb(btTransform(btQuaternion::getIdentity(), ToBullet(start)), lo, hi);
  const float length = motion.magnitude();
  const btVector3 around(length, length, length);
  last = {true, start, motion, at, body->shapeGeneration, collides, m.changes, CellsOf(lo - around, hi + around)};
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
