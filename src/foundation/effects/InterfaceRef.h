#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <cstddef>
#include <type_traits>

// A stored reference to a component seen through one of the interfaces it
// implements (a battle character or missile as the effects see it). Like
// engine::Ref it reads null once the component is freed. An implementer that
// is not a component reads null from the start: the interfaces held this way
// are meant for components only.
template <class I>
class InterfaceRef {
  static_assert(std::is_polymorphic_v<I>, "an interface reached through a component is polymorphic");

 public:
  InterfaceRef() = default;
  InterfaceRef(std::nullptr_t) {}
  InterfaceRef(I* target) : component_(dynamic_cast<engine::Component*>(target)) {}

  I* get() const { return dynamic_cast<I*>(component_.get()); }
  I* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  void reset() { component_.reset(); }
  // The component behind the interface, null once it is gone.
  engine::Component* component() const { return component_.get(); }

  friend bool operator==(const InterfaceRef& a, const InterfaceRef& b) { return a.get() == b.get(); }
  friend bool operator==(const InterfaceRef& a, const I* b) { return a.get() == b; }

 private:
  engine::Ref<engine::Component> component_;
};
