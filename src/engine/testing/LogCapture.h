#pragma once

#include "engine/core/Log.h"

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

namespace engine::testing {

// Records every log line written while it lives. For tests.
class LogCapture {
 public:
  struct Line {
    LogLevel level;
    std::string text;
  };

  LogCapture() {
    id_ = Log::Subscribe([this](LogLevel level, std::string_view text) {
      std::lock_guard lock(mutex_);
      lines_.push_back({level, std::string(text)});
    });
  }
  ~LogCapture() { Log::Unsubscribe(id_); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<Line> Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
  }

  // Number of lines of the level (or any level) whose text contains `part`.
  int Count(std::string_view part) const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const Line& l) {
      return l.text.find(part) != std::string::npos;
    }));
  }
  int Count(LogLevel level, std::string_view part) const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const Line& l) {
      return l.level == level && l.text.find(part) != std::string::npos;
    }));
  }
  bool Contains(std::string_view part) const { return Count(part) > 0; }

  // Every line, each ending in a newline: for a failure's message.
  std::string Text() const {
    std::lock_guard lock(mutex_);
    std::string text;
    for (const Line& l : lines_) text += l.text + "\n";
    return text;
  }

  void Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
  }

 private:
  mutable std::mutex mutex_;
  std::vector<Line> lines_;
  int id_ = 0;
};

}  // namespace engine::testing
