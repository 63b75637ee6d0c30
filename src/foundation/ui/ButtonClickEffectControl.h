#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/ParticleSystem.h"
#include "engine/runtime/Task.h"
#include "engine/ui/EventSystem.h"

#include <boost/describe.hpp>

#include <string_view>

// A button's press look: the press animation (the animator's triggers
// "Click" and "Normal", stepped on unscaled time so it plays in a paused
// game) and a particle flash while the button is held. A held button
// presses again each time strictly more than CheckTime seconds of game time
// have passed since the last press.
//
// The flash is made from its template at the first press, under the button,
// and replayed from then on; it shows only while EffectEnable is set (the
// player's effect setting switches it for every button at once).
//
// The button is up at start and after every enabling or disabling. Main
// thread only.
class ButtonClickEffectControl : public engine::Behaviour,
                                 public engine::IPointerDownHandler,
                                 public engine::IPointerUpHandler,
                                 public engine::IPointerExitHandler {
 public:
  static constexpr std::string_view kTypeName = "ButtonClickEffectControl";

  static inline bool EffectEnable = true;

  engine::Ref<engine::ParticleSystem> ClickEffectPrefab;
  // Unset: the animator on this object.
  engine::Ref<engine::Animator> ClickAnimator;
  engine::Ref<engine::ParticleSystem> ClickEffect;
  bool IsDown = false;
  float timePressStarted = 0;
  float CheckTime = 0.3f;

  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;
  void OnPointerExit(engine::PointerEventData& eventData) override;

  // A press held for that many seconds of game time, as a tap would be;
  // it ends whatever the component was running.
  void Show(float seconds);

 protected:
  void Awake() override;
  void OnEnable() override { Release(); }
  void OnDisable() override { Release(); }
  void Update() override;

 private:
  void Press();
  void Release();
  engine::Task CoShow(float seconds);
};
BOOST_DESCRIBE_STRUCT(ButtonClickEffectControl, (engine::Behaviour),
                      (ClickEffectPrefab, ClickAnimator, ClickEffect, IsDown, timePressStarted, CheckTime))
