/*
 * Routes text messages to component handlers in two stages: Send posts the strings to the runtime,
 * and the posted call runs Deliver, which finds the object and looks up each component's handler.
 * The object is resolved at delivery, so it need not exist when Send is called.
 */
#include "engine/platform/SceneMessages.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"

namespace engine {

std::map<std::pair<std::string, std::string>, SceneMessages::Invoker, std::less<>>& SceneMessages::Table() {
  static std::map<std::pair<std::string, std::string>, Invoker, std::less<>> table;
  return table;
}

void SceneMessages::Send(std::string objectName, std::string method, std::string payload) {
  Runtime* runtime = Runtime::Current();
  if (!runtime) {
    Log::Warningf("[SceneMessages] {}.{} dropped: no runtime", objectName, method);
    return;
  }
  // The strings are moved into the closure because it runs after Send has returned.
  runtime->Post([objectName = std::move(objectName), method = std::move(method), payload = std::move(payload)] {
    Deliver(objectName, method, payload);
  });
}

int SceneMessages::Deliver(std::string_view objectName, std::string_view method, std::string_view payload) {
  GameObject* target = GameObject::Find(objectName);
  if (!target) {
    Log::Warningf("[SceneMessages] {}.{}: no object {}", objectName, method, objectName);
    return 0;
  }
  int called = 0;
  // Handlers may add or remove components; the list is taken first.
  std::vector<Ref<Component>> components;
  for (const auto& component : target->components()) components.emplace_back(component.get());
  for (const Ref<Component>& component : components) {
    if (!component) continue;
    // Both type name and method must match exactly. Two components of one registered type each get
    // the payload, giving a count of 2.
    auto it = Table().find(std::pair<std::string, std::string>(std::string(component->TypeName()), std::string(method)));
    if (it == Table().end()) continue;
    it->second(*component, payload);
    ++called;
  }
  if (called == 0) Log::Warningf("[SceneMessages] {}.{}: no handler of that name", objectName, method);
  return called;
}

}  // namespace engine
