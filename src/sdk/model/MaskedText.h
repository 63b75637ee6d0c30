#pragma once

#include <string>
#include <string_view>

// An outside service's user id or name as log lines show it: its first
// character when that is plain ASCII, then "***"; only "***" otherwise.
// The length is not shown either.
inline std::string MaskedText(std::string_view inText) {
  if (inText.empty()) return "(none)";
  const unsigned char first = static_cast<unsigned char>(inText.front());
  if (first < 0x80 && first > 0x20) return std::string(1, inText.front()) + "***";
  return "***";
}
