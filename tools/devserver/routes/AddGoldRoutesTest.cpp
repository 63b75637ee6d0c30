/*
 * Checks the top-up, spend and growth-plan events by calling AddGoldRoute directly on a JSON
 * account, with no server. The fixture supplies the account, a fixed time and a grant that only
 * notes item ids, so a test can tell a paid claim from a refused one. Between requests the balance
 * moves through the real TopUp and SpendGold, and the tests then follow what the records count and
 * which claims are refused.
 */
#include "routes/AddGoldRoutes.h"

#include "rules/AccountJson.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using devserver::AddGoldRoute;
using devserver::Reply;

// 2024-03-10 12:00 on the game clock, in the server's seconds.
constexpr std::int64_t kNoon = 1710072000;

// googletest builds a new fixture for each test, so no claim or window carries over from one to
// the next.
class AddGoldRoutes : public ::testing::Test {
 protected:
  Reply Run(std::string_view route, const boost::json::object& data = {}) {
    return AddGoldRoute(route, data, account, kNoon, grant);
  }
  // Also a check of its own: a refusal's body is no JSON, so parsing it throws and the test fails.
  static boost::json::object Body(const Reply& reply) { return boost::json::parse(reply.body).as_object(); }
  static bool Refused(const Reply& reply, std::string_view id) {
    // A refusal's body starts with its id and an underscore, so the short id "Error" matches every
    // refusal that begins with "Error_".
    return reply.body.rfind(std::string(id) + "_", 0) == 0;
  }
  std::int64_t Gold() { return devserver::GoldOf(account); }

  // Level 12 lies between the plan rows of level 10 and level 20, and the 500 free diamonds cover
  // the spending of 60.
  boost::json::object account{{"Info", {{"_id", "a1"}, {"FreeGold", 500}, {"RealGold", 0}, {"Level", 12}}}};
  std::vector<std::string> granted;
  devserver::EventGrant grant = [this](boost::json::object&, const std::string& id, std::int64_t count) {
    granted.push_back(id);
    return boost::json::object{{"_id", ""}, {"_StaticID", id}, {"Count", count}};
  };
};

TEST_F(AddGoldRoutes, TopUpARowsAreClaimedOnceEachFromTheirTarget) {
  const boost::json::object table = Body(Run("AddGoldReward_A_Handler.QueryTable"));
  EXPECT_EQ(table.at("AllRewardItems").as_array().size(), 3u);
  EXPECT_EQ(Body(Run("AddGoldReward_A_Handler.QueryRecord")).at("AccumulateAddGold"), 0);
  // 320 lies above row 2's target of 300 and below row 3's of 980, so one row can pay while the
  // other is refused.
  devserver::TopUp(account, 320);
  EXPECT_EQ(Body(Run("AddGoldReward_A_Handler.QueryRecord")).at("AccumulateAddGold"), 320);

  EXPECT_TRUE(Refused(Run("AddGoldReward_A_Handler.ReceiveReward", {{"IndexID", 3}}), "Error_TargetGold"));
  EXPECT_TRUE(Refused(Run("AddGoldReward_A_Handler.ReceiveReward", {{"IndexID", 9}}), "Error_NoRewardItem"));
  EXPECT_EQ(Body(Run("AddGoldReward_A_Handler.ReceiveReward", {{"IndexID", 2}})).at("Items").as_array().size(), 1u);
  EXPECT_TRUE(Refused(Run("AddGoldReward_A_Handler.ReceiveReward", {{"IndexID", 2}}), "Error_Received"));
  EXPECT_EQ(Body(Run("AddGoldReward_A_Handler.QueryRecord")).at("RewardedIndexID"), boost::json::array{2});
  // The three refused claims granted nothing.
  EXPECT_EQ(granted.size(), 1u);
}

TEST_F(AddGoldRoutes, TopUpsBAndCPayOnceAndCOnlyFromItsTarget) {
  devserver::TopUp(account, 320);
  EXPECT_EQ(Body(Run("AddGoldReward_B_Handler.ReceiveReward", {{"IndexID", 2}})).at("Items").as_array().size(), 1u);
  EXPECT_TRUE(Refused(Run("AddGoldReward_B_Handler.ReceiveReward", {{"IndexID", 1}}), "Error_Received"));
  EXPECT_EQ(Body(Run("AddGoldReward_B_Handler.QueryRecord")).at("RewardedIndexID").as_array().size(), 3u)
      << "one pick ends the event";
  EXPECT_TRUE(Refused(Run("AddGoldReward_C_Handler.ReceiveReward"), "Error_TargetGold"))
      << "C's target is above the 320 topped up";
  // Index 2 of B is item "3001", and it is the single grant: neither the second pick nor C paid.
  EXPECT_EQ(granted, std::vector<std::string>{"3001"});
}

TEST_F(AddGoldRoutes, SpendRecordsCountTheDiamondsThatWentAndNotTheGrantedOnes) {
  EXPECT_EQ(Body(Run("CostGoldRewardHandler.QueryRecord")).at("AccumulateCostGold"), 0);
  devserver::SpendGold(devserver::InfoOf(account), 60, false, kNoon);
  EXPECT_EQ(Body(Run("CostGoldRewardHandler.QueryRecord")).at("AccumulateCostGold"), 60);
  // This record is made after the spending. Its mark is the 60 spent in all less the 60 since the
  // start, which is 0, so the full 60 counts.
  EXPECT_EQ(Body(Run("NewAccountCostGoldRewardHandler.QueryRecord")).at("AccumulateCostGold"), 60)
      << "the other event began a day before its own first query too";
  EXPECT_TRUE(Refused(Run("CostGoldRewardHandler.ReceiveReward", {{"IndexID", 2}}), "Error_TargetGold"));
  EXPECT_FALSE(Refused(Run("CostGoldRewardHandler.ReceiveReward", {{"IndexID", 1}}), "Error_TargetGold"));
  // Diamonds added straight to the balance leave the spending counter as it was, so the record has
  // to stay at 60.
  devserver::InfoOf(account)["FreeGold"] = devserver::Number(devserver::InfoOf(account), "FreeGold") + 100;
  const boost::json::object record = Body(Run("CostGoldRewardHandler.QueryRecord"));
  EXPECT_EQ(record.at("AccumulateCostGold"), 60);
  EXPECT_EQ(record.at("RewardedIndexID"), boost::json::array{1});
  EXPECT_TRUE(Refused(Run("CostGoldRewardHandler.ReceiveReward", {{"IndexID", 1}}), "Error_Received"));
  // The short id covers the claimed, target and unknown-row refusals at once.
  EXPECT_FALSE(Refused(Run("NewAccountCostGoldRewardHandler.ReceiveReward", {{"IndexID", 1}}), "Error"))
      << "each event keeps its own claims";
}

// A spend event runs from a day before its first query: what was spent in
// that day counts (a guild founded before the event list was opened),
// what was spent before it does not, and what is spent later counts too.
TEST_F(AddGoldRoutes, ASpendEventCountsTheDiamondsSpentSinceItsStart) {
  constexpr std::int64_t kHour = 3600;
  struct Case {
    std::int64_t spentAt;
    std::int64_t counted;
  };
  // The start lies 24 hours before the first query, which is at noon. Spending 25 hours before
  // noon falls outside, 23 hours before it falls inside.
  for (const Case& spend : {Case{-49 * kHour, 0}, Case{-25 * kHour, 0}, Case{-23 * kHour, 500},
                            Case{-1 * kHour, 500}, Case{0, 500}, Case{2 * kHour, 500}}) {
    SCOPED_TRACE(spend.spentAt);
    // A new account for each case, as a window once fixed would carry over to the next.
    boost::json::object player{{"Info", {{"_id", "a2"}, {"FreeGold", 0}, {"RealGold", 600}, {"Level", 12}}}};
    const auto record = [&](std::int64_t inAt) {
      return Body(AddGoldRoute("CostGoldRewardHandler.QueryRecord", {}, player, inAt, grant)).at("AccumulateCostGold");
    };
    // For spending after noon the record is made first, so this case shows a later spend being
    // added to a record that stood at 0.
    if (spend.spentAt > 0) {
      EXPECT_EQ(record(kNoon), 0);
    }
    ASSERT_TRUE(devserver::SpendGold(devserver::InfoOf(player), 500, true, kNoon + spend.spentAt));
    // Read at noon for the cases up to noon, which makes this their first query, and at 14:00 for
    // the last one.
    EXPECT_EQ(record(kNoon + std::max<std::int64_t>(spend.spentAt, 0)), spend.counted);
    const bool refused = Refused(
        AddGoldRoute("CostGoldRewardHandler.ReceiveReward", {{"IndexID", 1}}, player, kNoon, grant), "Error_TargetGold");
    EXPECT_EQ(refused, spend.counted == 0) << "the 50-diamond row pays exactly when the spending counts";
  }
}

TEST_F(AddGoldRoutes, GrowthPlanRowsPayFromTheirLevelOnceThePlanIsTheAccounts) {
  EXPECT_EQ(Body(Run("GrowthPlanHandler.QueryRecord")).at("IsActive"), false);
  EXPECT_TRUE(Refused(Run("GrowthPlanHandler.Receive", {{"ID", "GP2"}}), "No Active"));
  // 599 topped up. The limit of 600 is inclusive, so a single diamond more activates the plan.
  devserver::TopUp(account, devserver::kGrowthPlanTopUps - 1, kNoon);
  EXPECT_EQ(Body(Run("GrowthPlanHandler.QueryRecord")).at("IsActive"), false) << "one diamond short";
  devserver::TopUp(account, 1, kNoon);
  EXPECT_EQ(Body(Run("GrowthPlanHandler.QueryRecord")).at("IsActive"), true);
  EXPECT_TRUE(Refused(Run("GrowthPlanHandler.Receive", {{"ID", "GP3"}}), "FightValue Not Enough"));
  EXPECT_TRUE(Refused(Run("GrowthPlanHandler.Receive", {{"ID", "nope"}}), "No Data"));
  // This rules out just the one refusal; the granted list at the end shows that the row paid.
  EXPECT_FALSE(Refused(Run("GrowthPlanHandler.Receive", {{"ID", "GP2"}}), "Received"));
  EXPECT_TRUE(Refused(Run("GrowthPlanHandler.Receive", {{"ID", "GP2"}}), "Received"));
  EXPECT_EQ(Body(Run("GrowthPlanHandler.QueryRecord")).at("RewardedIDs"), boost::json::array({"GP2"}));
  EXPECT_EQ(granted, std::vector<std::string>{"50"});
}

}  // namespace
