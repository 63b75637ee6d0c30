#pragma once

#include "engine/core/Component.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

class GameObject;

// Messages from the platform's native side to a scene object: the object's
// name, a method name and one text. A message reaches only the handlers
// that component types registered under that method name, on the object's
// components; any other name reaches nothing and is logged, so a message
// can never call what a component did not offer.
//
// Handlers are registered at start-up, on the main thread. Send may be
// called on any thread while the runtime lives; delivery is always on the
// main thread, in the next frame's posted-call phase.
class SceneMessages {
 public:
  using Invoker = std::function<void(Component&, std::string_view payload)>;

  template <typename T>
  static void Register(std::string_view method, void (T::*handler)(std::string_view)) {
    Table()[{std::string(OpsFor<T>().typeName), std::string(method)}] =
        [handler](Component& c, std::string_view payload) { (static_cast<T&>(c).*handler)(payload); };
  }

  // Queues the message for the main thread. Dropped (logged) when no runtime
  // exists.
  static void Send(std::string objectName, std::string method, std::string payload);
  // Delivers at once, on the main thread: the number of handlers called. A
  // missing object or a method nobody registered is logged and calls none.
  static int Deliver(std::string_view objectName, std::string_view method, std::string_view payload);

  static void ClearRegistrations() { Table().clear(); }

 private:
  static std::map<std::pair<std::string, std::string>, Invoker, std::less<>>& Table();
};

}  // namespace engine
