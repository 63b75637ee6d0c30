#pragma once

#include "engine/core/Component.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Scene;
class Transform;

// A named object in a scene with a transform and components. Created and owned
// by the runtime; freed only at the end of the frame in which it is destroyed.
//
// Objects created as assets (templates loaded from the content) live outside
// every scene: they never receive lifecycle calls and serve as the originals
// that Instantiate copies.
class GameObject final : public Object {
 public:
  // A new live object at the root of the active scene.
  static GameObject* Create(std::string name = "GameObject");
  // A new asset object, outside every scene.
  static GameObject* CreateAsset(std::string name = "GameObject");

  ~GameObject() override;

  const std::string& name() const { return name_; }
  void set_name(std::string name) { name_ = std::move(name); }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  int layer() const { return layer_; }
  void set_layer(int layer) {
    if (layer != layer_) ++s_layerChanges;
    layer_ = layer;
  }
  // Rises whenever any object's layer changes (main thread only).
  static std::uint64_t LayerChanges() { return s_layerChanges; }
  const std::string& tag() const { return tag_; }
  void set_tag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  Transform* transform() const { return transform_; }
  bool isAsset() const { return isAsset_; }
  Scene* scene() const { return scene_; }

  template <typename T, typename... Args>
  T* AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    Attach(std::move(component), OpsFor<T>());
    return raw;
  }
  // Adds a copy of a component (instantiate and the template reader use this).
  Component* AddComponentCopy(const Component& original);
  Component* AddComponentOwned(std::unique_ptr<Component> component, const ComponentOps& ops);

  template <typename T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <typename T>
  T* GetComponentInParent() const;

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // How many components were ever attached: what its components leave alone
  // can only change when this does.
  std::uint32_t AttachedCount() const { return attached_; }

  // The first active object with this name, or, for a path "A/B/C", the first active C under a
  // B under an A, wherever A sits ("/A/B/C": A is a root). Inactive objects are never found.
  static GameObject* Find(std::string_view nameOrPath);
  // The first active object carrying the tag, in the order of AllObjects;
  // null when none does.
  static GameObject* FindWithTag(std::string_view tag);
  // Every live object (asset objects excluded), roots in scene order and
  // children depth first.
  static std::vector<GameObject*> AllObjects(bool includeInactive);
  template <typename T>
  static T* FindObjectOfType(bool includeInactive = false) {
    for (GameObject* go : AllObjects(includeInactive))
      if (T* t = go->GetComponent<T>()) return t;
    return nullptr;
  }
  template <typename T>
  static std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    for (GameObject* go : AllObjects(includeInactive))
      for (T* t : go->GetComponents<T>()) out.push_back(t);
    return out;
  }

 private:
  friend class Runtime;
  friend class Transform;
  GameObject(std::string name, bool isAsset);

  void Attach(std::unique_ptr<Component> component, const ComponentOps& ops);
  // Recomputes activeInHierarchy below and including this object and runs
  // Awake/OnEnable/OnDisable where a behaviour's active state changed.
  void RefreshActive();
  void CollectSubtree(std::vector<GameObject*>& out, bool includeInactive);

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  static inline std::uint64_t s_layerChanges = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool isAsset_ = false;
  Scene* scene_ = nullptr;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  std::uint32_t attached_ = 0;
};

}  // namespace engine

#include "engine/core/Transform.h"

namespace engine {

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (int i = 0; i < transform_->childCount(); ++i)
    if (T* t = transform_->GetChild(i)->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  std::vector<GameObject*> all;
  const_cast<GameObject*>(this)->CollectSubtree(all, includeInactive);
  for (GameObject* go : all)
    for (T* t : go->GetComponents<T>()) out.push_back(t);
  return out;
}

template <typename T>
T* GameObject::GetComponentInParent() const {
  for (Transform* t = transform_; t; t = t->parent())
    if (T* found = t->gameObject()->GetComponent<T>()) return found;
  return nullptr;
}

template <typename T>
T* Component::GetComponent() const {
  return owner_ ? owner_->GetComponent<T>() : nullptr;
}
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return owner_ ? owner_->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <typename T>
T* Component::GetComponentInParent() const {
  return owner_ ? owner_->GetComponentInParent<T>() : nullptr;
}

}  // namespace engine
