#pragma once

#include "engine/core/Described.h"
#include "engine/core/Object.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class Collider;
class Behaviour;
class Component;
class GameObject;
struct Collision;
class Transform;
class Task;
struct TaskState;

// While instantiating, maps each object of the template tree to its copy, so
// references inside the copied tree point at the copy.
class CloneMap {
 public:
  void Add(const Object* from, Object* to) { map_[from] = to; }
  Object* Find(const Object* from) const {
    auto it = map_.find(from);
    return it == map_.end() ? nullptr : it->second;
  }
  template <typename T>
  void Remap(Ref<T>& ref) const {
    if (Object* to = Find(ref.get())) ref = Ref<T>(static_cast<T*>(to));
  }

 private:
  std::unordered_map<const Object*, Object*> map_;
};

// What the engine needs to know of a component type without knowing the type:
// filled once per type by the template that adds it.
struct ComponentOps {
  std::string_view typeName;
  std::unique_ptr<Component> (*clone)(const Component&);  // null when the type cannot be copied
  void (*remap)(Component&, const CloneMap&);
};

template <typename T>
const ComponentOps& OpsFor();

// A part of a game object. Owned by its game object; freed with it or at the end
// of the frame in which it was destroyed.
class Component : public Object {
 public:
  Component() = default;
  Component(const Component& other) : Object(other) {}
  ~Component() override = default;

  GameObject* gameObject() const { return owner_; }
  Transform* transform() const;
  const std::string& name() const;
  // The registered type name, or the C++ name of the type.
  std::string_view TypeName() const;

  template <typename T>
  T* GetComponent() const;
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <typename T>
  T* GetComponentInParent() const;

  // The component as a behaviour, or null: what a cast answers, without the
  // walk of the class tree that a failing cast makes. Contact calls and
  // activation ask it of every component of an object.
  Behaviour* AsBehaviour();

 private:
  friend class GameObject;
  friend class Runtime;
  friend class Behaviour;
  template <typename T>
  friend const ComponentOps& OpsFor();

  GameObject* owner_ = nullptr;
  const ComponentOps* ops_ = nullptr;
  bool behaviour_ = false;  // set while a Behaviour is constructed and not yet destroyed
};

// A component that takes part in the frame. The lifecycle calls come in the
// engine's usual order: Awake and OnEnable when the component (or its object)
// first becomes active, Start before its first update, then FixedUpdate, Update
// and LateUpdate each frame while active and enabled, OnDisable when it stops
// being active, OnDestroy when it is freed. Its tasks stop when it is disabled
// or destroyed.
class Behaviour : public Component {
 public:
  Behaviour() { behaviour_ = true; }
  Behaviour(const Behaviour& other) : Component(other), enabled_(other.enabled_) { behaviour_ = true; }
  ~Behaviour() override;

  bool enabled() const { return enabled_; }
  void set_enabled(bool value);
  bool isActiveAndEnabled() const;

  // Runs the task to its first wait at once, then from the frame loop. The
  // task dies with this behaviour.
  std::weak_ptr<TaskState> StartCoroutine(Task task);
  void StopCoroutine(const std::weak_ptr<TaskState>& task);
  void StopAllCoroutines();
  std::size_t RunningTaskCount() const { return tasks_.size(); }

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // These three defaults note that the behaviour's type leaves the call
  // alone, so the frame loop stops making it; an override must not call them.
  virtual void FixedUpdate() { idle_ |= kIdleFixedUpdate; }
  virtual void Update() { idle_ |= kIdleUpdate; }
  virtual void LateUpdate() { idle_ |= kIdleLateUpdate; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*hasFocus*/) {}
  virtual void OnApplicationQuit() {}

  // After a physics step, to every behaviour of an active object whose
  // collider is in the pair, disabled behaviours included (so one can enable
  // itself on contact). Enter on an overlap's first step, Stay on each of its
  // steps (the first included), Exit once it ends or the other side stops
  // taking part. Solid pairs only report that they began to touch.
  // These defaults note that the behaviour's type leaves the call alone, so
  // the physics world stops making it; an override must not call them.
  virtual void OnTriggerEnter(Collider* /*other*/) { unheard_ |= kUnheardTriggerEnter; }
  virtual void OnTriggerStay(Collider* /*other*/) { unheard_ |= kUnheardTriggerStay; }
  virtual void OnTriggerExit(Collider* /*other*/) { unheard_ |= kUnheardTriggerExit; }
  virtual void OnCollisionEnter(const Collision& /*collision*/) { unheard_ |= kUnheardCollisionEnter; }

 private:
  friend class Runtime;
  friend class GameObject;
  friend class TaskScheduler;
  friend class PhysicsWorld;

  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not
  bool inRuntime_ = false;
  // The contact calls above that reached their defaults, one bit each.
  static constexpr std::uint8_t kUnheardTriggerEnter = 1, kUnheardTriggerStay = 2, kUnheardTriggerExit = 4,
                                kUnheardCollisionEnter = 8;
  std::uint8_t unheard_ = 0;
  // The frame calls above that reached their defaults, one bit each.
  static constexpr std::uint8_t kIdleFixedUpdate = 1, kIdleUpdate = 2, kIdleLateUpdate = 4;
  std::uint8_t idle_ = 0;
  std::vector<std::shared_ptr<TaskState>> tasks_;
};

inline Behaviour* Component::AsBehaviour() { return behaviour_ ? static_cast<Behaviour*>(this) : nullptr; }

namespace detail {

std::string DemangledName(const std::type_info& type);

template <typename T>
void RemapField(T& field, const CloneMap& map) {
  if constexpr (IsRef<T>::value) {
    map.Remap(field);
  } else if constexpr (requires { typename T::value_type; field.begin(); } && !std::is_same_v<T, std::string>) {
    if constexpr (IsRef<typename T::value_type>::value)
      for (auto& element : field) map.Remap(element);
  }
}

}  // namespace detail

template <typename T>
const ComponentOps& OpsFor() {
  static const std::string name = [] {
    if constexpr (requires { T::kTypeName; })
      return std::string(T::kTypeName);
    else
      return detail::DemangledName(typeid(T));
  }();
  static const ComponentOps ops{
      name,
      [](const Component& c) -> std::unique_ptr<Component> {
        if constexpr (std::is_copy_constructible_v<T>) {
          return std::make_unique<T>(static_cast<const T&>(c));
        } else {
          (void)c;
          return nullptr;
        }
      },
      [](Component& c, const CloneMap& map) {
        ForEachField(static_cast<T&>(c), [&](std::string_view, auto& field) { detail::RemapField(field, map); });
      },
  };
  return ops;
}

}  // namespace engine
