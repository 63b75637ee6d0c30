/*
 * Records where a moving segment has been and builds a narrowing, fading band mesh from it.
 * LateUpdate takes the two reference points into world space, adds a section at the front of the
 * list, drops old ones from the back and, with 4 or more left, has GenerateTrailMesh build the
 * arrays from the list InterpolateTrailMesh smooths. Sections stay in world space and vertices are
 * turned back into the drawing object's space, so the band lies where the segment passed while the
 * owner moves on. Awake has to come first, since it makes the child object and the mesh.
 */
#include "foundation/ui/XMotionTrail.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Time.h"
#include "foundation/ui/TrailControl.h"

XTrailSection XTrailSection::Catmull_Rom(const XTrailSection& p0, const XTrailSection& p1, const XTrailSection& p2,
                                         const XTrailSection& p3, float t) {
  const float t2 = t * t;
  const float t3 = t2 * t;
  // The weights add up to 2 at any t, which the factor 0.5 below cancels. At t = 0 they are 0, 2,
  // 0, 0, giving p1 exactly; at t = 0.5 they are -0.125, 1.125, 1.125, -0.125.
  const float w0 = -t3 + 2 * t2 - t;
  const float w1 = 3 * t3 - 5 * t2 + 2;
  const float w2 = -3 * t3 + 4 * t2 + t;
  const float w3 = t3 - t2;
  XTrailSection out;
  out.pointS = 0.5f * (w0 * p0.pointS + w1 * p1.pointS + w2 * p2.pointS + w3 * p3.pointS);
  out.pointE = 0.5f * (w0 * p0.pointE + w1 * p1.pointE + w2 * p2.pointE + w3 * p3.pointE);
  out.time = 0.5f * (w0 * p0.time + w1 * p1.time + w2 * p2.time + w3 * p3.time);
  return out;
}

// The settings are listed by hand: one added to the class must be added here too, or a copy would
// take its default. With no mesh or drawing object, LateUpdate does nothing in a copy until its
// own Awake.
XMotionTrail::XMotionTrail(const XMotionTrail& other)
    : Behaviour(other),
      m_refStartPoint(other.m_refStartPoint),
      m_refEndPoint(other.m_refEndPoint),
      m_turnOn(other.m_turnOn),
      m_time(other.m_time),
      m_minDistance(other.m_minDistance),
      m_startColor(other.m_startColor),
      m_endColor(other.m_endColor),
      m_trailScale(other.m_trailScale),
      m_MaxSections(other.m_MaxSections),
      m_MaxSegments(other.m_MaxSegments),
      m_material(other.m_material) {}

void XMotionTrail::RegisterTypes() {
  engine::ComponentRegistry::Register<XMotionTrail>();
  engine::ComponentRegistry::Register<TrailControl>();
}

void XMotionTrail::Awake() {
  engine::GameObject* go = engine::GameObject::Create("Trail");
  // Parented with its world placement kept, so it stays at unit world scale
  // whatever the owner's scale; then it takes the owner's position and turn.
  go->transform()->SetParent(transform(), true);
  go->transform()->SetLocalPosition(engine::Vector3::zero());
  go->transform()->SetLocalRotation(engine::Quaternion::identity());
  _m_GO = go;
  _m_GO_trans = go->transform();
  _m_mesh = std::make_shared<engine::Mesh>();
  go->AddComponent<engine::MeshFilter>()->set_mesh(_m_mesh);
  auto* renderer = go->AddComponent<engine::MeshRenderer>();
  if (m_material) renderer->sharedMaterials = {m_material};
}

void XMotionTrail::LateUpdate() {
  if (!_m_GO_trans || !_m_mesh) return;
  const engine::Matrix4x4 toWorld = _m_GO_trans->localToWorldMatrix();
  const engine::Vector3 start = toWorld.MultiplyPoint(m_refStartPoint);
  const engine::Vector3 end = toWorld.MultiplyPoint(m_refEndPoint);
  const float now = engine::Time::time();

  if (m_turnOn) {
    // Distances are compared squared, so a minimum of 0.1 becomes 0.01 and no root is taken. An
    // empty list records at once.
    const float minSqr = m_minDistance * m_minDistance;
    if (_m_sections.empty() || (_m_sections.front().pointS - start).sqrMagnitude() > minSqr ||
        (_m_sections.front().pointE - end).sqrMagnitude() > minSqr)
      _m_sections.insert(_m_sections.begin(), XTrailSection{start, end, now});
  }
  while (!_m_sections.empty()) {
    // Times fall toward the back, so once the last section is young enough the others are too.
    // This loop also runs with m_turnOn off, which is how the band dies away.
    const bool expired = now > _m_sections.back().time + m_time;
    if (!expired && static_cast<int>(_m_sections.size()) <= m_MaxSections) break;
    _m_sections.pop_back();
  }

  // Cleared before the count is tested, so the last band vanishes when fewer than 4 sections
  // remain.
  _m_mesh->Clear();
  if (_m_sections.size() < 4) return;
  XTrailMesh band = GenerateTrailMesh();
  _m_mesh->SetVertices(std::move(band.vertices));
  _m_mesh->SetColors(std::move(band.colors));
  _m_mesh->SetUV(std::move(band.uv));
  _m_mesh->SetTriangles(std::move(band.triangles));
}

std::vector<XTrailSection>& XMotionTrail::InterpolateTrailMesh() {
  if (m_MaxSegments < 1) m_MaxSegments = 1;
  const int n = static_cast<int>(_m_sections.size());
  // An empty list would make n - 1 negative, a huge number once unsigned, hence the case for n <
  // 2. 4 sections at 3 steps want 3 * 3 = 9 entries.
  const std::size_t wanted = n < 2 ? 0 : static_cast<std::size_t>(m_MaxSegments) * static_cast<std::size_t>(n - 1);
  if (_m_sectionsT.size() > wanted)
    _m_sectionsT.erase(_m_sectionsT.begin(), _m_sectionsT.begin() + static_cast<long>(_m_sectionsT.size() - wanted));
  for (int i = 0; i + 1 < n; ++i) {
    const XTrailSection& p0 = _m_sections[static_cast<std::size_t>(i == 0 ? 0 : i - 1)];
    const XTrailSection& p1 = _m_sections[static_cast<std::size_t>(i)];
    const XTrailSection& p2 = _m_sections[static_cast<std::size_t>(i + 1)];
    // The oldest section serves as the far neighbour only in the last span.
    const XTrailSection& p3 = _m_sections[static_cast<std::size_t>(i + 2 < n - 1 ? i + 2 : i + 1)];
    for (int j = 0; j < m_MaxSegments; ++j) {
      // t stops short of 1 because the next span begins at that very point; 3 steps give 0, 1/3
      // and 2/3.
      const float t = static_cast<float>(j) / static_cast<float>(m_MaxSegments);
      const std::size_t index = static_cast<std::size_t>(i * m_MaxSegments + j);
      XTrailSection smooth = XTrailSection::Catmull_Rom(p0, p1, p2, p3, t);
      if (index < _m_sectionsT.size())
        _m_sectionsT[index] = smooth;
      else
        _m_sectionsT.push_back(smooth);
    }
  }
  return _m_sectionsT;
}

XTrailMesh XMotionTrail::GenerateTrailMesh() {
  XTrailMesh band;
  // A reference to _m_sectionsT: the narrowing below changes that list in place, and the next call
  // writes its entries afresh. The recorded sections keep their width.
  std::vector<XTrailSection>& smooth = InterpolateTrailMesh();
  const int m = static_cast<int>(smooth.size());
  if (m < 2 || !_m_GO_trans) return band;
  const float now = engine::Time::time();
  const engine::Matrix4x4 toLocal = _m_GO_trans->worldToLocalMatrix();
  band.vertices.resize(static_cast<std::size_t>(2 * m));
  band.colors.resize(static_cast<std::size_t>(2 * m));
  band.uv.resize(static_cast<std::size_t>(2 * m));
  band.triangles.resize(static_cast<std::size_t>(6 * m - 6));

  for (int k = 0; k < m; ++k) {
    XTrailSection& section = smooth[static_cast<std::size_t>(k)];
    const float u = k == 0 ? 0.0f : engine::Mathf::Clamp01((now - section.time) / m_time);
    const engine::Vector3 d = section.pointS - section.pointE;
    const float len = d.magnitude();
    // Ends that coincide have no direction; dividing by their zero length would put NaN into the
    // vertices.
    const engine::Vector3 dir = len > 0 ? d / len : engine::Vector3::zero();
    // With m_trailScale at 1 this grows from 0 at the newest entry to half the length at the
    // oldest. For length 2 and 9 entries, k = 4 moves each end in by 0.5 and k = 8 by 1, where the
    // two meet.
    const float shrink = m_trailScale * (static_cast<float>(k) / static_cast<float>(m - 1)) * 0.5f * len;
    section.pointS = section.pointS - dir * shrink;
    section.pointE = section.pointE + dir * shrink;

    const auto a = static_cast<std::size_t>(2 * k);
    band.vertices[a] = toLocal.MultiplyPoint(section.pointS);
    band.vertices[a + 1] = toLocal.MultiplyPoint(section.pointE);
    band.uv[a] = engine::Vector2(u, 0);
    band.uv[a + 1] = engine::Vector2(u, 1);
    const engine::Color color = engine::Color::Lerp(m_startColor, m_endColor, u);
    band.colors[a] = color;
    band.colors[a + 1] = color;
  }
  // Entry k owns vertices 2k and 2k + 1, and each gap takes two triangles sharing the edge from 2k
  // + 1 to 2k + 2. 9 entries give 8 gaps and 48 indices.
  for (int k = 0; k + 1 < m; ++k) {
    const auto at = static_cast<std::size_t>(6 * k);
    band.triangles[at] = 2 * k;
    band.triangles[at + 1] = 2 * k + 1;
    band.triangles[at + 2] = 2 * k + 2;
    band.triangles[at + 3] = 2 * k + 2;
    band.triangles[at + 4] = 2 * k + 1;
    band.triangles[at + 5] = 2 * k + 3;
  }
  return band;
}
