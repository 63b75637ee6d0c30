#pragma once

#include <fmt/format.h>

#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

std::string_view LogLevelName(LogLevel level);

// What a caught exception says: its what() text, or "unknown exception" for
// one that is not a std::exception. For the log lines of code that catches
// everything a component or a callback throws.
std::string ExceptionText(std::exception_ptr error);

// The engine's log. Callers put their own plain-text prefixes in the message
// ("[GameControl] ..."); the log adds nothing but the level.
//
// Thread safety: any thread may write. Subscribers are called on the writing
// thread while the log's lock is held, so a subscriber must be quick and must
// not write to the log itself.
class Log {
 public:
  using Subscriber = std::function<void(LogLevel, std::string_view)>;

  static void Write(LogLevel level, std::string_view message);
  static void Info(std::string_view message) { Write(LogLevel::Info, message); }
  static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
  static void Error(std::string_view message) { Write(LogLevel::Error, message); }

  template <typename... Args>
  static void Infof(fmt::format_string<Args...> f, Args&&... args) {
    Write(LogLevel::Info, fmt::format(f, std::forward<Args>(args)...));
  }
  template <typename... Args>
  static void Warningf(fmt::format_string<Args...> f, Args&&... args) {
    Write(LogLevel::Warning, fmt::format(f, std::forward<Args>(args)...));
  }
  template <typename... Args>
  static void Errorf(fmt::format_string<Args...> f, Args&&... args) {
    Write(LogLevel::Error, fmt::format(f, std::forward<Args>(args)...));
  }

  // Returns an id for Unsubscribe.
  static int Subscribe(Subscriber subscriber);
  static void Unsubscribe(int id);
};

}  // namespace engine
