/*
 * Checks the lookups in both directions and the handling of duplicate names on a small table
 * reloaded for each test.
 */
#include "startup/model/CNChannelStaticData.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

class CNChannel : public ::testing::Test {
 protected:
  // A and D share code 01 to test which name wins, and B has no code, so the channel list must
  // leave it out.
  void SetUp() override { ASSERT_TRUE(CNChannelStaticData::InitStaticData("Name,Code\nA,01\nB,\nC,03\nD,01\n", true)); }
  void TearDown() override { CNChannelStaticData::ClearStaticData(); }
};

TEST_F(CNChannel, MapsNamesAndCodesBothWaysAndGivesAnUnknownOneBack) {
  EXPECT_THAT(CNChannelStaticData::GetChannelList(), ::testing::ElementsAre("A", "C", "D"));
  EXPECT_EQ(CNChannelStaticData::GetName("03"), "C");
  EXPECT_EQ(CNChannelStaticData::GetName("01"), "A") << "the first name with the code";
  EXPECT_EQ(CNChannelStaticData::GetName("99"), "99");
  EXPECT_EQ(CNChannelStaticData::GetName(""), "");
  EXPECT_EQ(CNChannelStaticData::GetCode("C"), "03");
  EXPECT_EQ(CNChannelStaticData::GetCode("B"), "");
  EXPECT_EQ(CNChannelStaticData::GetCode("Z"), "Z");
  EXPECT_EQ(CNChannelStaticData::GetCode(""), "");
}

TEST_F(CNChannel, ALaterRowOfANameReplacesTheEarlierInItsPlace) {
  // This load replaces the rows from SetUp, so C and D are gone.
  ASSERT_TRUE(CNChannelStaticData::InitStaticData("Name,Code\nA,01\nB,02\nA,05\n", true));
  EXPECT_THAT(CNChannelStaticData::GetChannelList(), ::testing::ElementsAre("A", "B"));
  EXPECT_EQ(CNChannelStaticData::GetCode("A"), "05");
  // A now has 05, so nothing carries 01 and the code itself comes back.
  EXPECT_EQ(CNChannelStaticData::GetName("01"), "01");
}

}  // namespace
