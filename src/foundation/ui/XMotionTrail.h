#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <boost/describe.hpp>

#include <memory>
#include <string_view>
#include <vector>

// One recorded (or smoothed) position of the swept segment: both ends in
// world space and the game time it stands for.
struct XTrailSection {
  engine::Vector3 pointS;
  engine::Vector3 pointE;
  float time = 0;

  // The uniform Catmull-Rom spline through p0..p3 at t: p1 at t = 0, p2 at
  // t = 1; both ends and the time are blended alike.
  static XTrailSection Catmull_Rom(const XTrailSection& p0, const XTrailSection& p1, const XTrailSection& p2,
                                   const XTrailSection& p3, float t);
};
BOOST_DESCRIBE_STRUCT(XTrailSection, (), (pointS, pointE, time))

// The arrays of one band, in the drawing object's space.
struct XTrailMesh {
  std::vector<engine::Vector3> vertices;
  std::vector<engine::Color> colors;
  std::vector<engine::Vector2> uv;
  std::vector<int> triangles;
};
BOOST_DESCRIBE_STRUCT(XTrailMesh, (), (vertices, colors, uv, triangles))

// A band swept by a segment fixed to its owner (a blade from hilt to tip).
// While m_turnOn it records the segment's ends whenever either moved more
// than m_minDistance, keeps at most m_MaxSections sections no older than
// m_time, and from 4 sections on draws them smoothed, fading from
// m_startColor to m_endColor and narrowing toward the old end. Turned off it
// records nothing and the band dies away by itself; owners wait for
// NowSections to reach 0.
//
// It draws through a child object "Trail" made when the component wakes,
// which sits at the owner's position and turn at unit world scale; the
// reference points are given in that space. Game time drives it, so the band
// holds still while the game is paused. Main thread only.
class XMotionTrail : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "XMotionTrail";

  XMotionTrail() = default;
  // A copy has the settings, not the recorded band or the drawing object.
  XMotionTrail(const XMotionTrail& other);

  // Both trail types, for templates to name.
  static void RegisterTypes();

  engine::Vector3 m_refStartPoint;
  engine::Vector3 m_refEndPoint;
  bool m_turnOn = true;
  float m_time = 2;
  float m_minDistance = 0.1f;
  engine::Color m_startColor = engine::Color::white();
  engine::Color m_endColor{1, 1, 1, 0};
  float m_trailScale = 1;
  int m_MaxSections = 10;
  // Smoothed steps per span between two sections; below 1 counts (and is
  // stored) as 1.
  int m_MaxSegments = 3;
  std::shared_ptr<engine::Material> m_material;

  // Runtime state, not template fields: the recorded sections newest first,
  // the smoothed ones (reused between frames), the band's mesh and the
  // drawing object.
  std::vector<XTrailSection> _m_sections;
  std::vector<XTrailSection> _m_sectionsT;
  std::shared_ptr<engine::Mesh> _m_mesh;
  engine::Ref<engine::GameObject> _m_GO;
  engine::Ref<engine::Transform> _m_GO_trans;

  int NowSections() const { return static_cast<int>(_m_sections.size()); }

  // The band of the smoothed sections at the current game time; empty with
  // fewer than 2 of them.
  XTrailMesh GenerateTrailMesh();
  // m_MaxSegments steps per span of the recorded sections, from the newest
  // to one step short of the oldest (the list is _m_sectionsT).
  std::vector<XTrailSection>& InterpolateTrailMesh();

 protected:
  void Awake() override;
  void LateUpdate() override;
};
BOOST_DESCRIBE_STRUCT(XMotionTrail, (engine::Behaviour),
                      (m_refStartPoint, m_refEndPoint, m_turnOn, m_time, m_minDistance, m_startColor, m_endColor,
                       m_trailScale, m_MaxSections, m_MaxSegments, m_material))
