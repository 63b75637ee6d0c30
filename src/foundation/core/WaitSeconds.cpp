/*
 * Stores the game time on entry and measures each update against it, so entering the state again
 * restarts the wait.
 */
#include "foundation/core/WaitSeconds.h"

#include "engine/anim/Animator.h"
#include "engine/runtime/Time.h"

void WaitSeconds::OnStateEnter(engine::Animator&, const engine::AnimatorStateInfo&, int) {
  EnterTime = engine::Time::time();
}

void WaitSeconds::OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
  if (engine::Time::time() > EnterTime + WaitTime) animator.SetBool(BoolName, SetBool);
}
