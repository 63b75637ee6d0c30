/*
 * Searches the scene on each call and creates the object on a miss, caching no pointer.
 */
#include "foundation/ui/UIModelHelper.h"

#include "engine/core/GameObject.h"

UIModelHelper* UIModelHelper::Instance() {
  if (UIModelHelper* found = engine::GameObject::FindObjectOfType<UIModelHelper>()) return found;
  return engine::GameObject::Create("UIModelHelper")->AddComponent<UIModelHelper>();
}
