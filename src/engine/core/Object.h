#pragma once

#include <cassert>
#include <cstdint>
#include <memory>
#include <type_traits>

namespace engine {

class Object;

namespace detail {
// Shared between an object and every handle to it; the object clears it when
// it is freed, so handles never dangle.
struct Anchor {
  Object* object = nullptr;
};
}  // namespace detail

// Base of everything the engine owns and hands out handles to (game objects and
// components). Each object has a process-unique instance id. Copying an object
// (as instantiate does) gives the copy a new identity.
class Object {
 public:
  Object();
  Object(const Object&);
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  std::uint64_t GetInstanceID() const { return id_; }

  // True from Destroy until the object is freed at the end of the frame.
  bool IsDestroying() const { return destroying_; }

  const std::shared_ptr<detail::Anchor>& anchor() const { return anchor_; }

 protected:
  friend class Runtime;

 private:
  std::uint64_t id_;
  std::shared_ptr<detail::Anchor> anchor_;
  bool destroying_ = false;
  bool tornDown_ = false;  // OnDisable/OnDestroy have run; freed at the next sweep
};

// A stored reference to an engine object. It reads as null once the object has
// been freed (destroy takes effect at the end of the frame), so code that keeps
// a reference across frames checks it instead of trusting a raw pointer.
template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : anchor_(object ? object->anchor() : nullptr) {}
  template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(other.get()) {}

  T* get() const {
    if (!anchor_ || !anchor_->object) return nullptr;
    return static_cast<T*>(anchor_->object);
  }
  T* operator->() const {
    T* p = get();
    assert(p && "dereferencing a null or destroyed engine::Ref");
    return p;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return get() != nullptr; }
  void reset() { anchor_.reset(); }

  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

 private:
  std::shared_ptr<detail::Anchor> anchor_;
};

template <typename T>
struct IsRef : std::false_type {};
template <typename T>
struct IsRef<Ref<T>> : std::true_type {
  using Target = T;
};

}  // namespace engine
