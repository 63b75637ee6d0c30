/*
 * Builds game objects, passes activation down the transform tree, attaches components and searches
 * the scenes. Each object caches whether it is active in the hierarchy, and RefreshActive
 * recomputes that from the parent downwards. The searches rely on this cache to skip inactive
 * branches. Assets hold components as other objects do, but these are not registered with the
 * runtime and get no activation refresh.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"

namespace engine {

GameObject* GameObject::Create(std::string name) { return Runtime::Get().NewObject(std::move(name), false); }

GameObject* GameObject::CreateAsset(std::string name) { return Runtime::Get().NewObject(std::move(name), true); }

// The transform is wired up by hand as the first component, without Attach, so it is not counted
// in attached_. The raw transform_ pointer stays valid because components_ owns the object on the
// heap.
GameObject::GameObject(std::string name, bool isAsset) : name_(std::move(name)), isAsset_(isAsset) {
  auto transform = std::make_unique<Transform>();
  transform->owner_ = this;
  transform->ops_ = &OpsFor<Transform>();
  transform_ = transform.get();
  components_.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActive();
}

void GameObject::RefreshActive() {
  Transform* parent = transform_->parent();
  const bool parentActive = parent ? parent->gameObject()->activeInHierarchy_ : true;
  // Must be set before the behaviours and children are refreshed, since isActiveAndEnabled and the
  // children's own refresh read it. A root counts as having an active parent.
  activeInHierarchy_ = parentActive && activeSelf_;
  if (!isAsset_) {
    Runtime& rt = Runtime::Get();
    // By index: a callback may add components or children.
    for (std::size_t i = 0; i < components_.size(); ++i)
      if (auto* b = components_[i]->AsBehaviour()) rt.RefreshBehaviour(b);
  }
  for (std::size_t i = 0; i < transform_->children_.size(); ++i) transform_->children_[i]->gameObject()->RefreshActive();
}

void GameObject::Attach(std::unique_ptr<Component> component, const ComponentOps& ops) {
  // Owner and ops are set before the runtime hears of the component, so callbacks can already use
  // gameObject() and TypeName().
  component->owner_ = this;
  component->ops_ = &ops;
  Component* raw = component.get();
  components_.push_back(std::move(component));
  ++attached_;
  if (isAsset_) return;
  if (auto* b = raw->AsBehaviour()) {
    Runtime& rt = Runtime::Get();
    rt.Register(b);
    rt.RefreshBehaviour(b);
  }
}

Component* GameObject::AddComponentOwned(std::unique_ptr<Component> component, const ComponentOps& ops) {
  Component* raw = component.get();
  Attach(std::move(component), ops);
  return raw;
}

// Gives null when the component has no ops or its type cannot be copied; nothing is attached in
// that case.
Component* GameObject::AddComponentCopy(const Component& original) {
  if (!original.ops_ || !original.ops_->clone) return nullptr;
  std::unique_ptr<Component> copy = original.ops_->clone(original);
  if (!copy) return nullptr;
  return AddComponentOwned(std::move(copy), *original.ops_);
}

void GameObject::CollectSubtree(std::vector<GameObject*>& out, bool includeInactive) {
  // An inactive object cuts off its whole subtree, which loses nothing because its descendants are
  // inactive too.
  if (!includeInactive && !activeInHierarchy_) return;
  out.push_back(this);
  for (Transform* child : transform_->children_) child->gameObject()->CollectSubtree(out, includeInactive);
}

std::vector<GameObject*> GameObject::AllObjects(bool includeInactive) {
  Runtime& rt = Runtime::Get();
  std::vector<GameObject*> out;
  // The active scene is listed first, so its objects win over persistent ones of the same name in
  // Find and FindWithTag.
  for (Scene* scene : {&rt.activeScene(), &rt.persistentScene()})
    for (Transform* root : scene->roots_) root->gameObject()->CollectSubtree(out, includeInactive);
  return out;
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
  std::string_view path = nameOrPath;
  const bool fromRoot = !path.empty() && path.front() == '/';
  if (fromRoot) path.remove_prefix(1);
  // "/Menu" has no slash left after the prefix is removed, yet it takes the path route, where the
  // root check is made.
  if (!fromRoot && path.find('/') == std::string_view::npos) {
    for (GameObject* go : AllObjects(false))
      if (go->name() == path) return go;
    return nullptr;
  }
  // A path is matched from its last name upwards, so it may start anywhere
  // below a root (screens sit under their canvas); a leading '/' pins its
  // first name to a root. Every object of a name is tried, not only the
  // first sibling, and an active object's parents are active too.
  const auto matches = [&](GameObject& candidate) {
    // For "Canvas/Menu" the candidate must be named "Menu" and its parent "Canvas"; with a leading
    // '/' that parent must also be a root. If the ancestors run out before the names do, at is
    // null and the match fails.
    std::string_view rest = path;
    const Transform* at = candidate.transform();
    while (true) {
      const auto slash = rest.rfind('/');
      const std::string_view last = slash == std::string_view::npos ? rest : rest.substr(slash + 1);
      if (!at || at->gameObject()->name() != last) return false;
      if (slash == std::string_view::npos) return !fromRoot || at->parent() == nullptr;
      rest = rest.substr(0, slash);
      at = at->parent();
    }
  };
  for (GameObject* go : AllObjects(false))
    if (matches(*go)) return go;
  return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  for (GameObject* go : AllObjects(false))
    if (go->CompareTag(tag)) return go;
  return nullptr;
}

}  // namespace engine
