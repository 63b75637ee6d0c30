/*
 * Passes each log message to the current subscribers, on the writing thread, from one
 * mutex-guarded list; with no subscriber the message goes nowhere.
 */
#include "engine/core/Log.h"

#include <mutex>
#include <utility>
#include <vector>

namespace engine {

namespace {

struct LogState {
  std::mutex mutex;
  std::vector<std::pair<int, Log::Subscriber>> subscribers;
  // Counts up and is not handed back, so a stale id does not hit a later subscriber.
  int nextId = 1;
};

// Built on first use, so logging works even during static initialisation.
LogState& State() {
  static LogState state;
  return state;
}

}  // namespace

std::string_view LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

// The pointer must not be null: rethrowing an empty one is undefined.
std::string ExceptionText(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
  }
  return "unknown exception";
}

void Log::Write(LogLevel level, std::string_view message) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  for (auto& [id, subscriber] : s.subscribers) subscriber(level, message);
}

int Log::Subscribe(Subscriber subscriber) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  int id = s.nextId++;
  s.subscribers.emplace_back(id, std::move(subscriber));
  return id;
}

void Log::Unsubscribe(int id) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  std::erase_if(s.subscribers, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace engine
