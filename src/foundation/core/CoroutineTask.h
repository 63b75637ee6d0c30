#pragma once

#include "foundation/core/ICoroutineNext.h"

#include <concepts>
#include <coroutine>
#include <cstddef>
#include <exception>
#include <memory>
#include <type_traits>
#include <utility>

// A task of a CoroutineManager: a coroutine that hands out what it waits on.
//
//   CoroutineTask CoAttack(CoroutineManager* tasks, float windUp) {
//     co_yield WaitForTime(windUp);              // seconds of real time
//     co_yield WaitForTime();                    // the next tick
//     co_yield tasks->StartCoroutine(CoWalk());  // until the walk has ended
//     co_yield nullptr;                          // the next tick
//   }
//
// Unlike engine::Task it runs nothing by itself: it is lazy, and each
// MoveNext runs it from where it stopped to its next co_yield or its end,
// never further. What it last yielded is its current value, which the
// scheduler reads to know what the task waits on; before the first step, and
// after yielding nullptr, that is none. An exception thrown by the body ends
// the task and is kept for the scheduler to hand on; it never leaves MoveNext.
//
// Copies share one coroutine frame and compare equal; the frame, locals
// included, is freed when the last copy goes. The scheduler keys its tasks by
// that identity.
//
// GCC 12 destroys a lambda written inside a co_yield expression twice, and a
// braced aggregate temporary too. The waits here have constructors, so
// co_yield WaitForTime(0.5f) is safe; a sub-task that takes a closure that owns
// something must be made before the co_yield:
//
//   CoroutineTask walk = CoWalk([path] { ... });
//   co_yield tasks->StartCoroutine(std::move(walk));
//
// Main thread only.
class CoroutineTask {
  struct Frame;

 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  enum class Step { Yielded, Finished, Failed };

  struct promise_type {
    std::shared_ptr<ICoroutineNext> current;
    std::exception_ptr error;

    CoroutineTask get_return_object() { return CoroutineTask(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }

    std::suspend_always yield_value(std::nullptr_t) noexcept {
      current.reset();
      return {};
    }
    std::suspend_always yield_value(std::shared_ptr<ICoroutineNext> wait) noexcept {
      current = std::move(wait);
      return {};
    }
    template <typename W>
      requires std::derived_from<std::remove_cvref_t<W>, ICoroutineNext>
    std::suspend_always yield_value(W&& wait) {
      current = std::make_shared<std::remove_cvref_t<W>>(std::forward<W>(wait));
      return {};
    }
  };

  // A reference that does not keep the frame alive.
  class Weak {
   public:
    Weak() = default;
    explicit Weak(const CoroutineTask& task) : frame_(task.frame_) {}
    // The task while some copy of it lives, else an empty task.
    CoroutineTask Lock() const;

   private:
    std::weak_ptr<Frame> frame_;
  };

  // An empty task: its first step finishes it.
  CoroutineTask() = default;

  bool valid() const { return static_cast<bool>(frame_); }

  // One step. A task that has ended (or an empty one) answers Finished again
  // without running anything; one that failed answers Failed once, then
  // Finished.
  Step MoveNext();
  // What the task last yielded, none before its first step.
  std::shared_ptr<ICoroutineNext> Current() const;
  // The exception that ended the task, if one did.
  std::exception_ptr Error() const;

  friend bool operator==(const CoroutineTask& a, const CoroutineTask& b) { return a.frame_ == b.frame_; }

 private:
  struct Frame {
    Handle handle;
    explicit Frame(Handle h) : handle(h) {}
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;
    ~Frame() { handle.destroy(); }
  };

  explicit CoroutineTask(Handle h);
  explicit CoroutineTask(std::shared_ptr<Frame> frame) : frame_(std::move(frame)) {}

  std::shared_ptr<Frame> frame_;
};
