#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "foundation/core/HookRegistry.h"

#include <boost/describe.hpp>

#include <functional>
#include <string>
#include <string_view>

class GameCameraControl;

// Runs one authored cut-scene: while its object lives the main camera rides
// the animated mount and the battle follow camera and the player's input are
// off. With IsHideControl the HUD is hidden, knows the sequence (its skip
// button cancels it) and the hero stands still; the AI helpers pause either
// way. The sequence hands control back when its first layer passes
// kEndNormalizedTime (never by itself with IsUnlimite) or when Cancel is
// called, and then destroys its object.
//
// On the root of a cut-scene template, instantiated by a wave's opening or
// the victory. Main thread only.
class CameraAnimatorControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "CameraAnimatorControl";
  // The share of the first layer's state at which a sequence is over.
  static constexpr float kEndNormalizedTime = 0.97f;

  // What the cut-scenes reach that is built elsewhere. Absent: nothing shown.
  struct Hooks {
    // The cut-scene skip panel shows a boss name.
    std::function<void(const std::string&)> ShowBossName;
  };
  static inline Hooks Services;

  // The clip events the sequences' animations call.
  static void RegisterHandlers();

  engine::Ref<engine::Animator> Animator;
  engine::Ref<engine::Transform> CameraTransform;
  bool IsSmooth = true;
  float SmoothSpeed = 10;
  bool IsFadOut = false;
  bool CanByCancel = true;
  bool IsHideControl = true;
  bool IsUnlimite = false;
  engine::Ref<::GameCameraControl> _Camera;

  // Hands control back and destroys the sequence; once.
  void Cancel();
  // Clip events.
  void AllSetTrigger(std::string_view inTrigger);
  void OnTrigger(std::string_view inTriggerName);
  void OnShowBossName();

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  bool m_Running = false;
};
BOOST_DESCRIBE_STRUCT(CameraAnimatorControl, (engine::Behaviour),
                      (Animator, CameraTransform, IsSmooth, SmoothSpeed, IsFadOut, CanByCancel, IsHideControl,
                       IsUnlimite))
BOOST_DESCRIBE_STRUCT(CameraAnimatorControl::Hooks, (), (ShowBossName))
GAME_HOOKS(CameraAnimatorControl, Services);
