/*
 * Waits in an animator state, then once only starts a dissolve on the active renderers below the
 * animated object and stops the animator. IsFadeout is not cleared on entry, so a second entry
 * does not fade again.
 */
#include "battle/characters/FadeOutRenderer.h"

#include "battle/scene/BreakObjectControl.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/render/DissolveTimer.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"

#include <vector>

void FadeOutRenderer::OnStateEnter(engine::Animator&, const engine::AnimatorStateInfo&, int) {
  EnterTime = engine::Time::time();
}

void FadeOutRenderer::OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
  // With EnterTime 10 and WaitTime 2, time 12 still waits; the first update after it fades.
  if (IsFadeout || !(engine::Time::time() > EnterTime + WaitTime)) return;
  IsFadeout = true;
  engine::GameObject* root = animator.gameObject();
  if (!root) return;
  for (engine::Renderer* renderer : root->GetComponentsInChildren<engine::Renderer>(false)) {
    if (!ExceptionName.empty() && renderer->gameObject()->name().find(ExceptionName) != std::string::npos) continue;
    if (FadeoutMaterial) {
      std::vector<std::shared_ptr<engine::Material>> faded;
      for (const auto& slot : renderer->sharedMaterials) {
        // Each slot gets its own copy, because each keeps the texture of the material it replaces.
        auto copy = std::make_shared<engine::Material>(*FadeoutMaterial);
        if (slot) copy->set_mainTexture(slot->mainTexture());
        faded.push_back(std::move(copy));
      }
      renderer->set_materials(std::move(faded));
    }
    engine::GameObject* holder = renderer->gameObject();
    auto* dissolve = holder->GetComponent<engine::DissolveTimer>();
    if (!dissolve) dissolve = holder->AddComponent<engine::DissolveTimer>();
    // A timer already on the object is reused, so its elapsed time must restart.
    dissolve->elapsedTime = 0.0f;
    dissolve->speed = FadeoutSpeed;
  }
  if (ExceptionName.empty()) {
    // Colliders may sit beside the animated object, so the search starts from the breakable parent
    // if there is one.
    BreakObjectControl* breakable = root->GetComponentInParent<BreakObjectControl>();
    engine::GameObject* owner = breakable ? breakable->gameObject() : root;
    for (engine::Collider* collider : owner->GetComponentsInChildren<engine::Collider>(true)) engine::Destroy(collider);
  }
  animator.set_enabled(false);
}
