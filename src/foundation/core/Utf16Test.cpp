/*
 * Checks Utf16::Length on plain, multi-byte and broken UTF-8, where bytes, characters and units
 * give different counts.
 */
#include "foundation/core/Utf16.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Utf16, LengthCountsSixteenBitUnits) {
  struct Case {
    const char* name;
    std::string text;
    std::size_t units;
  };
  // "a\xFF" and "b" are separate literals because the hex escape would otherwise take in the b as
  // another digit.
  const Case cases[] = {
      {"empty", "", 0},
      {"letters", "Hero", 4},
      {"a basic-plane character is one unit", "\xE5\x8B\x87\xE8\x80\x85", 2},
      {"an emoji is two", "a\xF0\x9F\x98\x80", 3},
      {"a stray byte is one replacement", "a\xFF" "b", 3},
      {"a cut sequence is one replacement", "ab\xE5\x8B", 3},
  };
  for (const Case& c : cases) EXPECT_EQ(Utf16::Length(c.text), c.units) << c.name;
}

}  // namespace
