/*
 * Steps coroutine tasks through the phases of a frame. A co_yield lands in a yield_value overload,
 * which records the wait in the promise; Resume tests that record in each phase and Advance runs a
 * ready task to its next wait. A TaskState holds the handles of nested coroutines and is shared by
 * the scheduler's list and its owner's. Finished states are marked first and dropped later,
 * because Resume walks the list by index and it must not shrink meanwhile.
 */
#include "engine/runtime/Task.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/runtime/Time.h"

#include <algorithm>

namespace engine {

void AsyncOperation::OnCompleted(std::function<void()> callback) {
  if (done_) {
    callback();
    return;
  }
  callbacks_.push_back(std::move(callback));
}

void AsyncOperation::Complete() {
  if (done_) return;
  done_ = true;
  progress_ = 1;
  // Moved out first, so a callback may register another without changing the vector being walked;
  // done_ is already set, so that one runs at once.
  auto callbacks = std::move(callbacks_);
  callbacks_.clear();
  for (auto& callback : callbacks) callback();
}

void Task::ChildAwaiter::await_resume() const {
  // Cleared as it is thrown: an empty child yielded later stores no result, and the old exception
  // would surface again.
  if (parent->childException) std::rethrow_exception(std::exchange(parent->childException, nullptr));
}

std::suspend_always Task::promise_type::Set(WaitKind kind) {
  // Replacing the whole record also releases the condition or operation held by the previous wait.
  wait = Wait{};
  wait.kind = kind;
  wait.frame = Time::frameCount();
  return {};
}

std::suspend_always Task::promise_type::yield_value(const WaitForSeconds& w) {
  Set(WaitKind::GameTime);
  wait.until = Time::timeAsDouble() + w.seconds;
  return {};
}

std::suspend_always Task::promise_type::yield_value(const WaitForSecondsRealtime& w) {
  Set(WaitKind::RealTime);
  wait.until = Time::realtimeAsDouble() + w.seconds;
  return {};
}

std::suspend_always Task::promise_type::yield_value(WaitUntil&& w) {
  Set(WaitKind::Until);
  wait.condition = std::move(w.condition);
  return {};
}

std::suspend_always Task::promise_type::yield_value(const WaitUntil& w) {
  Set(WaitKind::Until);
  // Copied, so a named wait can be yielded again.
  wait.condition = w.condition;
  return {};
}

std::suspend_always Task::promise_type::yield_value(WaitWhile&& w) {
  Set(WaitKind::While);
  wait.condition = std::move(w.condition);
  return {};
}

std::suspend_always Task::promise_type::yield_value(const WaitWhile& w) {
  Set(WaitKind::While);
  wait.condition = w.condition;
  return {};
}

std::suspend_always Task::promise_type::yield_value(const std::shared_ptr<AsyncOperation>& operation) {
  Set(WaitKind::Async);
  // Shared ownership keeps the operation alive while the task waits for it.
  wait.operation = operation;
  return {};
}

Task::ChildAwaiter Task::promise_type::yield_value(Task&& childTask) {
  Set(WaitKind::Child);
  // Takes the frame from the Task, whose destructor would otherwise free it. The promise owns it
  // until Advance moves it to the stack.
  child = childTask.release();
  return ChildAwaiter{this};
}

Task& Task::operator=(Task&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

Task::~Task() {
  if (handle_) handle_.destroy();
}

TaskState::~TaskState() { DestroyFrames(); }

void TaskState::DestroyFrames() {
  // Innermost first, as the frames were entered.
  while (!stack.empty()) {
    Task::Handle h = stack.back();
    stack.pop_back();
    // A child is still pending here when the task was stopped in the same step that yielded it,
    // before Advance took it.
    if (Task::Handle pending = std::exchange(h.promise().child, {})) pending.destroy();
    h.destroy();
  }
}

TaskScheduler::~TaskScheduler() { StopAll(); }

std::shared_ptr<TaskState> TaskScheduler::Start(Task task, Behaviour* owner) {
  auto state = std::make_shared<TaskState>();
  state->owner = owner;
  if (!task.valid()) {
    state->finished = true;
    return state;
  }
  // Listed before its first step, so a stop called from inside that step can find it.
  state->stack.push_back(task.release());
  tasks_.push_back(state);
  if (owner) owner->tasks_.push_back(state);
  Advance(*state);
  if (state->finished && !resuming_) {
    // Searched from the back, where new tasks are added. The base() of the next reverse iterator
    // points at the same element as it.
    auto it = std::find(tasks_.rbegin(), tasks_.rend(), state);
    if (it != tasks_.rend()) tasks_.erase(std::next(it).base());
  }
  return state;
}

void TaskScheduler::Stop(TaskState& state) {
  if (state.finished) return;
  if (state.running) {
    // Its frame is on the stack right now; Advance frees it once it yields.
    state.stopRequested = true;
    return;
  }
  state.DestroyFrames();
  Finish(state, nullptr);
}

void TaskScheduler::StopAll() {
  // A copy, since destroying frames runs the destructors of their locals, which may change tasks_.
  auto all = tasks_;
  for (auto& state : all) Stop(*state);
  if (!resuming_) Compact();
}

void TaskScheduler::Resume(TaskPhase phase) {
  resuming_ = true;
  // An index stays valid when a task started in this loop makes the vector grow; an iterator would
  // not.
  const std::size_t count = tasks_.size();
  for (std::size_t i = 0; i < count; ++i) {
    TaskState* state = tasks_[i].get();
    // A behaviour marked for destruction gets no more updates, and no more task
    // steps either; its tasks end when it is freed at the end of the frame.
    if (state->finished || (state->owner && state->owner->IsDestroying())) continue;
    bool ready = false;
    try {
      // Ready can call a condition, and one that throws ends its own task without stopping the
      // loop.
      ready = Ready(*state, phase);
    } catch (...) {
      state->DestroyFrames();
      Finish(*state, std::current_exception());
      continue;
    }
    if (ready) Advance(*state);
  }
  resuming_ = false;
  Compact();
}

bool TaskScheduler::Ready(TaskState& state, TaskPhase phase) {
  const Task::Wait& w = state.stack.back().promise().wait;
  // A task that yields NextFrame in Update of frame 1 has frame 1 stored, so the Frame phase of
  // that same frame passes it by and frame 2 resumes it.
  const bool laterFrame = Time::frameCount() > w.frame;
  switch (w.kind) {
    case WaitKind::NextFrame: return phase == TaskPhase::Frame && laterFrame;
    case WaitKind::GameTime: return phase == TaskPhase::Frame && laterFrame && Time::timeAsDouble() >= w.until;
    case WaitKind::RealTime: return phase == TaskPhase::Frame && laterFrame && Time::realtimeAsDouble() >= w.until;
    case WaitKind::Until: return phase == TaskPhase::Frame && laterFrame && (!w.condition || w.condition());
    case WaitKind::While: return phase == TaskPhase::Frame && laterFrame && !(w.condition && w.condition());
    // No later frame is needed here or in the two cases below, so a fixed wait can end several
    // times in one frame.
    case WaitKind::Async: return phase == TaskPhase::Frame && (!w.operation || w.operation->isDone());
    case WaitKind::EndOfFrame: return phase == TaskPhase::EndOfFrame;
    case WaitKind::FixedUpdate: return phase == TaskPhase::FixedUpdate;
    case WaitKind::None:
    case WaitKind::Child: return false;
  }
  return false;
}

void TaskScheduler::Advance(TaskState& state) {
  // Loops as long as something can run at once: a child just yielded, or a parent whose child just
  // ended. A real wait or the end of the root leaves the loop.
  for (;;) {
    Task::Handle h = state.stack.back();
    state.running = true;
    h.resume();
    state.running = false;
    if (state.stopRequested) {
      state.DestroyFrames();
      Finish(state, nullptr);
      return;
    }
    Task::promise_type& p = h.promise();
    if (h.done()) {
      // Copied out before destroy, as the promise lives in the frame. A null error is passed on to
      // the parent too.
      std::exception_ptr error = p.exception;
      state.stack.pop_back();
      h.destroy();
      if (state.stack.empty()) {
        Finish(state, error);
        return;
      }
      // The parent goes on at once, and sees the child's exception there.
      state.stack.back().promise().childException = error;
      continue;
    }
    if (p.wait.kind == WaitKind::Child) {
      // Taken out of the promise, so that DestroyFrames cannot free the child both as pending and
      // from the stack.
      Task::Handle child = std::exchange(p.child, {});
      if (!child) continue;  // an empty task counts as done
      state.stack.push_back(child);
      continue;
    }
    return;
  }
}

void TaskScheduler::Finish(TaskState& state, std::exception_ptr error) {
  // Set first, which turns a later Stop into a no-op.
  state.finished = true;
  Behaviour* owner = std::exchange(state.owner, nullptr);
  if (error) {
    std::string what = "unknown exception";
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& e) {
      what = e.what();
    } catch (...) {
    }
    if (owner)
      Log::Errorf("[Task] {} on '{}' ended by an exception: {}", owner->TypeName(), owner->name(), what);
    else
      Log::Errorf("[Task] a runtime task ended by an exception: {}", what);
  }
  if (owner) {
    // The scheduler's list still holds the state, so this does not free it while it is in use.
    std::erase_if(owner->tasks_, [&](const std::shared_ptr<TaskState>& s) { return s.get() == &state; });
  }
}

// Until this runs, a task ended by Stop stays in the list and in Count.
void TaskScheduler::Compact() {
  std::erase_if(tasks_, [](const std::shared_ptr<TaskState>& s) { return s->finished; });
}

}  // namespace engine
