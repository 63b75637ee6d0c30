#pragma once

#include "battle/scene/CameraSetting.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"

#include <boost/describe.hpp>

#include <functional>
#include <string_view>
#include <vector>

class CharacterControl;

// The battle camera. So far it knows whom it follows, tells a listener when
// that changes, and keeps the key settings and shakes it was asked for; the
// following, zooming and shaking come with the battle cameras.
//
// Main thread only.
class GameCameraControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "GameCameraControl";

  struct KeySetting {
    float Time = 0;
    ::CameraSetting Setting;
  };
  struct Shake {
    engine::Vector3 Vector;
    float Frequency = 0;
    float Period = 0;
  };

  engine::Ref<engine::Camera> MainCamera;
  ::CameraSetting InitCameraSetting;
  // The distance from the camera to its target now.
  float Length = 10;
  // Told of every new focus target; one listener, replaced by assignment.
  std::function<void(CharacterControl*)> onFocusChange;
  // The timed settings asked for, in order.
  std::vector<KeySetting> KeySettings;
  // Whether the last timed setting was let run out.
  bool IsKeySettingCleared = false;
  std::vector<Shake> Shakes;

  CharacterControl* FocusTarget() const;
  // Setting it, even to the same target, tells the listener.
  void set_FocusTarget(CharacterControl* inTarget);

  // The focus target of the battle root's camera; none without either.
  static CharacterControl* GetNowSelect();

  void SetKeyCameraControl(float inTime, const ::CameraSetting& inSetting);
  void SetKeyCameraControl(float inTime, float inLength, float inHeight, float inTargetOffset);
  void ClearKeyCameraControl();
  void StartShake(engine::Vector3 inShakeVector, float inShakeFrequency, float inShakePeriod);

 private:
  engine::Ref<CharacterControl> m_FocusTarget;
};
BOOST_DESCRIBE_STRUCT(GameCameraControl, (engine::Behaviour), (MainCamera, InitCameraSetting))
