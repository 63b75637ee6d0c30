#pragma once

#include <cstddef>
#include <string_view>

// Text lengths as the platform's strings count them: in 16-bit units, so a
// character outside the basic plane (most emoji) counts two. Name rules and
// other input checks count this way. A byte that is not valid UTF-8 counts as
// one replacement character.
class Utf16 {
 public:
  static std::size_t Length(std::string_view utf8);
};
