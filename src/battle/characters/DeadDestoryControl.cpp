/*
 * Reacts to death and animator states: one component polls its combatant every update, while the
 * state behaviours act on entry, and DisableCollider lists what it switched off for its exit to
 * restore.
 */
#include "battle/characters/DeadDestoryControl.h"

#include "battle/characters/CharacterControl.h"
#include "engine/anim/Animator.h"
#include "engine/runtime/Runtime.h"

void DeadDestoryControl::Update() {
  if (CharacterControl && CharacterControl->IsDead()) engine::Destroy(gameObject());
}

void DestroySelf::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
  engine::GameObject* go = animator.gameObject();
  // Hidden first, so nothing shows if the destruction waits until the frame's end.
  go->SetActive(false);
  engine::Destroy(go);
}

void DisableCollider::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
  const std::string& own = animator.gameObject()->name();
  for (engine::Collider* collider : animator.gameObject()->GetComponentsInChildren<engine::Collider>(false)) {
    if (collider->gameObject()->name() == own) continue;
    collider->set_enabled(false);
    ColliderList.emplace_back(collider);
  }
}

void DisableCollider::OnStateExit(engine::Animator&, const engine::AnimatorStateInfo&, int) {
  // A collider destroyed during the state reads as null and is skipped.
  for (const auto& collider : ColliderList)
    if (collider) collider->set_enabled(true);
  ColliderList.clear();
}
