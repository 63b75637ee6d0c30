#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// What the headless player can see: a component whose object is active in
// the scene, as a player sees only what is drawn.
namespace headless_player {

inline bool IsShown(const engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }

// The first shown component of the type, or null.
template <class T>
T* FirstShown() {
  for (T* found : engine::GameObject::FindObjectsOfType<T>())
    if (IsShown(found)) return found;
  return nullptr;
}

}  // namespace headless_player
