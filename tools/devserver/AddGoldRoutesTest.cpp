/*
 * Runs the top-up, spending and growth plan routes through AddGoldRoute on one account in memory,
 * at a fixed time. A test changes the diamonds with TopUp or SpendGold, claims rows, and then
 * checks both the reply and the list of granted items. Claims are kept in the account, so each
 * step depends on those before it.
 */
#include "AddGoldRoutes.h"

#include "AccountJson.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using devserver::AddGoldRoute;
using devserver::Reply;

// 2024-03-10 12:00 on the game clock, in the server's seconds.
constexpr std::int64_t kNoon = 1710072000;

class AddGoldRoutes : public ::testing::Test {
 protected:
  Reply Run(std::string_view route, const boost::json::object& data = {}) {
    return AddGoldRoute(route, data, account, kNoon, grant);
  }
  // Fits successful replies only: a refusal is plain text, on which parse throws and so fails the
  // test.
  static boost::json::object Body(const Reply& reply) { return boost::json::parse(reply.body).as_object(); }
  // Matches the ID together with the underscore after it, so a longer ID with the same beginning
  // doesn't count. False means only "not refused for this reason"; the reply may still be another
  // refusal.
  static bool Refused(const Reply& reply, std::string_view id) {
    return reply.body.rfind(std::string(id) + "_", 0) == 0;
  }
  std::int64_t Gold() { return devserver::GoldOf(account); }

  boost::json::object account{{"Info", {{"_id", "a1"}, {"FreeGold", 500}, {"RealGold", 0}, {"Level", 12}}}};
  std::vector<std::string> granted;
  // Only notes the item's ID and leaves the account's items alone, so granted shows how many
  // grants a test caused and in which order.
  devserver::EventGrant grant = [this](boost::json::object&, const std::string& id, std::int64_t count) {
    granted.push_back(id);
    return boost::json::object{{"_id", ""}, {"_StaticID", id}, {"Count", count}};
  };
};

TEST_F(AddGoldRoutes, TopUpARowsAreClaimedOnceEachFromTheirTarget) {
  const boost::json::object table = Body(Run("AddGoldReward_A_Handler.QueryTable"));
  EXPECT_EQ(table.at("AllRewardItems").as_array().size(), 3u);
  EXPECT_EQ(Body(Run("AddGoldReward_A_Handler.QueryRecord")).at("AccumulateAddGold"), 0);
  devserver::TopUp(account, 320);
  EXPECT_EQ(Body(Run("AddGoldReward_A_Handler.QueryRecord")).at("AccumulateAddGold"), 320);

  // With 320 topped up, row 3 is still out of reach while row 2 can be claimed, and the table of
  // three has no row 9. The refused claims grant nothing, which the single entry in granted
  // confirms at the end.
  EXPECT_TRUE(Refused(Run("AddGoldReward_A_Handler.ReceiveReward", {{"IndexID", 3}}), "Error_TargetGold"));
  EXPECT_TRUE(Refused(Run("AddGoldReward_A_Handler.ReceiveReward", {{"IndexID", 9}}), "Error_NoRewardItem"));
  EXPECT_EQ(Body(Run("AddGoldReward_A_Handler.ReceiveReward", {{"IndexID", 2}})).at("Items").as_array().size(), 1u);
  EXPECT_TRUE(Refused(Run("AddGoldReward_A_Handler.ReceiveReward", {{"IndexID", 2}}), "Error_Received"));
  EXPECT_EQ(Body(Run("AddGoldReward_A_Handler.QueryRecord")).at("RewardedIndexID"), boost::json::array{2});
  EXPECT_EQ(granted.size(), 1u);
}

TEST_F(AddGoldRoutes, TopUpsBAndCPayOnceAndCOnlyFromItsTarget) {
  devserver::TopUp(account, 320);
  EXPECT_EQ(Body(Run("AddGoldReward_B_Handler.ReceiveReward", {{"IndexID", 2}})).at("Items").as_array().size(), 1u);
  // Row 1 was never claimed, yet it is refused as received: picking row 2 closes all three rows of
  // B.
  EXPECT_TRUE(Refused(Run("AddGoldReward_B_Handler.ReceiveReward", {{"IndexID", 1}}), "Error_Received"));
  EXPECT_EQ(Body(Run("AddGoldReward_B_Handler.QueryRecord")).at("RewardedIndexID").as_array().size(), 3u)
      << "one pick ends the event";
  EXPECT_TRUE(Refused(Run("AddGoldReward_C_Handler.ReceiveReward"), "Error_TargetGold"))
      << "C's target is above the 320 topped up";
  EXPECT_EQ(granted, std::vector<std::string>{"3001"});
}

TEST_F(AddGoldRoutes, SpendRecordsCountTheDiamondsThatWentAndNotTheGrantedOnes) {
  EXPECT_EQ(Body(Run("CostGoldRewardHandler.QueryRecord")).at("AccumulateCostGold"), 0);
  devserver::SpendGold(devserver::InfoOf(account), 60);
  EXPECT_EQ(Body(Run("CostGoldRewardHandler.QueryRecord")).at("AccumulateCostGold"), 60);
  // This event is first queried after the 60 were spent, and still reads 0.
  EXPECT_EQ(Body(Run("NewAccountCostGoldRewardHandler.QueryRecord")).at("AccumulateCostGold"), 0)
      << "each event keeps its own record";
  EXPECT_TRUE(Refused(Run("CostGoldRewardHandler.ReceiveReward", {{"IndexID", 2}}), "Error_TargetGold"));
  EXPECT_FALSE(Refused(Run("CostGoldRewardHandler.ReceiveReward", {{"IndexID", 1}}), "Error_TargetGold"));
  // Raises the balance directly, without SpendGold. The record must stay at 60, so diamonds coming
  // in neither add to the spending nor cancel it.
  devserver::InfoOf(account)["FreeGold"] = devserver::Number(devserver::InfoOf(account), "FreeGold") + 100;
  const boost::json::object record = Body(Run("CostGoldRewardHandler.QueryRecord"));
  EXPECT_EQ(record.at("AccumulateCostGold"), 60);
  EXPECT_EQ(record.at("RewardedIndexID"), boost::json::array{1});
  EXPECT_TRUE(Refused(Run("CostGoldRewardHandler.ReceiveReward", {{"IndexID", 1}}), "Error_Received"));
}

TEST_F(AddGoldRoutes, GrowthPlanRowsPayFromTheirLevelOnce) {
  EXPECT_EQ(Body(Run("GrowthPlanHandler.QueryRecord")).at("IsActive"), true);
  // The account's Level of 12 is enough for GP2 but not for GP3.
  EXPECT_TRUE(Refused(Run("GrowthPlanHandler.Receive", {{"ID", "GP3"}}), "FightValue Not Enough"));
  EXPECT_TRUE(Refused(Run("GrowthPlanHandler.Receive", {{"ID", "nope"}}), "No Data"));
  EXPECT_FALSE(Refused(Run("GrowthPlanHandler.Receive", {{"ID", "GP2"}}), "Received"));
  EXPECT_TRUE(Refused(Run("GrowthPlanHandler.Receive", {{"ID", "GP2"}}), "Received"));
  EXPECT_EQ(Body(Run("GrowthPlanHandler.QueryRecord")).at("RewardedIDs"), boost::json::array({"GP2"}));
  // One entry proves that the repeated GP2 claim and the two refused ones granted nothing.
  EXPECT_EQ(granted, std::vector<std::string>{"50"});
}

}  // namespace
