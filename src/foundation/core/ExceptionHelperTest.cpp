/*
 * Checks the text built from chains of nested errors, from lone errors and from thrown values that
 * are not a std::exception, through both overloads of GetNestExceptionStack.
 */
#include "foundation/core/ExceptionHelper.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(ExceptionHelper, JoinsTheChainOutermostFirst) {
  try {
    try {
      // The chain is thrown from the inside out: each handler wraps the error it caught, so the
      // last one thrown comes first in the text.
      try {
        throw std::runtime_error("socket closed");
      } catch (...) {
        std::throw_with_nested(std::runtime_error("receive failed"));
      }
    } catch (...) {
      std::throw_with_nested(std::logic_error("room connection lost"));
    }
  } catch (const std::exception& ex) {
    EXPECT_EQ(ExceptionHelper::GetNestExceptionStack(ex), "room connection lost ---> receive failed ---> socket closed");
    EXPECT_EQ(ExceptionHelper::GetNestExceptionStack(std::current_exception()),
              "room connection lost ---> receive failed ---> socket closed");
  }
}

TEST(ExceptionHelper, SingleErrorIsItsMessage) {
  EXPECT_EQ(ExceptionHelper::GetNestExceptionStack(std::out_of_range("index 3")), "index 3");
  EXPECT_EQ(ExceptionHelper::GetNestExceptionStack(std::exception_ptr{}), "");
}

TEST(ExceptionHelper, ForeignInnerErrorIsNamedUnknown) {
  try {
    try {
      throw 42;
    } catch (...) {
      std::throw_with_nested(std::runtime_error("decode failed"));
    }
  } catch (const std::exception& ex) {
    EXPECT_EQ(ExceptionHelper::GetNestExceptionStack(ex), "decode failed ---> unknown error");
  }
  // With an int at the top there is no message to start from, so the placeholder stands alone.
  EXPECT_EQ(ExceptionHelper::GetNestExceptionStack(std::make_exception_ptr(42)), "unknown error");
}

}  // namespace
