/*
 * Puts the active root canvases in drawing order, and asks the canvas groups from an object upward
 * whether it takes controls or touches. Both rest on walks along the parent links.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {

bool Canvas::IsRoot(const GameObject& go) {
  for (Transform* t = go.transform()->parent(); t; t = t->parent())
    if (t->gameObject()->GetComponent<Canvas>()) return false;
  return true;
}

Rect Canvas::pixelRect() const { return RectTransform::ScreenRect(); }

std::vector<Canvas*> Canvas::RootsInDrawOrder() {
  std::vector<Canvas*> roots;
  for (Canvas* canvas : GameObject::FindObjectsOfType<Canvas>(false))
    if (canvas->isActiveAndEnabled() && IsRoot(*canvas->gameObject())) roots.push_back(canvas);
  // A stable sort, so canvases with equal sortingOrder keep the order in which they were found.
  std::stable_sort(roots.begin(), roots.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return roots;
}

namespace {

template <typename Verdict>
bool GroupsAllow(const GameObject& go, Verdict verdict) {
  for (Transform* t = go.transform(); t; t = t->parent()) {
    bool stop = false;
    for (CanvasGroup* group : t->gameObject()->GetComponents<CanvasGroup>()) {
      // A disabled group neither refuses nor ends the walk.
      if (!group->isActiveAndEnabled()) continue;
      if (!verdict(*group)) return false;
      // The walk ends only after this object's other groups are asked, so any of them can still
      // refuse.
      if (group->ignoreParentGroups) stop = true;
    }
    if (stop) break;
  }
  return true;
}

}  // namespace

bool CanvasGroup::AllowsInteraction(const GameObject& go) {
  return GroupsAllow(go, [](const CanvasGroup& g) { return g.interactable; });
}

bool CanvasGroup::AllowsRaycasts(const GameObject& go) {
  return GroupsAllow(go, [](const CanvasGroup& g) { return g.blocksRaycasts; });
}

}  // namespace engine
