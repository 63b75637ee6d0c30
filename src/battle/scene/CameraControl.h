#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <boost/describe.hpp>

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

class CharacterControlProxy;

namespace engine {
class Material;
class Renderer;
}  // namespace engine

// A battle camera of its own, for authored scenes: it follows an authored
// focus object and, while a boss is set, frames the boss from behind the
// focus object, nearer the farther the main player is from the centre of
// the world. It shakes by itself.
//
// Placed by authoring; no code creates it. Does nothing outside a battle or
// without a focus object. Main thread only.
class CameraControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "CameraControl";

  // A renderer's colour and material, kept to be put back.
  struct ColorShader {
    ColorShader(engine::Color inColor, std::shared_ptr<engine::Material> inMaterial)
        : Color(inColor), Material(std::move(inMaterial)) {}
    engine::Color Color;
    std::shared_ptr<engine::Material> Material;
  };

  // The last camera of this kind that started.
  static CameraControl* Instance();

  engine::Ref<engine::GameObject> CameraFocusGameObject;
  // Framed while set and IsFocusBoss is on; none follows the focus plainly.
  engine::Ref<engine::GameObject> FocusBoss;
  bool IsFocusBoss = true;
  // Boss framing: along the focus object's forward axis (negative is
  // behind), above it, and the screen offset; recomputed every frame.
  float IsFocusCameraDistance = -11;
  float IsFocusCameraHeight = 2;
  engine::Vector2 IsFocusCenterOffset;
  // Plain following: offset from the focus object in world axes and of the
  // point looked at.
  engine::Vector3 NotFocusCameraOffset{0, 2, -11};
  engine::Vector3 NotFocusCenterOffset;
  // Smoothing of position and rotation, per second.
  float CameraFollowSpeed = 4;
  float LookAtPlayerHeight = 3;
  // The shake of StartShake without arguments.
  engine::Vector3 ShakeVector{0, 1.5f, 0};
  float ShakeFrequency = 1;
  float ShakeTime = 0;
  // The shake running; none while _UpdateShakeTime is 0.
  engine::Vector3 _ShakeVector{0, 3, 0};
  float _ShakeFrequency = 4;
  float _ShakeTime = 1;
  float _UpdateShakeTime = 0;
  // The smoothed position before the shake.
  engine::Vector3 CameraPositionNoShake;
  // Kept for see-through scenery; nothing in the battle fills them yet.
  std::vector<std::pair<engine::Ref<engine::Renderer>, ColorShader>> TransparentRenderMap;
  std::vector<engine::Ref<CharacterControlProxy>> TransparentProxyList;
  bool IsTranslucentObject = false;
  float DistanceFix = 0;
  float HeightFix = 0;

  // A new shake replaces the running one.
  void StartShake(engine::Vector3 inShakeVector, float inShakeFrequency, float inShakePeriod);
  void StartShake();
  void StartMoveCamera(engine::Vector3 inCameraNewPosition);
  // The boss framing from the main player's distance from the origin: from
  // 25 behind at the centre to 8 behind at kFarDistance or more.
  void UpdateCameraDistance();

  static constexpr float kFarDistance = 15;

 protected:
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  static inline engine::Ref<CameraControl> s_Instance;
};
BOOST_DESCRIBE_STRUCT(CameraControl, (engine::Behaviour),
                      (CameraFocusGameObject, FocusBoss, IsFocusBoss, IsFocusCameraDistance, IsFocusCameraHeight,
                       IsFocusCenterOffset, NotFocusCameraOffset, NotFocusCenterOffset, CameraFollowSpeed,
                       LookAtPlayerHeight, ShakeVector, ShakeFrequency, ShakeTime))
