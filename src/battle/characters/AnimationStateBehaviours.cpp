/*
 * Each state callback turns entering, playing or leaving an animation state into a change on the
 * combatant: a trigger reset, a flag, a visibility switch or a time stamp. The stamps are renewed
 * on every update and set to 0 on exit, so they expire by themselves if updates stop.
 * RegisterTypes makes the classes available to the state machines.
 */
#include "battle/characters/AnimationStateBehaviours.h"

#include "battle/characters/CharacterAnimatorControl.h"
#include "battle/characters/CharacterControl.h"
#include "battle/characters/CharacterSkillControl.h"
#include "battle/characters/FadeOutRenderer.h"
#include "engine/anim/Animator.h"
#include "engine/runtime/Time.h"

namespace {

// How long a stamp holds past the frame that set it.
constexpr float kLapse = 0.1f;

float Now() { return engine::Time::time(); }

template <class T>
T* OnAnimatorObject(engine::Animator& animator) {
  // An animator without an object gives null, as does a missing component, so callers need just
  // one check.
  engine::GameObject* go = animator.gameObject();
  return go ? go->GetComponent<T>() : nullptr;
}

void ResetHitTriggers(engine::Animator& animator) {
  animator.ResetTrigger("Hit_back");
  animator.ResetTrigger("Hit_front");
}

}  // namespace

void OnIdle::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
  ResetHitTriggers(animator);
}

void OnMove::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
  ResetHitTriggers(animator);
}

void PauseOnEnd::OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
  // The stop comes before the driver's call, so a speed set by PauseAnimator is not overwritten,
  // and without a driver the animator still stops.
  animator.speed = 0.0f;
  if (auto* driver = OnAnimatorObject<CharacterAnimatorControl>(animator)) driver->PauseAnimator(PauseTime);
}

void StartSkillEndNotify::OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
  if (auto* skills = OnAnimatorObject<CharacterSkillControl>(animator)) skills->IsSkillStart = false;
}

void InvincibleNotify::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
  if (auto* driver = OnAnimatorObject<CharacterAnimatorControl>(animator)) driver->InvincibilityTime = Now() + kLapse;
}

void InvincibleNotify::OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
  // Pushes the end forward each frame: at time 2.00 it becomes 2.10, at 2.05 it becomes 2.15.
  if (auto* driver = OnAnimatorObject<CharacterAnimatorControl>(animator)) driver->InvincibilityTime = Now() + kLapse;
}

void InvincibleNotify::OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
  if (auto* driver = OnAnimatorObject<CharacterAnimatorControl>(animator)) driver->InvincibilityTime = 0.0f;
}

void HideRenderer::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
  if (auto* owner = OnAnimatorObject<CharacterControl>(animator)) owner->set_Visible(false);
}

void HideRenderer::OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
  if (auto* owner = OnAnimatorObject<CharacterControl>(animator)) owner->set_Visible(true);
}

void MoveLimit::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
  // The member hides the class of the same name, hence the leading colons. If nothing was found,
  // the next entry searches again.
  if (!CharacterControl) CharacterControl = OnAnimatorObject<::CharacterControl>(animator);
  if (!CharacterControl) return;
  if (auto* driver = CharacterControl->CharacterAnimatorControl()) driver->MotionMoveLimitTime = Now() + kLapse;
}

void MoveLimit::OnStateUpdate(engine::Animator&, const engine::AnimatorStateInfo& stateInfo, int) {
  if (!CharacterControl) return;
  auto* driver = CharacterControl->CharacterAnimatorControl();
  if (!driver) return;
  // The comparison is strict: with 0.6 the body is still locked at exactly 0.6 and free on the
  // first update beyond it. A value of 0 never frees it here.
  const bool freed = CancelNormalizedTime != 0.0f && stateInfo.normalizedTime > CancelNormalizedTime;
  // Once past the cancel point every further update writes 0, so the lock does not return during
  // this state.
  driver->MotionMoveLimitTime = freed ? 0.0f : Now() + kLapse;
}

void MoveLimit::OnStateExit(engine::Animator&, const engine::AnimatorStateInfo&, int) {
  if (!CharacterControl) return;
  // Exit clears the lock at once rather than leaving it to run out up to 0.1 s later.
  if (auto* driver = CharacterControl->CharacterAnimatorControl()) driver->MotionMoveLimitTime = 0.0f;
}

void AnimationStateBehaviours::RegisterTypes() {
  using engine::StateMachineBehaviourRegistry;
  StateMachineBehaviourRegistry::Register<NormalAttackNotify>();
  StateMachineBehaviourRegistry::Register<OnIdle>();
  StateMachineBehaviourRegistry::Register<OnMove>();
  StateMachineBehaviourRegistry::Register<PauseOnEnd>();
  StateMachineBehaviourRegistry::Register<StartSkillEndNotify>();
  StateMachineBehaviourRegistry::Register<InvincibleNotify>();
  StateMachineBehaviourRegistry::Register<IsInSkillStateNotify>();
  StateMachineBehaviourRegistry::Register<SkillEndBehaviour>();
  StateMachineBehaviourRegistry::Register<HideRenderer>();
  // Its callbacks are defined with the class in FadeOutRenderer, but it is registered here with
  // the others.
  StateMachineBehaviourRegistry::Register<FadeOutRenderer>();
  StateMachineBehaviourRegistry::Register<MoveLimit>();
}
