/*
 * Deactivates the animator's game object as the animation state ends; an animator without one is
 * skipped.
 */
#include "foundation/ui/UIClose.h"

#include "engine/core/GameObject.h"

void UIClose::OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
  if (engine::GameObject* go = animator.gameObject()) go->SetActive(false);
}
