#pragma once

#include <string>
#include <string_view>

// Lower-casing as the word filters compare: each character by its simple
// Unicode lower-case mapping, culture-independent, so "ДУРАК" and "дурак" or
// "ÉTÉ" and "été" match. Characters without a case (Han, Hangul, Thai) stay
// as they are. A byte that is not valid UTF-8 is kept as it is.
//
// The mapping comes from the C library's "C.UTF-8" character tables, which
// every Debian system carries. Without them only ASCII letters are mapped
// (logged once). Thread-safe.
class TextCase {
 public:
  static std::string ToLower(std::string_view utf8);
};
