#pragma once

#include <exception>
#include <string>

// Log text of a failure and everything that caused it.
class ExceptionHelper {
 public:
  // The what() of `ex`, then of each error nested inside it (built with
  // std::throw_with_nested), outermost first, joined by " ---> ". A nested
  // error that is not a std::exception reads as "unknown error".
  static std::string GetNestExceptionStack(const std::exception& ex);
  // The same for a captured error; an empty pointer gives "".
  static std::string GetNestExceptionStack(const std::exception_ptr& error);
};
