/*
 * Checks the text shortener with a described struct and its base by comparing the packed and
 * unpacked strings exactly. The field table is static, so the fixture clears it around each test;
 * otherwise the numbers would continue from an earlier one.
 */
#include "net/JsonCompress.h"

#include <boost/describe.hpp>
#include <gtest/gtest.h>

#include <string>

namespace {

struct SyncBase {
  int HP = 0;
};
BOOST_DESCRIBE_STRUCT(SyncBase, (), (HP))

struct SyncState : SyncBase {
  float X = 0;
  std::string Name;
  int Zero = 0;
};
// Naming SyncBase as a base is what lets AddClass reach the inherited HP.
BOOST_DESCRIBE_STRUCT(SyncState, (SyncBase), (X, Name, Zero))

class JsonCompressTest : public ::testing::Test {
 protected:
  void SetUp() override { JsonCompress::ResetForTests(); }
  void TearDown() override { JsonCompress::ResetForTests(); }
};

TEST_F(JsonCompressTest, NothingRegisteredLeavesTextAlone) {
  const std::string text = R"({"HP":0,"X":1.5})";
  EXPECT_EQ(JsonCompress::Compress(text), text);
  EXPECT_EQ(JsonCompress::DeCompress(text), text);
}

TEST_F(JsonCompressTest, FieldsBecomeNumbersAndInnerZerosAreLeftOut) {
  JsonCompress::AddClass<SyncState>();
  // The second registration must change nothing: HP stays 0, X 1, Name 2 and Zero 3.
  JsonCompress::AddClass<SyncState>();
  const std::string text = R"({"X":1.5,"HP":0,"Name":"a","Zero":0})";
  const std::string packed = JsonCompress::Compress(text);
  // Numbered base fields first; a zero that is last in its object stays.
  EXPECT_EQ(packed, R"({"1":1.5,"2":"a","3":0})");
  // HP was dropped together with its comma and does not come back, so the round trip is not exact.
  EXPECT_EQ(JsonCompress::DeCompress(packed), R"({"X":1.5,"Name":"a","Zero":0})");
  // 0.5 is not a zero.
  EXPECT_EQ(JsonCompress::Compress(R"({"HP":0.5,"X":1})"), R"({"0":0.5,"1":1})");
}

}  // namespace
