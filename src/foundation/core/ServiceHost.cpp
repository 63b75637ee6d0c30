/*
 * Chooses the object that carries the services. Get asks the installed provider on each call and
 * falls back to a kept default object when there is none or it returns null. StartTask runs its
 * task on a component of whichever object Get returns then.
 */
#include "foundation/core/ServiceHost.h"

#include "engine/runtime/Runtime.h"

namespace {

// Owner of the tasks started through ServiceHost::StartTask.
class ServiceHostTasks final : public engine::Behaviour {};

ServiceHost::Provider& InstalledProvider() {
  static ServiceHost::Provider provider;
  return provider;
}

engine::GameObject* DefaultHost() {
  static engine::Ref<engine::GameObject> host;
  if (!host) {
    engine::GameObject* go = engine::GameObject::Create("ServiceHost");
    engine::DontDestroyOnLoad(go);
    host = go;
  }
  return host.get();
}

}  // namespace

void ServiceHost::Install(Provider provider) { InstalledProvider() = std::move(provider); }

engine::GameObject* ServiceHost::Get() {
  if (InstalledProvider())
    if (engine::GameObject* go = InstalledProvider()()) return go;
  return DefaultHost();
}

void ServiceHost::StartTask(engine::Task task) { GetOrAdd<ServiceHostTasks>()->StartCoroutine(std::move(task)); }
