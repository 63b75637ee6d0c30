/*
 * Copies text byte by byte, which suits UTF-8 because no multibyte character contains a '<' byte.
 */
#include "foundation/core/MarkupText.h"

std::string MarkupText::Plain(std::string_view inText) {
  static constexpr std::string_view kZeroWidthSpace = "\xE2\x80\x8B";
  std::string out;
  out.reserve(inText.size());
  for (const char c : inText) {
    out.push_back(c);
    if (c == '<') out.append(kZeroWidthSpace);
  }
  return out;
}
