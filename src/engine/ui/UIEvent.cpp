/*
 * Finds the handler for a wired call by walking from the event's object up through its parents,
 * matching component type name and method.
 */
#include "engine/ui/UIEvent.h"

#include "engine/core/Log.h"

namespace engine {

std::map<std::pair<std::string, std::string>, UIHandlers::Invoker>& UIHandlers::Table() {
  static std::map<std::pair<std::string, std::string>, Invoker> table;
  return table;
}

bool UIHandlers::Send(GameObject& from, const PersistentCall& call) {
  const auto& table = Table();
  for (Transform* t = from.transform(); t; t = t->parent()) {
    GameObject* go = t->gameObject();
    for (std::size_t i = 0; i < go->components().size(); ++i) {
      Component* c = go->components()[i].get();
      auto it = table.find({std::string(c->TypeName()), call.method});
      if (it == table.end()) continue;
      // The search ends here, so nothing reads the object or its components again after a handler
      // that may have destroyed them.
      it->second(*c, call);
      return true;
    }
  }
  Log::Warningf("[UI] no handler '{}' on '{}' or above it", call.method, from.name());
  return false;
}

}  // namespace engine
