/*
 * Tests the growth plan's table and claim rules, the splitting of an event's remaining time, and
 * the bonus and claim rules of the gold-spending reward. Only the growth plan needs a fixture, as
 * its rows live in static containers; the other tests build their values locally.
 */
#include "events/model/CostGoldRewardData.h"
#include "events/model/EventTimeLeft.h"
#include "events/model/GrowthPlanData.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;

class GrowthPlanTable : public ::testing::Test {
 protected:
  void SetUp() override {
    // G1 appears twice, at levels 10 and 30, to tell the list from the map. The levels are not
    // ascending, so a list sorted by level would fail the order check.
    ASSERT_TRUE(GrowthPlanStaticData::InitStaticData(
        "ID,Level,RewardItem,Count,Content\n"
        "G1,10,1,100,T1\n"
        "G2,5,50,20,T2\n"
        "G1,30,3001,1,T3\n"
        "G4,20,50,40,T4\n",
        true));
  }
  void TearDown() override { GrowthPlanStaticData::InitStaticData("ID\n", true); }
  static const std::vector<GrowthPlanStaticData>& Rows() { return GrowthPlanStaticData::s_GrowthPlanStaticDataList; }
};

TEST_F(GrowthPlanTable, TheListKeepsEveryRowInFileOrderAndTheMapTheLastOfAnID) {
  std::vector<int> levels;
  for (const auto& row : Rows()) levels.push_back(row.Level);
  EXPECT_THAT(levels, ElementsAre(10, 5, 30, 20));
  ASSERT_NE(GrowthPlanStaticData::GetStaticData("G1"), nullptr);
  EXPECT_EQ(GrowthPlanStaticData::GetStaticData("G1")->RewardItem, "3001");
  EXPECT_EQ(GrowthPlanStaticData::GetStaticData("G9"), nullptr);

  // True here means that rows are present, not that this text was read.
  EXPECT_TRUE(GrowthPlanStaticData::InitStaticData("ID,Level\nX,1\n", false));
  EXPECT_EQ(Rows().size(), 4u) << "not forced: the loaded rows stay";
}

TEST_F(GrowthPlanTable, ARowIsClaimableFromItsOwnLevelOnlyWhileThePlanIsActive) {
  const GrowthPlanStaticData& row = Rows()[0];  // level 10
  GrowthPlanRecord active{true, {}};
  EXPECT_FALSE(active.CanReceive(row, 9));
  EXPECT_TRUE(active.CanReceive(row, 10));
  GrowthPlanRecord claimed{true, {"G1"}};
  EXPECT_FALSE(claimed.CanReceive(row, 40));
  EXPECT_TRUE(claimed.IsReceived(row));
  // The ID is recorded as claimed, yet the inactive plan must answer no to both questions.
  GrowthPlanRecord inactive{false, {"G1"}};
  EXPECT_FALSE(inactive.CanReceive(row, 40));
  EXPECT_FALSE(inactive.IsReceived(row)) << "an inactive plan shows no mark either";
}

TEST_F(GrowthPlanTable, TheListOpensAtTheFirstUnclaimedRowAndAtTheTopOnceAllAre) {
  // Claiming G1 and G2 covers rows 0, 1 and 2, because row 2 is the second G1, so the first open
  // row is 3. Adding G4 covers all four rows and the index falls back to 0.
  const struct {
    std::vector<std::string> claimed;
    std::size_t index;
  } cases[] = {
      {{}, 0}, {{"G1", "G2"}, 3}, {{"G2"}, 0}, {{"G1", "G2", "G4"}, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ((GrowthPlanRecord{true, c.claimed}.FirstUnclaimedIndex(Rows())), c.index) << c.claimed.size();
}

TEST(EventTimeLeft, SplitsTheSpanAndGoesNegativePastTheEnd) {
  const DateTime end = DateTime(2024, 3, 10, 12, 0, 0);
  const struct {
    DateTime now;
    EventTimeLeft left;
  } cases[] = {
      {DateTime(2024, 3, 8, 10, 58, 30), {2, 1, 1, 30}},
      {end, {0, 0, 0, 0}},
      {DateTime(2024, 3, 11, 14, 0, 0), {-1, -2, 0, 0}},
      {DateTime(2024, 3, 10, 12, 0, 5), {0, 0, 0, -5}},
  };
  for (const auto& c : cases) {
    const EventTimeLeft left = EventTimeLeft::Until(end, c.now);
    EXPECT_EQ(std::vector<int64_t>({left.Day, left.Hour, left.Min, left.Sec}),
              std::vector<int64_t>({c.left.Day, c.left.Hour, c.left.Min, c.left.Sec}));
  }
}

TEST(CostGoldRewardRecord, TheBonusIsTheFlooredShareAndAReachedTargetIsClaimableOnce) {
  EXPECT_EQ(CostGoldRewardRecord::Bonus(1000, 0.05f), 50);
  // 999 * 0.05 is 49.95, and the fraction is dropped.
  EXPECT_EQ(CostGoldRewardRecord::Bonus(999, 0.05f), 49);
  EXPECT_EQ(CostGoldRewardRecord::Bonus(0, 1.5f), 0);

  AccumulateCostGoldReward row;
  row.TargetValue = 200;
  row.RewardItem.IndexID = 3;
  CostGoldRewardRecord record;
  record.AccumulateCostGold = 199;
  EXPECT_FALSE(record.CanReceive(row));
  record.AccumulateCostGold = 200;
  EXPECT_TRUE(record.CanReceive(row)) << "a total equal to the target";
  // The total still reaches the target, so only the claimed index can refuse the row now.
  record.RewardedIndexID = {3};
  EXPECT_FALSE(record.CanReceive(row));
  EXPECT_TRUE(record.IsRewarded(3));
}

}  // namespace
