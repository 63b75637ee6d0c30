#pragma once

// Frame-stepped tasks. A task is a coroutine returning engine::Task that
// co_yields what it waits for:
//
//   engine::Task CoInit() {
//     co_yield engine::NextFrame{};
//     co_yield engine::WaitForSeconds{0.5f};       // game time
//     co_yield engine::WaitUntil{[this] { return ready_; }};
//     co_yield CoLoadTables();                     // runs the child to its end
//   }
//
// Tasks are lazy: nothing runs until a behaviour (or the runtime) starts one.
// Starting runs the task to its first wait at once; from then on the runtime
// resumes it in the frame phase its wait belongs to. A task has one owner and
// dies with it: stopping a task destroys its coroutine frames, locals included.
// An exception thrown by a task is logged and ends that task; a child's
// exception surfaces in its parent at the co_yield that ran it.

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class Behaviour;

struct NextFrame {};
struct WaitForEndOfFrame {};
struct WaitForFixedUpdate {};
// Game time: lasts longer under slow motion and never ends while paused.
struct WaitForSeconds {
  float seconds;
};
// Real time since start: the time scale does not touch it.
struct WaitForSecondsRealtime {
  float seconds;
};
// GCC 12 destroys a lambda written inside a co_yield expression (also as an
// argument of the child task being yielded) twice. That is
// harmless for closures that own nothing ([this], [&], plain pointers) and a
// use-after-free for closures that own something (a shared_ptr, a string, a
// std::function). Name such a closure, or the wait, before the co_yield:
//
//   engine::WaitUntil loaded{[state] { return state->done; }};
//   co_yield std::move(loaded);
//
// The waits have constructors (they are not aggregates) because GCC 12 also
// destroys a braced aggregate temporary twice in a co_yield.
struct WaitUntil {
  template <typename F>
    requires std::is_invocable_r_v<bool, F&>
  WaitUntil(F&& f) : condition(std::forward<F>(f)) {}
  std::function<bool()> condition;
};
struct WaitWhile {
  template <typename F>
    requires std::is_invocable_r_v<bool, F&>
  WaitWhile(F&& f) : condition(std::forward<F>(f)) {}
  std::function<bool()> condition;
};

// Something that finishes later (a scene load, an asset load). A task can wait
// for one; callers can also poll it or ask for a callback.
class AsyncOperation {
 public:
  virtual ~AsyncOperation() = default;
  bool isDone() const { return done_; }
  float progress() const { return progress_; }
  // Called once, on the main thread, when the operation completes; at once if it
  // already has.
  void OnCompleted(std::function<void()> callback);

  void SetProgress(float progress) { progress_ = progress; }
  void Complete();

 private:
  bool done_ = false;
  float progress_ = 0;
  std::vector<std::function<void()>> callbacks_;
};

enum class WaitKind { None, NextFrame, EndOfFrame, FixedUpdate, GameTime, RealTime, Until, While, Async, Child };

class Task {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct Wait {
    WaitKind kind = WaitKind::None;
    int frame = 0;        // frame count when the wait began
    double until = 0;     // for the timed waits
    std::function<bool()> condition;
    std::shared_ptr<AsyncOperation> operation;
  };

  struct ChildAwaiter {
    promise_type* parent;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const noexcept {}
    void await_resume() const;
  };

  struct promise_type {
    Wait wait;
    std::exception_ptr exception;
    std::exception_ptr childException;
    Handle child;  // a yielded child until the scheduler takes it

    Task get_return_object() { return Task(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { exception = std::current_exception(); }

    std::suspend_always yield_value(std::nullptr_t) { return Set(WaitKind::NextFrame); }
    std::suspend_always yield_value(NextFrame) { return Set(WaitKind::NextFrame); }
    std::suspend_always yield_value(WaitForEndOfFrame) { return Set(WaitKind::EndOfFrame); }
    std::suspend_always yield_value(WaitForFixedUpdate) { return Set(WaitKind::FixedUpdate); }
    std::suspend_always yield_value(const WaitForSeconds& w);
    std::suspend_always yield_value(const WaitForSecondsRealtime& w);
    std::suspend_always yield_value(WaitUntil&& w);
    std::suspend_always yield_value(const WaitUntil& w);
    std::suspend_always yield_value(WaitWhile&& w);
    std::suspend_always yield_value(const WaitWhile& w);
    std::suspend_always yield_value(const std::shared_ptr<AsyncOperation>& operation);
    ChildAwaiter yield_value(Task&& child);

   private:
    std::suspend_always Set(WaitKind kind);
  };

  Task() = default;
  Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Task& operator=(Task&& other) noexcept;
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task();

  bool valid() const { return static_cast<bool>(handle_); }
  Handle handle() const { return handle_; }
  Handle release() { return std::exchange(handle_, {}); }

 private:
  explicit Task(Handle h) : handle_(h) {}
  Handle handle_;
};

// One started task: the root coroutine and the children it is running, innermost
// last. Owned by the scheduler; a behaviour keeps shared references to its own.
struct TaskState {
  std::vector<Task::Handle> stack;
  Behaviour* owner = nullptr;
  bool running = false;
  bool finished = false;
  bool stopRequested = false;

  TaskState() = default;
  TaskState(const TaskState&) = delete;
  TaskState& operator=(const TaskState&) = delete;
  ~TaskState();
  void DestroyFrames();
};

enum class TaskPhase { Frame, FixedUpdate, EndOfFrame };

// Resumes the started tasks. Main thread only.
class TaskScheduler {
 public:
  ~TaskScheduler();

  // Runs the task to its first wait. The returned state is finished already
  // when the task never waited.
  std::shared_ptr<TaskState> Start(Task task, Behaviour* owner);
  void Stop(TaskState& state);
  void StopAll();
  // Resumes every task whose wait belongs to the phase and is over. A task
  // resumes at most once per call; tasks started during the call wait for the
  // next.
  void Resume(TaskPhase phase);
  std::size_t Count() const { return tasks_.size(); }

 private:
  void Advance(TaskState& state);
  bool Ready(TaskState& state, TaskPhase phase);
  void Finish(TaskState& state, std::exception_ptr error);
  void Compact();

  std::vector<std::shared_ptr<TaskState>> tasks_;
  bool resuming_ = false;
};

}  // namespace engine
