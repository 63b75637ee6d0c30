/*
 * Implements what components share: access to their owner, type names, enabling, and tasks bound
 * to a behaviour. Changes to the enabled flag and requests to start or stop tasks go on to the
 * Runtime, while tasks_ holds the task states that end with the behaviour.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"

#include <cxxabi.h>

#include <cstdlib>

namespace engine {

namespace detail {
std::string DemangledName(const std::type_info& type) {
  int status = 0;
  char* raw = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && raw ? raw : type.name();
  // The demangler allocates its result with malloc, so it is released with free once copied; free
  // accepts the null of a failed call.
  std::free(raw);
  return name;
}
}  // namespace detail

Transform* Component::transform() const { return owner_ ? owner_->transform() : nullptr; }

const std::string& Component::name() const {
  static const std::string kNone;
  return owner_ ? owner_->name() : kNone;
}

std::string_view Component::TypeName() const { return ops_ ? ops_->typeName : std::string_view("Component"); }

Behaviour::~Behaviour() {
  // From here on AsBehaviour answers null, so nobody casts to a behaviour that is already partly
  // destroyed.
  behaviour_ = false;
  // Normally the runtime stopped them at teardown; this covers objects freed
  // with their runtime.
  for (auto& state : tasks_) {
    state->DestroyFrames();
    state->finished = true;
    state->owner = nullptr;
  }
}

void Behaviour::set_enabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  if (inRuntime_) Runtime::Get().RefreshBehaviour(this);
}

bool Behaviour::isActiveAndEnabled() const {
  return inRuntime_ && enabled_ && gameObject() && gameObject()->activeInHierarchy();
}

std::weak_ptr<TaskState> Behaviour::StartCoroutine(Task task) {
  if (!isActiveAndEnabled() || IsDestroying()) {
    Log::Warningf("[Task] {} on '{}' cannot start a task while inactive", TypeName(), name());
    return {};
  }
  return Runtime::Get().tasks().Start(std::move(task), this);
}

void Behaviour::StopCoroutine(const std::weak_ptr<TaskState>& task) {
  // An expired handle, or a task that belongs to another behaviour, is ignored.
  if (auto state = task.lock(); state && state->owner == this) Runtime::Get().tasks().Stop(*state);
}

void Behaviour::StopAllCoroutines() {
  if (tasks_.empty()) return;
  // Iterates over a copy, because stopping a task may change tasks_; the copy also keeps each
  // state alive during its Stop.
  auto tasks = tasks_;
  for (auto& state : tasks) Runtime::Get().tasks().Stop(*state);
}

}  // namespace engine
