#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <boost/describe.hpp>

#include <array>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class RenderTexture;

// A view of the scene, headless: what it would draw is its state. The view
// looks along the object's forward axis (+Z) with +Y up; position and
// rotation come from the transform, scale has no effect. It covers the whole
// device screen (engine/platform Screen) at the screen's current size.
//
// Points on the screen are in pixels from the bottom left, with z the
// distance in front of the camera along its forward axis in world units;
// viewport points go from 0 to 1 across the view.
enum class CameraClearFlags : int { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };
BOOST_DESCRIBE_ENUM(CameraClearFlags, Skybox, SolidColor, Depth, Nothing)

class Camera : public Behaviour {
 public:
  static constexpr std::string_view kTypeName = "Camera";

  // What fills the view before the scene is drawn.
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 0.0f};

  // Vertical, in degrees.
  float fieldOfView = 60.0f;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  bool orthographic = false;
  // Half the view's height in world units, when orthographic.
  float orthographicSize = 5.0f;
  // One bit per layer; all layers by default.
  int cullingMask = -1;
  // Cameras draw in order of depth, lowest first.
  float depth = 0.0f;
  // Draws in high dynamic range.
  bool allowHDR = false;
  // Per layer, how far away an object is still drawn; 0 draws it up to the
  // far plane.
  std::array<float, 32> layerCullDistances{};
  // Set: the camera draws into this texture instead of the screen.
  std::shared_ptr<RenderTexture> targetTexture;
  bool allowMSAA = true;
  // Runs after the camera has rendered, with its target active
  // (RenderTexture::active()); code that draws by hand draws here.
  std::function<void()> onPostRender;

  // The render phase of the frame: every enabled camera in order of depth
  // clears its target as its clear flags say, then runs its after-render
  // callback. A callback's exception is logged and the next camera renders.
  static void RenderAll();

  // The first enabled camera on an active object tagged "MainCamera", or
  // null.
  static Camera* main();
  // Every enabled camera on an active object, in the order they became so.
  static const std::vector<Camera*>& allCameras();

  int pixelWidth() const;
  int pixelHeight() const;
  // Width over height.
  float aspect() const;
  // The layer's bit is in the culling mask (layers 0 to 31).
  bool DrawsLayer(int layer) const;

  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;

  ~Camera() override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  // Half the view's width and height at depth 1 (perspective) or in world
  // units (orthographic).
  Vector2 HalfExtent() const;
};
BOOST_DESCRIBE_STRUCT(Camera, (Behaviour),
                      (clearFlags, backgroundColor, fieldOfView, nearClipPlane, farClipPlane, orthographic, orthographicSize, cullingMask, depth,
                       allowHDR))

}  // namespace engine
