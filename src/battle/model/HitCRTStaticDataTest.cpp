/*
 * Checks how a hit count is turned into a row and a status id when the table's rows are
 * thresholds, and what a load does to a table that is already filled. Each test starts with a
 * forced load, so its results rest on its own text.
 */
#include "battle/model/HitCRTStaticData.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

class HitCRTStaticDataTest : public ::testing::Test {
 protected:
  // The table is static and outlives the fixture object, so it is emptied after each test.
  void TearDown() override { HitCRTStaticData::ClearStaticData(); }
};

TEST_F(HitCRTStaticDataTest, CountsMapToTheRowClosingTheirRangeAndThePreviousRowsStatus) {
  ASSERT_TRUE(HitCRTStaticData::InitStaticData("HitCount,Status_ID,HitText\n3,ST_3,T_3\n6,ST_6,T_6\n", true));
  EXPECT_EQ(HitCRTStaticData::MaxCount, 6);
  struct Case {
    int count;
    const char* row;  // HitText of the row, or null
    const char* status;  // null: none
  };
  // With rows at 3 and 6, a count of 3 to 5 gets the row of 6 but the status of 3. Below 3 the
  // status is an empty string; from 6 on, and for -1, it is absent.
  const Case cases[] = {
      {0, nullptr, ""}, {2, nullptr, ""}, {3, "T_6", "ST_3"}, {5, "T_6", "ST_3"},
      {6, nullptr, nullptr}, {100, nullptr, nullptr}, {-1, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    const HitCRTStaticData* row = HitCRTStaticData::GetStaticData(c.count);
    if (c.row) {
      ASSERT_NE(row, nullptr);
      EXPECT_EQ(row->HitText, c.row);
    } else {
      EXPECT_EQ(row, nullptr);
    }
    const auto status = HitCRTStaticData::GetHitCountStatusID(c.count);
    if (c.status)
      EXPECT_EQ(status, std::optional<std::string>(c.status));
    else
      EXPECT_EQ(status, std::nullopt);
  }
}

TEST_F(HitCRTStaticDataTest, WithoutForceAFilledTableStaysAndAHugeCountCostsNothing) {
  ASSERT_TRUE(HitCRTStaticData::InitStaticData("HitCount,Status_ID\n3,A\n6,B\n", true));
  // Returns true although its text is ignored: a filled table counts as success.
  ASSERT_TRUE(HitCRTStaticData::InitStaticData("HitCount,Status_ID\n10,C\n", false));
  EXPECT_EQ(HitCRTStaticData::MaxCount, 6);

  const int32_t huge = std::numeric_limits<int32_t>::max();
  ASSERT_TRUE(HitCRTStaticData::InitStaticData("HitCount,Status_ID\n1,A\n" + std::to_string(huge) + ",B\n", true));
  ASSERT_NE(HitCRTStaticData::GetStaticData(huge - 1), nullptr);
  EXPECT_EQ(HitCRTStaticData::GetHitCountStatusID(huge - 1), std::optional<std::string>("A"));
}

TEST_F(HitCRTStaticDataTest, ATextWithoutHeaderFailsAndLeavesTheTableEmpty) {
  ASSERT_TRUE(HitCRTStaticData::InitStaticData("HitCount\n3\n", true));
  // The forced load drops the row of 3 before it fails, so MaxCount falls back to 0 as well.
  EXPECT_FALSE(HitCRTStaticData::InitStaticData("", true));
  EXPECT_TRUE(HitCRTStaticData::s_StaticDataMap.empty());
  EXPECT_EQ(HitCRTStaticData::MaxCount, 0);
}

}  // namespace
