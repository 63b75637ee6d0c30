/*
 * Update does the work of each frame: it drops expired points from the tail, raises the thresholds
 * of a long ribbon, then adds a head point or moves the present one to the owner. While emitting
 * it ends in Rebuild, which turns the points into a mesh; once stopped it leaves the mesh alone
 * and lowers the tint's alpha until Remove. Start must have run before anything is drawn, and
 * Rebuild relies on the lifeTimeRatio that Update sets just before it.
 */
#include "foundation/ui/TrailControl.h"

#include "engine/render/MeshFilter.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"

#include <cmath>

namespace {

// The value along the ribbon's age (ratio 0 at the head, 1 at lifeTime):
// with more than two keys, piecewise between neighbouring keys.
template <class T, class Lerp>
T AlongAge(const std::vector<T>& keys, float ratio, Lerp lerp) {
  const int count = static_cast<int>(keys.size());
  // Three keys at ratio 0.25 give x = 0.5: halfway from key 0 to key 1.
  const float x = ratio * static_cast<float>(count - 1);
  int a = static_cast<int>(std::floor(x));
  if (a < 0) a = 0;
  // At ratio 1 x is the last index, which has no right neighbour to blend with.
  if (a >= count - 1) return keys.back();
  return lerp(keys[static_cast<std::size_t>(a)], keys[static_cast<std::size_t>(a + 1)], x - static_cast<float>(a));
}

engine::Color ColorAt(const std::vector<engine::Color>& colors, float ratio) {
  // With no colour or just one the ribbon fades to clear at its tail; from two on, the last colour
  // holds there.
  switch (colors.size()) {
    case 0: return engine::Color::Lerp(engine::Color::white(), engine::Color::clear(), ratio);
    case 1: return engine::Color::Lerp(colors[0], engine::Color::clear(), ratio);
    case 2: return engine::Color::Lerp(colors[0], colors[1], ratio);
    default: return AlongAge(colors, ratio, engine::Color::Lerp);
  }
}

float WidthAt(const std::vector<float>& widths, float ratio) {
  switch (widths.size()) {
    case 0: return 1;
    case 1: return widths[0];
    case 2: return engine::Mathf::Lerp(widths[0], widths[1], ratio);
    default: return AlongAge(widths, ratio, engine::Mathf::Lerp);
  }
}

}  // namespace

float TrailControl::Point::timeAlive() const { return engine::Time::time() - timeCreated; }

void TrailControl::Point::update(const engine::Transform& trans) {
  position = trans.position();
  rotation = trans.rotation();
  timeCreated = engine::Time::time();
}

// Members not listed take their defaults from the class, so the copy starts with no points and
// makes its own drawing object in Start. Sharing them would have two trails writing to one mesh.
TrailControl::TrailControl(const TrailControl& other)
    : Behaviour(other),
      material(other.material),
      emit(other.emit),
      lifeTime(other.lifeTime),
      colors(other.colors),
      widths(other.widths),
      maxAngle(other.maxAngle),
      minVertexDistance(other.minVertexDistance),
      maxVertexDistance(other.maxVertexDistance),
      optimizeAngleInterval(other.optimizeAngleInterval),
      optimizeDistanceInterval(other.optimizeDistanceInterval),
      optimizeCount(other.optimizeCount),
      UVShift(other.UVShift),
      UVRate(other.UVRate) {}

void TrailControl::Start() {
  engine::GameObject* go = engine::GameObject::Create("Trail");
  trailObj = go;
  mesh = go->AddComponent<engine::MeshFilter>()->mesh();
  auto* renderer = go->AddComponent<engine::MeshRenderer>();
  Renderer = renderer;
  instanceMaterial = material ? std::make_shared<engine::Material>(*material) : std::make_shared<engine::Material>();
  // A tint that starts fully transparent has nothing left to fade: the fade
  // ends at its first step instead of dividing by zero.
  const float alpha = instanceMaterial->GetColor(kTintColor).a;
  fadeOutRatio = alpha > 0 ? 1.0f / alpha : 0.0f;
  renderer->set_material(instanceMaterial);
}

void TrailControl::insertPoint() {
  // Runs from the back so that no point is overwritten before it has moved. It writes to index
  // pointCnt, so the array must have a free slot.
  for (int i = pointCnt; i > 0; --i) points[static_cast<std::size_t>(i)] = points[static_cast<std::size_t>(i - 1)];
  points[0] = Point(*transform());
  ++pointCnt;
}

void TrailControl::Update() {
  if (!emit) emittingDone = true;
  // Undoes a later emit = true, so a ribbon that is fading cannot start recording again.
  if (emittingDone) emit = false;

  for (int i = pointCnt - 1; i >= 0; --i) {
    std::optional<Point>& slot = points[static_cast<std::size_t>(i)];
    // Ages grow towards the tail, so the first point young enough ends the search. A point exactly
    // lifeTime old is kept.
    if (slot && slot->timeAlive() <= lifeTime) break;
    slot.reset();
    --pointCnt;
  }

  // One step a frame until the count catches up: 32 points against a count of 30 raise the
  // thresholds in two frames. Nothing lowers them again.
  if (pointCnt > optimizeCount) {
    maxAngle += optimizeAngleInterval;
    maxVertexDistance += optimizeDistanceInterval;
    ++optimizeCount;
  }

  if (emit) {
    const engine::Transform& owner = *transform();
    // The ribbon starts as two points in one place: points[1] stays fixed while points[0] travels
    // with the owner.
    if (pointCnt == 0) {
      points[0] = Point(owner);
      points[1] = Point(owner);
      pointCnt = 2;
    }
    // Expiry left only the head. It becomes the fixed point behind a new head, so points[1] exists
    // below.
    if (pointCnt == 1) insertPoint();
    const float distSqr = (points[1]->position - owner.position()).sqrMagnitude();
    bool add = false;
    // Measured from the last fixed point, as the head moves along with the owner. With the default
    // settings a distance of 0.5 needs a turn beyond maxAngle to add a point, while 1.2 adds one
    // without any turn.
    if (distSqr > minVertexDistance * minVertexDistance) {
      if (distSqr > maxVertexDistance * maxVertexDistance)
        add = true;
      else if (engine::Quaternion::Angle(owner.rotation(), points[1]->rotation) > maxAngle)
        add = true;
    }
    if (add) {
      // A full array has no slot for insertPoint to shift into, so 100 slots become 150.
      if (pointCnt == static_cast<int>(points.size())) points.resize(points.size() + 50);
      insertPoint();
    } else {
      // Renews the head's time as well, so the head does not age while the owner stays near.
      points[0]->update(owner);
    }
  }

  if (pointCnt < 2) {
    if (Renderer) Renderer->set_enabled(false);
    // Only a stopped trail runs out of points, and it would never draw
    // again: it goes now rather than lingering unseen.
    if (!emit) Remove();
    return;
  }
  if (Renderer) Renderer->set_enabled(true);
  lifeTimeRatio = 1.0f / lifeTime;

  // A stopped trail skips Rebuild and keeps the last mesh, even as its points expire.
  if (emit) {
    Rebuild();
    return;
  }
  if (!instanceMaterial) {
    Remove();
    return;
  }
  engine::Color tint = instanceMaterial->GetColor(kTintColor);
  // A starting alpha of 0.5 gives a fadeOutRatio of 2; with a lifeTime of 1 and a frame of 0.125
  // s, each frame takes 0.25.
  const float alpha = tint.a - fadeOutRatio * lifeTimeRatio * engine::Time::deltaTime();
  if (alpha > 0) {
    tint.a = alpha;
    instanceMaterial->SetColor(kTintColor, tint);
  } else {
    Remove();
  }
}

// Makes two vertices for each point and two triangles for each gap between points. Needs at least
// two points, which Update checks before calling.
void TrailControl::Rebuild() {
  if (!trailObj || !mesh) return;
  const auto count = static_cast<std::size_t>(pointCnt);
  std::vector<engine::Vector3> vertices(2 * count);
  std::vector<engine::Vector2> uv(2 * count);
  std::vector<engine::Color> vertexColors(2 * count);
  std::vector<int> triangles(6 * (count - 1));

  const float headAge = points[0]->timeAlive();
  const float span = points[count - 1]->timeAlive() - headAge;
  // All points of one age (the frame the first two are recorded): every u is
  // UVShift.x rather than a division by zero.
  const float uvScale = span != 0 ? 1.0f / span : 0.0f;
  for (std::size_t i = 0; i < count; ++i) {
    const Point& point = *points[i];
    const float age = point.timeAlive();
    const float ratio = age * lifeTimeRatio;
    const engine::Color color = ColorAt(colors, ratio);
    const float half = WidthAt(widths, ratio) / 2;
    vertices[2 * i] = point.position + point.rotation * engine::Vector3(0, half, 0);
    vertices[2 * i + 1] = point.position + point.rotation * engine::Vector3(0, -half, 0);
    // Runs from UVShift.x at the head to UVShift.x + UVRate.x at the oldest point.
    const float u = (age - headAge) * uvScale * UVRate.x + UVShift.x;
    uv[2 * i] = engine::Vector2(u, UVShift.y);
    uv[2 * i + 1] = engine::Vector2(u, UVRate.y + UVShift.y);
    vertexColors[2 * i] = color;
    vertexColors[2 * i + 1] = color;
    if (i >= 1) {
      const int v = static_cast<int>(2 * i);
      const std::size_t at = 6 * (i - 1);
      // For i = 1 this gives 0, 1, 2 and 3, 2, 1: two triangles sharing the edge 1-2 and wound the
      // same way.
      triangles[at] = v - 2;
      triangles[at + 1] = v - 1;
      triangles[at + 2] = v;
      triangles[at + 3] = v + 1;
      triangles[at + 4] = v;
      triangles[at + 5] = v - 1;
    }
  }
  // The vertices are world positions, so the drawing object has to sit unturned at the origin.
  trailObj->transform()->SetPosition(engine::Vector3::zero());
  trailObj->transform()->SetRotation(engine::Quaternion::identity());
  // The point count changes between frames, so the old triangles go before a shorter vertex array
  // comes in.
  mesh->Clear();
  mesh->SetVertices(std::move(vertices));
  mesh->SetColors(std::move(vertexColors));
  mesh->SetUV(std::move(uv));
  mesh->SetTriangles(std::move(triangles));
}

// Destroys this component, not its owner. Callers do nothing more with the trail afterwards.
void TrailControl::Remove() {
  if (trailObj) engine::Destroy(trailObj.get());
  engine::Destroy(this);
}
