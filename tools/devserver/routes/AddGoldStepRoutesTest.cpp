#include "routes/AddGoldStepRoutes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using devserver::AddGoldStepRoute;
using devserver::Reply;

// 2024-03-10 12:00 on the game clock, in the server's seconds.
constexpr std::int64_t kNoon = 1710072000;

class AddGoldStepRoutes : public ::testing::Test {
 protected:
  Reply Run(std::string_view route, const boost::json::object& data = {}) {
    return AddGoldStepRoute(route, data, account, kNoon, grant);
  }
  static boost::json::object Body(const Reply& reply) { return boost::json::parse(reply.body).as_object(); }
  // Whether the reply refuses with that error id.
  static bool Refused(const Reply& reply, const std::string& id) { return reply.body.rfind(id + "_", 0) == 0; }

  boost::json::object account{{"Info", {{"_id", "a1"}, {"Name", "Ann"}, {"FreeGold", 0}, {"RealGold", 0}}}};
  std::vector<std::string> granted;
  devserver::EventGrant grant = [this](boost::json::object&, const std::string& id, std::int64_t count) {
    granted.push_back(id);
    return boost::json::object{{"_id", ""}, {"_StaticID", id}, {"Count", count}};
  };
};

TEST_F(AddGoldStepRoutes, AStepPaysOneChosenRewardOnceItIsReached) {
  EXPECT_TRUE(Refused(Run("AddGoldReward_Step_Handler.ReceiveReward", {{"TargetValue", "3000"}, {"IndexID", 1}}),
                      "Error_TargetGold"));
  EXPECT_TRUE(Refused(Run("AddGoldReward_Step_Handler.ReceiveReward", {{"TargetValue", "300"}, {"IndexID", 3}}),
                      "Error_NoRewardItem"));
  EXPECT_TRUE(Refused(Run("AddGoldReward_Step_Handler.ReceiveReward", {{"TargetValue", "301"}, {"IndexID", 1}}),
                      "Error_Data"));
  EXPECT_TRUE(granted.empty());
  const Reply claim = Run("AddGoldReward_Step_Handler.ReceiveReward", {{"TargetValue", "300"}, {"IndexID", 2}});
  ASSERT_FALSE(Refused(claim, "Error")) << claim.body;
  EXPECT_EQ(granted, std::vector<std::string>{"1"}) << "the second reward of the first step";
  EXPECT_EQ(Body(Run("AddGoldReward_Step_Handler.QueryRecord")).at("RewardedIndexID").as_object().at("300"), 2);
  EXPECT_TRUE(Refused(Run("AddGoldReward_Step_Handler.ReceiveReward", {{"TargetValue", "300"}, {"IndexID", 1}}),
                      "Error_Received"));
  EXPECT_EQ(granted.size(), 1u);
}

TEST_F(AddGoldStepRoutes, AConsecutiveDayRowNeedsItsDaysAndIsClaimedOnce) {
  const boost::json::object table = Body(Run("AddGoldContinueHandler.QueryTable"));
  EXPECT_TRUE(Refused(Run("AddGoldContinueHandler.QueryRecord", {{"TableID", "OLD"}}), "Error"));
  const boost::json::object record = Body(Run("AddGoldContinueHandler.QueryRecord", {{"TableID", table.at("_id")}}));
  EXPECT_EQ(record.at("DayOfGolds").as_object().size(), 2u) << "today and yesterday";
  EXPECT_TRUE(Refused(Run("AddGoldContinueHandler.Receive", {{"ID", "C2"}}), "Error_AddGoldDay")) << "3 days of 100";
  EXPECT_TRUE(Refused(Run("AddGoldContinueHandler.Receive", {{"ID", "C3"}}), "Error_AddGoldDay")) << "2 days of 300";
  EXPECT_TRUE(Refused(Run("AddGoldContinueHandler.Receive", {{"ID", "C9"}}), "Error_Data"));
  EXPECT_FALSE(Refused(Run("AddGoldContinueHandler.Receive", {{"ID", "C1"}}), "Error"));
  EXPECT_TRUE(Refused(Run("AddGoldContinueHandler.Receive", {{"ID", "C1"}}), "Error_Rewarded"));
  EXPECT_EQ(granted.size(), 1u);
}

TEST_F(AddGoldStepRoutes, TheRankingPlacesTheAccountAmongTheSamplePlayers) {
  const boost::json::object ranking = Body(Run("AddGoldRankHandler.QueryRankData"));
  const boost::json::array& leaders = ranking.at("RecordRanks").as_array();
  ASSERT_EQ(leaders.size(), 4u);
  EXPECT_EQ(leaders.back().as_object().at("Name"), "Ann") << "the smallest amount last";
  EXPECT_EQ(ranking.at("SelfRank"), 4);
  const boost::json::object card = Body(Run("MonthCardHandler.QueryMonthCardData"));
  EXPECT_TRUE(card.contains("MonthCardActiveTime") && card.contains("MonthCard_IAP_Lv1_EndTime"));
}

}  // namespace
