#pragma once

#include "engine/anim/AnimationClip.h"
#include "engine/core/GameObject.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

// The operations components offer to clip events, by component type name and
// function name. Clip data names functions, so only what a type registered
// here can ever be called. Each area registers its types' handlers at
// start-up, beside their component types. Main thread only.
class AnimationEventHandlers {
 public:
  using Invoker = std::function<void(Component&, const AnimationEvent&)>;

  template <typename T>
  static void Register(std::string_view function, void (T::*handler)()) {
    Add<T>(function, [handler](Component& c, const AnimationEvent&) { (static_cast<T&>(c).*handler)(); });
  }
  template <typename T>
  static void Register(std::string_view function, void (T::*handler)(float)) {
    Add<T>(function,
           [handler](Component& c, const AnimationEvent& e) { (static_cast<T&>(c).*handler)(e.floatParameter); });
  }
  template <typename T>
  static void Register(std::string_view function, void (T::*handler)(int)) {
    Add<T>(function,
           [handler](Component& c, const AnimationEvent& e) { (static_cast<T&>(c).*handler)(e.intParameter); });
  }
  template <typename T>
  static void Register(std::string_view function, void (T::*handler)(std::string_view)) {
    Add<T>(function,
           [handler](Component& c, const AnimationEvent& e) { (static_cast<T&>(c).*handler)(e.stringParameter); });
  }
  // The whole event: for handlers of an object argument, which check its kind.
  template <typename T>
  static void Register(std::string_view function, void (T::*handler)(const AnimationEvent&)) {
    Add<T>(function, [handler](Component& c, const AnimationEvent& e) { (static_cast<T&>(c).*handler)(e); });
  }

  // Calls the handler of the event's function on every component of the
  // object that registered one (enabled or not), in component order; the
  // number called.
  static int Send(GameObject& target, const AnimationEvent& event);

 private:
  template <typename T>
  static void Add(std::string_view function, Invoker invoker) {
    Table()[{std::string(OpsFor<T>().typeName), std::string(function)}] = std::move(invoker);
  }
  static std::map<std::pair<std::string, std::string>, Invoker>& Table();
};

}  // namespace engine
