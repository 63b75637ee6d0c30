#include "foundation/core/CoroutineManager.h"

#include "engine/runtime/Time.h"

#include <algorithm>
#include <cassert>
#include <utility>

WaitForTime::WaitForTime() : WaitTime(engine::Time::realtimeAsDouble()) {}

WaitForTime::WaitForTime(float inSeconds) : WaitTime(engine::Time::realtimeAsDouble() + inSeconds) {}

bool WaitForTime::CanNext() { return WaitTime <= engine::Time::realtimeAsDouble(); }

WaitForCoroutine::WaitForCoroutine(::CoroutineManager& inManager, const CoroutineTask& inTask)
    : CoroutineManager(&inManager), WaitCoroutine(inTask) {}

bool WaitForCoroutine::CanNext() {
  // A task whose every copy is gone is held by no scheduler.
  CoroutineTask task = WaitCoroutine.Lock();
  return !task.valid() || !CoroutineManager->IsContain(task);
}

CoroutineManager::Entry* CoroutineManager::Find(TaskMap& map, const CoroutineTask& task) {
  auto it = std::find_if(map.begin(), map.end(), [&](const Entry& e) { return e.task == task; });
  return it == map.end() ? nullptr : &*it;
}

void CoroutineManager::Set(TaskMap& map, CoroutineTask task, std::shared_ptr<ICoroutineNext> wait) {
  if (Entry* entry = Find(map, task)) {
    entry->wait = std::move(wait);
    return;
  }
  map.push_back(Entry{std::move(task), std::move(wait)});
}

void CoroutineManager::Erase(TaskMap& map, const CoroutineTask& task) {
  std::erase_if(map, [&](const Entry& e) { return e.task == task; });
}

std::shared_ptr<ICoroutineNext> CoroutineManager::StartCoroutine(CoroutineTask inEnumerator) {
  auto wait = std::make_shared<WaitForCoroutine>(*this, inEnumerator);
  std::shared_ptr<ICoroutineNext> current = inEnumerator.Current();
  // Moved, not copied: in `co_yield tasks->StartCoroutine(CoWalk())` the
  // argument lives until the parent's next step, and a copy left in it would
  // keep the child's frame that long after the child has ended.
  Set(NewCoroutineTaskMap, std::move(inEnumerator), std::move(current));
  return wait;
}

void CoroutineManager::StopAllCoroutine() {
  // The frames die with these locals, after both maps are empty: a frame's
  // locals may start tasks as they go.
  TaskMap running = std::exchange(CoroutineTaskMap, {});
  TaskMap queued = std::exchange(NewCoroutineTaskMap, {});
}

bool CoroutineManager::IsContain(const CoroutineTask& inIEnumerator) const {
  auto held = [&](const TaskMap& map) {
    return std::any_of(map.begin(), map.end(), [&](const Entry& e) { return e.task == inIEnumerator; });
  };
  return held(CoroutineTaskMap) || held(NewCoroutineTaskMap);
}

void CoroutineManager::Update() {
  assert(!m_Ticking && "CoroutineManager::Update called from one of its own tasks");
  if (CoroutineTaskMap.empty() && NewCoroutineTaskMap.empty()) return;
  m_Ticking = true;
  struct TickEnd {
    bool& ticking;
    ~TickEnd() { ticking = false; }
  } tickEnd{m_Ticking};

  TempNowList.clear();
  for (const Entry& e : CoroutineTaskMap) TempNowList.push_back(e.task);

  for (CoroutineTask& task : TempNowList) {
    Entry* entry = Find(CoroutineTaskMap, task);
    if (!entry) continue;  // stopped earlier in this tick
    // A copy: a check that stops tasks would free the wait under itself.
    std::shared_ptr<ICoroutineNext> wait = entry->wait;
    if (wait && !wait->CanNext()) continue;

    switch (task.MoveNext()) {
      case CoroutineTask::Step::Failed:
        // Dropped before the report: a handler that looks (or a parent's
        // wait asked from it) already finds the task gone.
        Erase(CoroutineTaskMap, task);
        if (ErrorCallback) ErrorCallback(task.Error());
        break;
      case CoroutineTask::Step::Finished:
        Erase(CoroutineTaskMap, task);
        break;
      case CoroutineTask::Step::Yielded:
        // The step may have stopped every task, itself included.
        if (Entry* still = Find(CoroutineTaskMap, task)) still->wait = task.Current();
        break;
    }
  }

  // Frees the frames of the tasks dropped during the tick.
  TempNowList.clear();

  for (Entry& e : NewCoroutineTaskMap) Set(CoroutineTaskMap, std::move(e.task), std::move(e.wait));
  NewCoroutineTaskMap.clear();
}
