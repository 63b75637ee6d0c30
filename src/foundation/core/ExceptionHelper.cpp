/*
 * Flattens a chain of nested exceptions into one line of text by walking it recursively, one level
 * per call.
 */
#include "foundation/core/ExceptionHelper.h"

namespace {

constexpr const char* kSeparator = " ---> ";
constexpr const char* kUnknown = "unknown error";

void Append(std::string& out, const std::exception& ex) {
  out += ex.what();
  try {
    // Does nothing when ex carries no nested exception, which ends the recursion; otherwise the
    // handlers below receive the cause.
    std::rethrow_if_nested(ex);
  } catch (const std::exception& inner) {
    out += kSeparator;
    Append(out, inner);
  } catch (...) {
    out += kSeparator;
    out += kUnknown;
  }
}

}  // namespace

std::string ExceptionHelper::GetNestExceptionStack(const std::exception& ex) {
  std::string out;
  Append(out, ex);
  return out;
}

std::string ExceptionHelper::GetNestExceptionStack(const std::exception_ptr& error) {
  if (!error) return {};
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& ex) {
    return GetNestExceptionStack(ex);
  } catch (...) {
    return kUnknown;
  }
}
