/*
 * Checks key lookup with and without an installed function.
 */
#include "foundation/core/TextSource.h"

#include <gtest/gtest.h>

#include <map>

namespace {

class TextSourceTest : public ::testing::Test {
 protected:
  // The lookup is static and would otherwise outlive its test, along with the reference to a local
  // map captured below.
  void TearDown() override { TextSource::Reset(); }
};

TEST_F(TextSourceTest, WithoutAStoreAKeyReadsAsItself) {
  EXPECT_EQ(TextSource::Get("UI_Time4"), "UI_Time4");
  EXPECT_EQ(TextSource::GetFormat("UI_Time4", 1, 2, 3), "UI_Time4");
}

TEST_F(TextSourceTest, InstalledLookupServesFormatsUntilReset) {
  const std::map<std::string, std::string, std::less<>> texts{{"UI_Time4", "{0}h {1:D2}m {2:D2}s"}};
  TextSource::Install([&texts](std::string_view key) {
    auto it = texts.find(key);
    return it == texts.end() ? std::string() : it->second;
  });
  EXPECT_EQ(TextSource::GetFormat("UI_Time4", 1, 2, 3), "1h 02m 03s");
  // An installed lookup's empty answer is passed on; the key is not substituted.
  EXPECT_EQ(TextSource::Get("Missing"), "");
  TextSource::Reset();
  EXPECT_EQ(TextSource::Get("UI_Time4"), "UI_Time4");
}

}  // namespace
