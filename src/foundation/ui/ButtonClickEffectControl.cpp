/*
 * Turns pointer events, the repeat timer and scripted presses into the same pair of actions, Press
 * and Release. Press stamps the time, triggers the animation and starts the flash; Release undoes
 * this and may run when nothing is pressed. Update calls Press again for a held button, and that
 * new stamp starts the next interval.
 */
#include "foundation/ui/ButtonClickEffectControl.h"

#include "engine/core/GameObject.h"
#include "engine/runtime/Time.h"
#include "foundation/resources/FileSystem.h"

void ButtonClickEffectControl::Awake() {
  if (!ClickAnimator) ClickAnimator = GetComponent<engine::Animator>();
}

void ButtonClickEffectControl::OnPointerDown(engine::PointerEventData&) { Press(); }

void ButtonClickEffectControl::OnPointerUp(engine::PointerEventData&) { Release(); }

void ButtonClickEffectControl::OnPointerExit(engine::PointerEventData&) { Release(); }

void ButtonClickEffectControl::Press() {
  IsDown = true;
  timePressStarted = engine::Time::time();
  if (engine::Animator* animator = ClickAnimator.get()) {
    animator->updateMode = engine::AnimatorUpdateMode::UnscaledTime;
    // Clearing the opposite trigger keeps a leftover release from firing after this press.
    animator->ResetTrigger("Normal");
    animator->SetTrigger("Click");
  }
  if (!ClickEffectPrefab || !EffectEnable) return;
  if (engine::ParticleSystem* flash = ClickEffect.get()) {
    flash->Play();
    return;
  }
  // A fresh copy plays by itself.
  ClickEffect = FileSystem::InstantiateObject(ClickEffectPrefab.get());
  if (ClickEffect) ClickEffect->transform()->SetParent(transform(), false);
}

void ButtonClickEffectControl::Release() {
  if (engine::ParticleSystem* flash = ClickEffect.get()) flash->Stop();
  IsDown = false;
  engine::Animator* animator = ClickAnimator.get();
  // Release also runs on enabling and disabling, when the animator may not be ready for triggers.
  if (!animator || !animator->isInitialized()) return;
  animator->updateMode = engine::AnimatorUpdateMode::UnscaledTime;
  animator->ResetTrigger("Click");
  animator->SetTrigger("Normal");
}

void ButtonClickEffectControl::Update() {
  if (IsDown && engine::Time::time() - timePressStarted > CheckTime) Press();
}

void ButtonClickEffectControl::Show(float seconds) {
  // Otherwise the Release of an earlier Show could cut this press short.
  StopAllCoroutines();
  StartCoroutine(CoShow(seconds));
}

engine::Task ButtonClickEffectControl::CoShow(float seconds) {
  Press();
  co_yield engine::WaitForSeconds{seconds};
  Release();
}
