/*
 * Checks that MarkupText::Plain breaks up every tag opening given here yet keeps the visible text:
 * erasing each three-byte U+200B from the result gives the input back, and text without tags
 * passes unchanged.
 */
#include "foundation/core/MarkupText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(MarkupText, NoTagCanStartWhileTheTextStaysTheSame) {
  const std::string plain = MarkupText::Plain("<color=#FF0000>Bob</color><b>");
  EXPECT_EQ(plain.find("<color"), std::string::npos);
  EXPECT_EQ(plain.find("</color"), std::string::npos);
  EXPECT_EQ(plain.find("<b>"), std::string::npos);
  std::string shown = plain;
  for (std::size_t at; (at = shown.find("\xE2\x80\x8B")) != std::string::npos;) shown.erase(at, 3);
  EXPECT_EQ(shown, "<color=#FF0000>Bob</color><b>");
  EXPECT_EQ(MarkupText::Plain("Bob > 3"), "Bob > 3");
  EXPECT_EQ(MarkupText::Plain(""), "");
}

}  // namespace
