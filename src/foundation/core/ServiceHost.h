#pragma once

#include "engine/core/GameObject.h"
#include "engine/runtime/Task.h"

#include <functional>

// The scene object that carries the process-long services (resource loader,
// bundle loader, table registry) and runs the tasks that must outlive the
// screen that asked for them.
//
// The application object installs its own scene object here when it is
// created, so the services sit on it. Until something is installed (tests,
// tools) a kept object named "ServiceHost" is made on first use in the
// current runtime.
//
// Main thread only.
class ServiceHost {
 public:
  using Provider = std::function<engine::GameObject*()>;

  // An empty provider puts back the default.
  static void Install(Provider provider);
  static engine::GameObject* Get();

  // The component of type T on the host, added on first use.
  template <class T>
  static T* GetOrAdd() {
    engine::GameObject* host = Get();
    if (T* found = host->GetComponent<T>()) return found;
    return host->AddComponent<T>();
  }

  // Runs the task on the host object; it stops only when the host goes.
  static void StartTask(engine::Task task);
};
