/*
 * Entering the state draws one random delay and starts a task that sets the trigger after it.
 */
#include "foundation/ui/IconFlashControl.h"

#include "foundation/core/MathHelper.h"
#include "foundation/core/ServiceHost.h"

void IconFlashControl::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
  ServiceHost::StartTask(DelayPlay(animator));
}

engine::Task IconFlashControl::DelayPlay(engine::Animator& animator) const {
  // The task may outlast the animator, so it gets a Ref, not the reference itself.
  return CoFlash(engine::Ref<engine::Animator>(&animator), MathHelper::RandomFloat(MinSec, MaxSec));
}

engine::Task IconFlashControl::CoFlash(engine::Ref<engine::Animator> animator, float delay) {
  co_yield engine::WaitForSeconds{delay};
  if (engine::Animator* alive = animator.get()) alive->SetTrigger("Flash");
}
