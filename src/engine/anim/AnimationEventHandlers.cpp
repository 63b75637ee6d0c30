#include "engine/anim/AnimationEventHandlers.h"

#include "engine/core/Log.h"

#include <exception>

namespace engine {

std::map<std::pair<std::string, std::string>, AnimationEventHandlers::Invoker>& AnimationEventHandlers::Table() {
  static std::map<std::pair<std::string, std::string>, Invoker> table;
  return table;
}

int AnimationEventHandlers::Send(GameObject& target, const AnimationEvent& event) {
  const auto& table = Table();
  const Ref<GameObject> alive(&target);
  const std::string objectName = target.name();
  int called = 0;
  // By index: a handler may add components; one added now is called too.
  for (std::size_t i = 0; alive && i < target.components().size(); ++i) {
    Component* c = target.components()[i].get();
    if (c->IsDestroying()) continue;
    auto it = table.find({std::string(c->TypeName()), event.functionName});
    if (it == table.end()) continue;
    ++called;
    const std::string type(c->TypeName());
    // One failing handler must not keep the event from the others.
    try {
      it->second(*c, event);
    } catch (const std::exception& e) {
      Log::Errorf("[Animator] {} on '{}' threw in clip event {}: {}", type, objectName, event.functionName, e.what());
    } catch (...) {
      Log::Errorf("[Animator] {} on '{}' threw in clip event {}: unknown exception", type, objectName,
                  event.functionName);
    }
  }
  return called;
}

}  // namespace engine
