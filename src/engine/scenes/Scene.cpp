/*
 * Copies the roots' game objects into a new vector, so later root changes don't disturb a caller's
 * loop.
 */
#include "engine/scenes/Scene.h"

#include "engine/core/GameObject.h"

namespace engine {

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> out;
  out.reserve(roots_.size());
  for (Transform* t : roots_) out.push_back(t->gameObject());
  return out;
}

}  // namespace engine
