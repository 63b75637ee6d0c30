/*
 * Resumes a shared coroutine frame one step at a time and reads the outcome from its promise; an
 * empty task counts as finished.
 */
#include "foundation/core/CoroutineTask.h"

CoroutineTask::CoroutineTask(Handle h) : frame_(std::make_shared<Frame>(h)) {}

CoroutineTask CoroutineTask::Weak::Lock() const { return CoroutineTask(frame_.lock()); }

CoroutineTask::Step CoroutineTask::MoveNext() {
  // Resuming a coroutine that is done is undefined behaviour, hence the test first.
  if (!frame_ || frame_->handle.done()) return Step::Finished;
  frame_->handle.resume();
  if (!frame_->handle.done()) return Step::Yielded;
  return frame_->handle.promise().error ? Step::Failed : Step::Finished;
}

std::shared_ptr<ICoroutineNext> CoroutineTask::Current() const {
  return frame_ ? frame_->handle.promise().current : nullptr;
}

std::exception_ptr CoroutineTask::Error() const { return frame_ ? frame_->handle.promise().error : nullptr; }
