/*
 * A coroutine begun in Start only sets the attack trigger, while Update follows the animator each
 * frame and switches the damage volume to match.
 */
#include "battle/scene/SpikeTrapControl.h"

void SpikeTrapControl::Start() {
  TrapControl::Start();
  StartCoroutine(ChangeUpDown());
}

void SpikeTrapControl::Update() {
  if (!AttackAnimator || !DamageCollider) return;
  const bool out = !IsAttackAnimatorAtRest();
  if (DamageCollider->enabled() != out) DamageCollider->set_enabled(out);
}

engine::Task SpikeTrapControl::ChangeUpDown() {
  for (;;) {
    // The wait comes first, so the first attack is ChangeTime seconds after the start, 3 by
    // default.
    co_yield engine::WaitForSeconds{ChangeTime};
    if (AttackAnimator) AttackAnimator->SetTrigger(AttackTriggerName);
  }
}
