#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// What a worker thread of the patch flow hands to the main thread: its
// progress values in order, then either its end or its failure. Filled on
// the worker, drained once per frame on the main thread.
class WorkerReports {
 public:
  void Push(float value) {
    std::lock_guard lock(mutex_);
    values_.push_back(value);
  }
  void Complete() {
    std::lock_guard lock(mutex_);
    completed_ = true;
  }
  void Fail(std::string why) {
    std::lock_guard lock(mutex_);
    if (!failure_) failure_ = std::move(why);
  }

  // The values since the last call.
  std::vector<float> Take() {
    std::lock_guard lock(mutex_);
    return std::exchange(values_, {});
  }
  bool completed() const {
    std::lock_guard lock(mutex_);
    return completed_;
  }
  std::optional<std::string> failure() const {
    std::lock_guard lock(mutex_);
    return failure_;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<float> values_;
  bool completed_ = false;
  std::optional<std::string> failure_;
};
