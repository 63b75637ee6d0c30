#pragma once

#include "foundation/core/CoroutineTask.h"
#include "foundation/core/ICoroutineNext.h"

#include <exception>
#include <functional>
#include <memory>
#include <vector>

// Ends once a number of seconds of real time have passed since it was made.
// Real time since start, not the device's wall clock: pauses, slow motion and
// the frame rate leave the wait as long as it was asked, and a player who sets
// the phone's clock back cannot freeze the battle AI until the old time comes
// round again. Made without arguments it ends at once, so the task steps again
// at the next tick.
class WaitForTime : public ICoroutineNext {
 public:
  WaitForTime();
  explicit WaitForTime(float inSeconds);

  bool CanNext() override;

  // Real time since start, in seconds, at which the wait ends.
  double WaitTime;
};

class CoroutineManager;

// Ends when the scheduler no longer holds the task, however it left: it
// finished, failed or was stopped. Made by CoroutineManager::StartCoroutine
// and asked only while that scheduler lives. It does not keep the awaited
// task's frame alive.
class WaitForCoroutine : public ICoroutineNext {
 public:
  WaitForCoroutine(::CoroutineManager& inManager, const CoroutineTask& inTask);

  bool CanNext() override;

  ::CoroutineManager* CoroutineManager;
  CoroutineTask::Weak WaitCoroutine;
};

// A scheduler of frame-stepped tasks that the game steps itself, apart from
// the engine's tasks: each battle AI runner owns one and ticks it once per
// frame while the battle goes on, so its character's AI stands still when
// the ticking stops. Every task of the scheduler can be dropped at once when
// the character's action changes.
//
// One tick (Update) steps each running task at most once, in the order the
// tasks joined, skipping tasks whose wait has not ended. Tasks started during
// a tick, or between ticks, join the running tasks at the end of the next
// tick: a task started during a tick takes its first step at the next one,
// a task started between ticks one tick later. A parent waiting on a child
// steps in the tick the child ends when its turn comes after the child's,
// else in the next. An exception from a step ends that task only; the error
// goes to ErrorCallback and the tick goes on.
//
// The scheduler owns its tasks: a task it drops takes no further step, and
// its frame is freed at the end of the tick (at once between ticks) unless
// someone else keeps a copy of the task. Tasks may start and stop tasks of
// the same scheduler while they step; a stepping task's frame is never freed
// under it.
//
// Main thread only. Not reentrant: Update is never called from a task's step.
class CoroutineManager {
 public:
  CoroutineManager() = default;
  CoroutineManager(const CoroutineManager&) = delete;
  CoroutineManager& operator=(const CoroutineManager&) = delete;

  // Queues the task (a task queued already keeps one entry) with its current
  // value as its wait; it takes no step here. A parent yields the returned
  // wait to wait for the task's end.
  std::shared_ptr<ICoroutineNext> StartCoroutine(CoroutineTask inEnumerator);
  // Drops every task, queued ones included; called from a step it drops the
  // stepping task too, and the tasks it starts afterwards still join.
  void StopAllCoroutine();
  // Whether the task is running or queued.
  bool IsContain(const CoroutineTask& inIEnumerator) const;
  void Update();

  // Receives the error of a task whose step threw; the task has been dropped
  // by then. May be left unset: failed tasks are then dropped silently.
  std::function<void(std::exception_ptr)> ErrorCallback;

 private:
  struct Entry {
    CoroutineTask task;
    std::shared_ptr<ICoroutineNext> wait;
  };
  // A runner holds a handful of tasks; a vector searched in order keeps the
  // joining order and beats a hashed map at that size.
  using TaskMap = std::vector<Entry>;

  static Entry* Find(TaskMap& map, const CoroutineTask& task);
  static void Set(TaskMap& map, CoroutineTask task, std::shared_ptr<ICoroutineNext> wait);
  static void Erase(TaskMap& map, const CoroutineTask& task);

  TaskMap CoroutineTaskMap;
  TaskMap NewCoroutineTaskMap;
  // The running tasks as the tick began; it also keeps the frames of tasks
  // dropped during the tick alive until the tick is over.
  std::vector<CoroutineTask> TempNowList;
  bool m_Ticking = false;
};
