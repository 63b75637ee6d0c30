/*
 * Decides whether a touch stops at a graphic: its own flags and rectangle come first, then the
 * canvas groups, then the raycast filters from its object up to the root. One refusal is enough.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

bool Graphic::Raycast(Vector2 screenPoint) const {
  if (!raycastTarget || !isActiveAndEnabled()) return false;
  const GameObject& go = *gameObject();
  if (!RectTransform::WorldRectOf(go).Contains(screenPoint)) return false;
  if (!CanvasGroup::AllowsRaycasts(go)) return false;
  for (Transform* t = go.transform(); t; t = t->parent()) {
    for (const auto& component : t->gameObject()->components()) {
      auto* filter = dynamic_cast<ICanvasRaycastFilter*>(component.get());
      if (!filter) continue;
      // A disabled filter has no say; one that is not a behaviour can't be switched off and is
      // asked regardless.
      if (auto* behaviour = component->AsBehaviour(); behaviour && !behaviour->enabled()) continue;
      if (!filter->IsRaycastLocationValid(screenPoint)) return false;
    }
  }
  return true;
}

}  // namespace engine
