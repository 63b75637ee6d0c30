/*
 * Calls SignInRoute directly on one in-memory account, with no server behind it, and checks the
 * replies and what the account paid. The account lives in the fixture, so within a test each call
 * sees what earlier calls left, and the order of the calls matters. The grant and mail callbacks
 * only record what they are handed, which lets a test tell items granted at once from items sent
 * as mail. Time is passed with each call, so days and months go by through arithmetic on kNoon.
 */
#include "routes/SignInRoutes.h"

#include "rules/AccountJson.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using devserver::Reply;
using devserver::SignInRoute;

// 2024-03-10 12:00 on the game clock, in the server's seconds.
constexpr std::int64_t kNoon = 1710072000;
constexpr std::int64_t kDay = 24 * 3600;

class SignInRoutes : public ::testing::Test {
 protected:
  // Uses the fixture's account and callbacks for each call; a test names only the route, and the
  // time or request data when they matter.
  Reply Run(std::string_view route, std::int64_t now = kNoon, const boost::json::object& data = {}) {
    return SignInRoute(route, data, account, now, grant, mail);
  }
  // Parsing throws on text that is not JSON, so a refusal met where an answer was expected fails
  // the test instead of passing unseen.
  static boost::json::object Body(const Reply& reply) { return boost::json::parse(reply.body).as_object(); }
  // The id must open the body and be followed directly by "_": "Error Received" matches "Error
  // Received_...", while "Error Receive" does not.
  static bool Refused(const Reply& reply, const std::string& id) { return reply.body.rfind(id + "_", 0) == 0; }
  std::int64_t Diamonds() { return devserver::Number(devserver::InfoOf(account), "RealGold"); }

  boost::json::object account{{"Info", {{"_id", "a1"}, {"FreeGold", 0}, {"RealGold", 1000}}}};
  std::vector<std::string> granted;
  // Records the id and leaves the account alone, so a change in Diamonds() comes from the route's
  // own charge.
  devserver::EventGrant grant = [this](boost::json::object&, const std::string& id, std::int64_t count) {
    granted.push_back(id);
    return boost::json::object{{"_id", ""}, {"_StaticID", id}, {"Count", count}};
  };
  // What went to the mail box: what each mail is for, and its items.
  std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::int64_t>>>> mailed;
  devserver::ServerMailer mail = [this](boost::json::object&, std::string_view inFor,
                                        const std::vector<std::pair<std::string, std::int64_t>>& inItems) {
    mailed.emplace_back(std::string(inFor), inItems);
  };
};

TEST_F(SignInRoutes, TheMonthPaysOneDayADayAndMakeUpsCostMoreEachTime) {
  const boost::json::object table = Body(Run("SignIn_MonthHandler.QueryTable"));
  EXPECT_EQ(table.at("Month"), 3);
  EXPECT_EQ(table.at("Rewards").as_array().size(), 31u);

  EXPECT_TRUE(Refused(Run("SignIn_MonthHandler.FillSignInReward"), "Error Receive not yet"));
  const boost::json::object claim = Body(Run("SignIn_MonthHandler.Receive"));
  EXPECT_EQ(claim.at("Record").at("RewardTimes"), 1);
  EXPECT_EQ(claim.at("DropItems").at(0).at("_StaticID"), "3001") << "day 1's reward";
  EXPECT_TRUE(Refused(Run("SignIn_MonthHandler.Receive"), "Error Received"));

  std::vector<std::int64_t> costs;
  // The 10th allows ten days in the month; one is claimed above, which leaves nine make-ups.
  for (int i = 0; i < 9; ++i) {
    const Reply fill = Run("SignIn_MonthHandler.FillSignInReward");
    ASSERT_FALSE(Refused(fill, "Error")) << i << ": " << fill.body;
    costs.push_back(Body(fill).at("CostGold").as_int64());
  }
  EXPECT_EQ(costs.front(), 10);
  EXPECT_EQ(costs[1], 15);
  // The prices run 10, 15, 20 up to 50, so nine of them come to 270 and leave 730 diamonds.
  EXPECT_EQ(Diamonds(), 1000 - (10 + 50) * 9 / 2) << "each make-up charged";
  EXPECT_TRUE(Refused(Run("SignIn_MonthHandler.FillSignInReward"), "Error Receive Limit")) << "ten days on the 10th";
  EXPECT_EQ(granted.size(), 10u);
}

TEST_F(SignInRoutes, AMakeUpWithTooFewDiamondsTakesNothingAndANewMonthStartsAgain) {
  // Five diamonds lie below the first make-up's price of 10.
  account["Info"].as_object()["RealGold"] = 5;
  ASSERT_FALSE(Refused(Run("SignIn_MonthHandler.Receive"), "Error"));
  EXPECT_TRUE(Refused(Run("SignIn_MonthHandler.FillSignInReward"), "Error ErrorGoldToFillSibnIn"));
  EXPECT_EQ(Diamonds(), 5);
  EXPECT_EQ(Body(Run("SignIn_MonthHandler.QueryRecord")).at("RewardTimes"), 1);

  // 22 days after 10 March is 1 April, the first day on which the record must start again.
  const std::int64_t april = kNoon + 22 * kDay;
  const boost::json::object record = Body(Run("SignIn_MonthHandler.QueryRecord", april));
  EXPECT_EQ(record.at("Month"), 4);
  EXPECT_EQ(record.at("RewardTimes"), 0);
}

TEST_F(SignInRoutes, TheGiftCodeIsRedeemedOnceAndExactlyAsTyped) {
  EXPECT_TRUE(Refused(Run("SerialNumberHandler.ExchangeSerialNumber", kNoon, {{"SN", "welcome"}}), "SNNotFoundError"));
  EXPECT_FALSE(Refused(Run("SerialNumberHandler.ExchangeSerialNumber", kNoon, {{"SN", "WELCOME"}}), "SN"));
  const Reply again = Run("SerialNumberHandler.ExchangeSerialNumber", kNoon, {{"SN", "WELCOME"}});
  EXPECT_EQ(again.body, "SNExchangedError_SNExchangedError");
  // The client reads nothing of the answer: the items are a mail to take.
  EXPECT_TRUE(granted.empty());
  ASSERT_EQ(mailed.size(), 1u);
  EXPECT_EQ(mailed[0].second, (std::vector<std::pair<std::string, std::int64_t>>{{"3001", 3}}));
}

TEST_F(SignInRoutes, TheFirstTopUpGiftNeedsPaidDiamondsAndIsTakenOnce) {
  account["Info"].as_object()["RealGold"] = 0;
  EXPECT_EQ(Body(Run("FirstAddGoldHandler.QueryFirstAddGoldRecord")).at("Complated"), false);
  EXPECT_TRUE(Refused(Run("FirstAddGoldHandler.ReceieveFirstAddGoldReward"), "Error_NoComplated"));
  account["Info"].as_object()["RealGold"] = 60;
  ASSERT_FALSE(Refused(Run("FirstAddGoldHandler.ReceieveFirstAddGoldReward"), "Error"));
  EXPECT_EQ(granted, (std::vector<std::string>{"50", "3001"}));
  EXPECT_TRUE(Refused(Run("FirstAddGoldHandler.ReceieveFirstAddGoldReward"), "Error_Rewarded"));
  const boost::json::object record = Body(Run("FirstAddGoldHandler.QueryFirstAddGoldRecord"));
  EXPECT_EQ(record.at("Complated"), true);
  EXPECT_EQ(record.at("Rewarded"), true);
}

}  // namespace

namespace {

TEST_F(SignInRoutes, EachCarnivalRunsFromItsFirstQueryAndPaysItsFinalRewardOnce) {
  const boost::json::object fresh{{"IsQueryNewAccount", true}};
  const boost::json::object event{{"IsQueryNewAccount", false}};
  const boost::json::object table = Body(Run("CarnivalHandler.QueryTable", kNoon, fresh));
  EXPECT_EQ(table.at("QuestVersionID"), "260");
  EXPECT_EQ(table.at("StartTime"), "2024/3/10 0:0:0");
  EXPECT_EQ(Body(Run("CarnivalHandler.QueryTable", kNoon + 2 * kDay, fresh)).at("StartTime"), "2024/3/10 0:0:0")
      << "the run is kept";
  EXPECT_EQ(Body(Run("CarnivalHandler.QueryTable", kNoon + kDay, event)).at("QuestVersionID"), "261");

  EXPECT_EQ(Body(Run("CarnivalHandler.QueryRecord", kNoon, fresh)).at("IsRewarded"), false);
  EXPECT_TRUE(Refused(Run("CarnivalHandler.Receive", kNoon, fresh), "Error_ErrorNoReward")) << "its quests first";
  // The run's quests 26001 and 26002 finished, as the quest routes keep them.
  std::vector<std::uint8_t> finished(26002 / 8 + 1, 0);
  // Quest n is bit n % 8 of byte n / 8. Both quests fall in byte 3250, as bits 1 and 2, which is
  // also the last byte of the 3251 allocated.
  for (int quest : {26001, 26002}) finished[quest / 8] |= static_cast<std::uint8_t>(1u << (quest % 8));
  account["QuestProgress"] = boost::json::object{{"Progress", devserver::Base64(finished)}};
  EXPECT_EQ(Body(Run("CarnivalHandler.QueryRecord", kNoon, fresh)).at("ComplateQuestCount"), 2);
  EXPECT_FALSE(Body(Run("CarnivalHandler.Receive", kNoon, fresh)).at("Items").as_array().empty());
  EXPECT_EQ(Body(Run("CarnivalHandler.QueryRecord", kNoon, fresh)).at("IsRewarded"), true);
  EXPECT_EQ(Body(Run("CarnivalHandler.QueryRecord", kNoon, event)).at("IsRewarded"), false) << "variants apart";
  // Emptied here so that the last check covers the two refused claims alone.
  granted.clear();
  EXPECT_TRUE(Refused(Run("CarnivalHandler.Receive", kNoon, fresh), "Error_ErrorRewarded"));
  // The event run began with the query on 11 March, so its seven days end on the 17th; this claim
  // comes on the 18th.
  EXPECT_TRUE(Refused(Run("CarnivalHandler.Receive", kNoon + 8 * kDay, event), "Error_ErrorData"));
  EXPECT_TRUE(granted.empty());
}

}  // namespace
