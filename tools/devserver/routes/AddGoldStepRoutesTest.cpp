/*
 * Runs the stepped, consecutive-day and ranking top-up events and the month cards against one
 * in-memory account, without starting a server. The tests top the account up through TopUp, ask
 * routes by name through the fixture's Run, and read a reply either as JSON or as a refusal. The
 * account carries its state from call to call, so the order of steps inside a test matters: the
 * first question to an event fixes when its run begins, and later top-ups and claims build on
 * that. Times are offsets from kNoon, which keeps results independent of the real clock.
 */
#include "routes/AddGoldStepRoutes.h"

#include "AddGoldRoutes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using devserver::AddGoldStepRoute;
using devserver::Reply;

// 2024-03-10 12:00 on the game clock, in the server's seconds.
constexpr std::int64_t kNoon = 1710072000;

// GoogleTest builds a new fixture for each test, so account and granted start fresh and nothing
// carries over from one test to the next.
class AddGoldStepRoutes : public ::testing::Test {
 protected:
  // The account goes in by reference, so what one claim records is seen by the next call. The time
  // is fixed at kNoon; a step on another day has to call AddGoldStepRoute itself.
  Reply Run(std::string_view route, const boost::json::object& data = {}) {
    return AddGoldStepRoute(route, data, account, kNoon, grant);
  }
  // A refusal's text is not JSON, so parse throws on it and the test fails there. Use this for
  // replies that are expected to succeed.
  static boost::json::object Body(const Reply& reply) { return boost::json::parse(reply.body).as_object(); }
  // Whether the reply refuses with that error id.
  static bool Refused(const Reply& reply, const std::string& id) { return reply.body.rfind(id + "_", 0) == 0; }

  boost::json::object account{{"Info", {{"_id", "a1"}, {"Name", "Ann"}, {"FreeGold", 0}, {"RealGold", 0}}}};
  std::vector<std::string> granted;
  // Notes the item's ID and leaves the account untouched, so granted is where a test sees that a
  // reward was paid. The count goes into the returned item only.
  devserver::EventGrant grant = [this](boost::json::object&, const std::string& id, std::int64_t count) {
    granted.push_back(id);
    return boost::json::object{{"_id", ""}, {"_StaticID", id}, {"Count", count}};
  };
};

TEST_F(AddGoldStepRoutes, AStepPaysOneChosenRewardOnceItsTopUpsReachIt) {
  EXPECT_TRUE(Refused(Run("AddGoldReward_Step_Handler.ReceiveReward", {{"TargetValue", "300"}, {"IndexID", 1}}),
                      "Error_TargetGold"))
      << "nothing topped up";
  // 320 passes the first step (300) and stays short of the second (3000), so a refusal at 3000 is
  // about the target and one for IndexID 3 at 300 is about the reward.
  devserver::TopUp(account, 320, kNoon);
  EXPECT_EQ(Body(Run("AddGoldReward_Step_Handler.QueryRecord")).at("AccumulateAddGold"), 320);
  EXPECT_TRUE(Refused(Run("AddGoldReward_Step_Handler.ReceiveReward", {{"TargetValue", "3000"}, {"IndexID", 1}}),
                      "Error_TargetGold"));
  EXPECT_TRUE(Refused(Run("AddGoldReward_Step_Handler.ReceiveReward", {{"TargetValue", "300"}, {"IndexID", 3}}),
                      "Error_NoRewardItem"));
  EXPECT_TRUE(Refused(Run("AddGoldReward_Step_Handler.ReceiveReward", {{"TargetValue", "301"}, {"IndexID", 1}}),
                      "Error_Data"));
  EXPECT_TRUE(granted.empty());
  const Reply claim = Run("AddGoldReward_Step_Handler.ReceiveReward", {{"TargetValue", "300"}, {"IndexID", 2}});
  ASSERT_FALSE(Refused(claim, "Error")) << claim.body;
  // The "1" is the ID of the granted item, not the chosen index; IndexID counts from 1, so 2 is
  // the last reward of the step.
  EXPECT_EQ(granted, std::vector<std::string>{"1"}) << "the second reward of the first step";
  EXPECT_EQ(Body(Run("AddGoldReward_Step_Handler.QueryRecord")).at("RewardedIndexID").as_object().at("300"), 2);
  // Asks for the reward not chosen before: the claim uses up the whole step, not just the one
  // reward.
  EXPECT_TRUE(Refused(Run("AddGoldReward_Step_Handler.ReceiveReward", {{"TargetValue", "300"}, {"IndexID", 1}}),
                      "Error_Received"));
  EXPECT_EQ(granted.size(), 1u);
}

// The days of the run count what each had topped up; a day before the run
// counts for none.
TEST_F(AddGoldStepRoutes, AConsecutiveDayRowNeedsItsDaysOfTopUpsAndIsClaimedOnce) {
  constexpr std::int64_t kDay = 86400;
  // Topped up before the run exists. The next query opens the run from a day before kNoon, so this
  // day, three days back, falls outside it.
  devserver::TopUp(account, 500, kNoon - 3 * kDay);
  const boost::json::object table = Body(Run("AddGoldContinueHandler.QueryTable"));
  EXPECT_TRUE(Refused(Run("AddGoldContinueHandler.QueryRecord", {{"TableID", "OLD"}}), "Error"));
  EXPECT_TRUE(Refused(Run("AddGoldContinueHandler.Receive", {{"ID", "C1"}}), "Error_AddGoldDay"))
      << "the top-up before the run";
  devserver::TopUp(account, 150, kNoon - kDay);
  devserver::TopUp(account, 200, kNoon);
  // A second top-up on the same day adds to the first: 200 + 120 = 320 for today.
  devserver::TopUp(account, 120, kNoon + 60);
  const boost::json::object record = Body(Run("AddGoldContinueHandler.QueryRecord", {{"TableID", table.at("_id")}}));
  const boost::json::object& days = record.at("DayOfGolds").as_object();
  ASSERT_EQ(days.size(), 2u) << "yesterday and today";
  std::vector<std::int64_t> amounts;
  // The amounts are sorted before comparing, so the check does not depend on how the days are
  // keyed or in which order they come.
  for (const auto& day : days) amounts.push_back(day.value().as_int64());
  std::sort(amounts.begin(), amounts.end());
  EXPECT_EQ(amounts, (std::vector<std::int64_t>{150, 320}));
  EXPECT_TRUE(Refused(Run("AddGoldContinueHandler.Receive", {{"ID", "C2"}}), "Error_AddGoldDay")) << "3 days of 100";
  // Only today's 320 reaches 300; yesterday's 150 does not, so one of the two days is missing.
  EXPECT_TRUE(Refused(Run("AddGoldContinueHandler.Receive", {{"ID", "C3"}}), "Error_AddGoldDay")) << "2 days of 300";
  EXPECT_TRUE(Refused(Run("AddGoldContinueHandler.Receive", {{"ID", "C9"}}), "Error_Data"));
  EXPECT_FALSE(Refused(Run("AddGoldContinueHandler.Receive", {{"ID", "C1"}}), "Error"));
  EXPECT_TRUE(Refused(Run("AddGoldContinueHandler.Receive", {{"ID", "C1"}}), "Error_Rewarded"));
  EXPECT_EQ(granted.size(), 1u);
  devserver::TopUp(account, 300, kNoon + kDay);
  // Called directly because Run is fixed at kNoon. With 320 on one day and 300 on the next, the
  // row's two days are complete.
  EXPECT_FALSE(Refused(AddGoldStepRoute("AddGoldContinueHandler.Receive", {{"ID", "C3"}}, account, kNoon + kDay, grant),
                       "Error"))
      << "a second day of 300";
}

TEST_F(AddGoldStepRoutes, TheRankingPlacesTheAccountByItsTopUpsAmongTheSamplePlayers) {
  boost::json::object ranking = Body(Run("AddGoldRankHandler.QueryRankData"));
  // Three sample players and the account itself make four rows.
  ASSERT_EQ(ranking.at("RecordRanks").as_array().size(), 4u);
  EXPECT_EQ(ranking.at("RecordRanks").as_array().back().as_object().at("Name"), "Ann") << "nothing topped up: last";
  EXPECT_EQ(ranking.at("SelfRank"), 4);
  devserver::TopUp(account, 1300, kNoon);
  ranking = Body(Run("AddGoldRankHandler.QueryRankData"));
  EXPECT_EQ(ranking.at("SelfRank"), 2) << "above the two sample players at 1200";
  // SelfRank counts from 1 and the array from 0, so place 2 is element 1.
  EXPECT_EQ(ranking.at("RecordRanks").as_array()[1].as_object().at("Name"), "Ann");
  const boost::json::object table = Body(Run("AddGoldRankHandler.QueryTable"));
  EXPECT_EQ(Body(Run("AddGoldRankHandler.QueryRecord", {{"TableID", table.at("_id")}})).at("AccumulateGold"), 1300);
}

// Once the run is over the place is paid once by mail: its band's reward
// when the top-ups reach the band's minimum, else the first lower band's
// whose minimum they reach.
TEST_F(AddGoldStepRoutes, TheRankingPaysThePlaceItsRunEndsAtOnceByMail) {
  constexpr std::int64_t kDay = 86400;
  struct Case {
    std::int64_t topUp;
    const char* item;  // none: no mail
    std::int64_t count;
  };
  // With four players the place is 1 to 4, so the lowest band is reached only by falling through:
  // 300 misses the minimums of 1000 and 500 and gets the reward of the band at 100. 980 misses
  // 1000 and gets the band at 500, while 50 reaches no minimum and gets no mail.
  for (const Case& c : {Case{0, nullptr, 0}, Case{50, nullptr, 0}, Case{300, "1", 5000}, Case{980, "50", 100},
                        Case{1300, "50", 300}, Case{6000, "50", 300}}) {
    SCOPED_TRACE(c.topUp);
    // The loop shares one fixture, so each case needs a new account; otherwise the earlier run,
    // top-ups and payment would still be on it.
    account = {{"Info", {{"_id", "a1"}, {"Name", "Ann"}, {"FreeGold", 0}, {"RealGold", 0}}}};
    // Opens the run at kNoon, also in the case that tops up nothing, so that it ends six days
    // later.
    Run("AddGoldRankHandler.QueryTable");
    if (c.topUp > 0) devserver::TopUp(account, c.topUp, kNoon);
    devserver::PayTopUpRanking(account, kNoon + 5 * kDay);
    EXPECT_FALSE(account.contains("DevMailsToCome")) << "the run is still on";
    devserver::PayTopUpRanking(account, kNoon + 6 * kDay);
    // A repeat on a later day must not add a second mail.
    devserver::PayTopUpRanking(account, kNoon + 7 * kDay);
    const boost::json::value* mails = account.if_contains("DevMailsToCome");
    if (!c.item) {
      // The key has to be absent altogether; an empty list of mails would fail here.
      EXPECT_EQ(mails, nullptr);
      continue;
    }
    ASSERT_NE(mails, nullptr);
    ASSERT_EQ(mails->as_array().size(), 1u) << "paid once";
    const boost::json::object& items = mails->as_array()[0].as_object().at("Items").as_object();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items.at(c.item), c.count);
  }
}

// The normal card comes with the top-ups that reach its target, for its
// days; a level card with each purchase, up to the most days it holds.
TEST_F(AddGoldStepRoutes, MonthCardsAreHeldFromWhatWasPaidForThem) {
  constexpr std::int64_t kDay = 86400;
  boost::json::object card = Body(Run("MonthCardHandler.QueryMonthCardData"));
  EXPECT_FALSE(card.contains("MonthCardActiveTime") || card.contains("MonthCard_IAP_Lv1_EndTime") ||
               card.contains("MonthCard_IAP_Lv2_EndTime"))
      << "a new account holds no card";
  for (int level : {0, 1, 2}) EXPECT_FALSE(devserver::HoldsMonthCard(account, level, kNoon)) << level;

  devserver::TopUp(account, 200, kNoon);
  EXPECT_FALSE(devserver::HoldsMonthCard(account, 0, kNoon)) << "below the pay target";
  // 200 + 100 = 300 reaches the target, so the card's 30 days count from this top-up. The end is
  // exclusive: held at 29 days, gone at exactly 30.
  devserver::TopUp(account, 100, kNoon);
  EXPECT_TRUE(devserver::HoldsMonthCard(account, 0, kNoon + 29 * kDay));
  EXPECT_FALSE(devserver::HoldsMonthCard(account, 0, kNoon + 30 * kDay));
  card = Body(Run("MonthCardHandler.QueryMonthCardData"));
  EXPECT_EQ(card.at("MonthCardPaid"), 300);
  EXPECT_TRUE(card.contains("MonthCardActiveTime"));

  EXPECT_EQ(devserver::MonthCardOfStoreRow("Shop3_MonthCard_Lv2"), 2);
  EXPECT_EQ(devserver::MonthCardOfStoreRow("Shop3_Gold"), 0);
  // Each purchase adds 30 days to the card's end, so six reach 180 and a seventh would make 210
  // and is refused. The limit of 10 ends the loop even if no purchase is ever refused.
  int bought = 0;
  while (bought < 10 && devserver::BuyMonthCard(account, 1, kNoon)) ++bought;
  EXPECT_EQ(bought, 6) << "180 days at most";
  EXPECT_TRUE(devserver::HoldsMonthCard(account, 1, kNoon + 179 * kDay));
  // The level cards are held separately: buying level 1 gives nothing for level 2.
  EXPECT_FALSE(devserver::HoldsMonthCard(account, 2, kNoon));
  EXPECT_TRUE(Body(Run("MonthCardHandler.QueryMonthCardData")).contains("MonthCard_IAP_Lv1_EndTime"));
}

}  // namespace
