#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

#include <boost/describe.hpp>

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

// A ribbon laid along its owner's path: points recorded as the owner moves
// or turns, dropped at lifeTime, coloured and sized along their age, and
// drawn across the owner's up axis as it was when each point was recorded.
// Long ribbons thin themselves by raising the recording thresholds.
//
// Emission stops for good once emit has been false; the last ribbon then
// stays where it is and fades through its own copy of the material's
// "_TintColor" alpha, and the trail removes its drawing object and itself
// when the fade ends or when fewer than two points are left.
//
// The drawing object "Trail" has no parent and holds world positions. Game
// time drives everything, so a paused game holds the ribbon. Main thread
// only.
class TrailControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "TrailControl";
  // The material property that fades.
  static constexpr std::string_view kTintColor = "_TintColor";

  // The owner's world position and rotation when recorded.
  struct Point {
    float timeCreated = 0;
    engine::Vector3 position;
    engine::Quaternion rotation;

    Point() = default;
    // Recorded now.
    explicit Point(const engine::Transform& trans) { update(trans); }
    float timeAlive() const;
    // Recorded again, now.
    void update(const engine::Transform& trans);
  };

  TrailControl() = default;
  // A copy has the settings, not the points or the drawing object.
  TrailControl(const TrailControl& other);

  std::shared_ptr<engine::Material> material;
  bool emit = true;
  float lifeTime = 1;
  std::vector<engine::Color> colors;
  std::vector<float> widths;
  float maxAngle = 2;
  float minVertexDistance = 0.1f;
  float maxVertexDistance = 1;
  float optimizeAngleInterval = 0.1f;
  float optimizeDistanceInterval = 0.05f;
  int optimizeCount = 30;
  engine::Vector2 UVShift;
  engine::Vector2 UVRate{1, 1};

  // Runtime state, not template fields.
  std::shared_ptr<engine::Material> instanceMaterial;
  bool emittingDone = false;
  float lifeTimeRatio = 1;
  float fadeOutRatio = 0;
  engine::Ref<engine::GameObject> trailObj;
  std::shared_ptr<engine::Mesh> mesh;
  // Newest at index 0; the first pointCnt slots are in use.
  std::vector<std::optional<Point>> points = std::vector<std::optional<Point>>(100);
  int pointCnt = 0;
  engine::Ref<engine::MeshRenderer> Renderer;

  // A new head point at the owner; the others move one slot back.
  void insertPoint();

 protected:
  void Start() override;
  void Update() override;

 private:
  void Rebuild();
  void Remove();
};
BOOST_DESCRIBE_STRUCT(TrailControl::Point, (), (timeCreated, position, rotation))
BOOST_DESCRIBE_STRUCT(TrailControl, (engine::Behaviour),
                      (material, emit, lifeTime, colors, widths, maxAngle, minVertexDistance, maxVertexDistance,
                       optimizeAngleInterval, optimizeDistanceInterval, optimizeCount, UVShift, UVRate))
