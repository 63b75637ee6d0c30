/*
 * Drives EventRoute directly on an account held in memory, with the time passed in each call, so a
 * test can jump whole days without waiting. The fixture owns the account and hands the same object
 * to every Run; each call therefore sees what the earlier ones left, and the order of calls within
 * a test matters. Its grant counts the calls and gives the account nothing, so balances are set by
 * hand. Refusal and RefusedAs reduce a reply to its error id, and Body parses an answer for a
 * closer look.
 */
#include "routes/EventRoutes.h"

#include "rules/AccountJson.h"
#include "rules/Authority.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using devserver::EventRoute;
using devserver::Reply;

constexpr std::int64_t kDay = 24 * 3600;
// 2024-03-10 12:00 on the game clock, in the server's seconds.
constexpr std::int64_t kNoon = 1710072000;

class EventRoutes : public ::testing::Test {
 protected:
  // Data, clock and GM flag are chosen per call, while account and grant come from the fixture.
  // The GM flag defaults to false, so a test must ask for GM rights.
  Reply Run(std::string_view route, const boost::json::object& data, std::int64_t now, bool gm = false) {
    return EventRoute(route, data, account, gm, now, grant);
  }
  // Parsing a refusal throws, and gtest reports that as a failed test, so Body also asserts that
  // the route answered.
  static boost::json::object Body(const Reply& reply) { return boost::json::parse(reply.body).as_object(); }
  // The error id of a refusal ("" for an answer).
  static std::string Refusal(const Reply& reply) {
    // An answer is a JSON object and starts with '{'; a refusal is the id, an underscore and more
    // text. The empty check must come first, as front() needs a character. Without an underscore,
    // find gives npos and the whole body is the id. An id with its own underscore is cut short:
    // "Error_Time_x" gives "Error".
    if (reply.body.empty() || reply.body.front() == '{') return "";
    return reply.body.substr(0, reply.body.find('_'));
  }

  boost::json::object account{{"Info", {{"_id", "a1"}, {"FreeGold", 0}, {"RealGold", 0}}}};
  int grants = 0;
  // Answers with an entry like a granted one but leaves the account alone, so a test reads grants
  // rather than the account's items.
  devserver::EventGrant grant = [this](boost::json::object&, const std::string& id, std::int64_t count) {
    ++grants;
    return boost::json::object{{"_id", ""}, {"_StaticID", id}, {"Count", count}};
  };
};

TEST_F(EventRoutes, EachVariantPaysOneDayAtATimeForSevenDays) {
  const boost::json::object data{{"TableType", "Activity"}};
  EXPECT_EQ(Refusal(Run("SignInHandler.ReceiveSignInReward", data, kNoon)), "");
  // An hour past noon is still the same game day.
  EXPECT_EQ(Refusal(Run("SignInHandler.ReceiveSignInReward", data, kNoon + 3600)), "Error Received");
  const boost::json::object other{{"TableType", "NewAccount"}};
  EXPECT_EQ(Refusal(Run("SignInHandler.ReceiveSignInReward", other, kNoon)), "") << "each variant has its record";
  // Days 1 to 6 join the claim at noon to make seven; the later claim on day 7 falls on a fresh
  // day and is refused for the count alone.
  for (int day = 1; day < 7; ++day)
    EXPECT_EQ(Refusal(Run("SignInHandler.ReceiveSignInReward", data, kNoon + day * kDay)), "") << day;
  EXPECT_EQ(Refusal(Run("SignInHandler.ReceiveSignInReward", data, kNoon + 7 * kDay)), "Error RewardEnd");
  const boost::json::object record =
      Body(Run("SignInHandler.QuerySignInData", data, kNoon + 7 * kDay)).at("SignInRecord").as_object();
  EXPECT_EQ(record.at("RewardTimes"), 7);
  EXPECT_EQ(Refusal(Run("SignInHandler.QuerySignInData", {{"TableType", "Monthly"}}, kNoon)), "Error NoData");
}

TEST_F(EventRoutes, AMakeUpClaimNeedsAMissedDayAndFiftyDiamonds) {
  const boost::json::object data{{"TableType", "NewAccount"}};
  // The make-up requests name no TableType, yet they work on the record that the NewAccount claim
  // opens.
  EXPECT_EQ(Refusal(Run("SignInHandler.FillSignInReward", {}, kNoon)), "Error Receive not yet") << "nothing claimed";
  ASSERT_EQ(Refusal(Run("SignInHandler.ReceiveSignInReward", data, kNoon)), "");
  // Two days after the first claim, day 1 is missed, so the request gets as far as the price and
  // fails on a balance of 0.
  EXPECT_EQ(Refusal(Run("SignInHandler.FillSignInReward", {}, kNoon + 2 * kDay)), "Error ErrorGoldToFillSibnIn");
  account["Info"].as_object()["RealGold"] = 30;
  account["Info"].as_object()["FreeGold"] = 30;
  EXPECT_EQ(Refusal(Run("SignInHandler.FillSignInReward", {}, kNoon + 2 * kDay)), "") << "the day after the first";
  // The price of 50 takes all 30 of RealGold and 20 of FreeGold, leaving 0 and 10.
  EXPECT_EQ(devserver::Number(devserver::InfoOf(account), "RealGold"), 0) << "the paid part first";
  EXPECT_EQ(devserver::Number(devserver::InfoOf(account), "FreeGold"), 10);
  // With 10 diamonds left the refusal still names the day, not the price: the missed day is looked
  // for before the balance.
  EXPECT_EQ(Refusal(Run("SignInHandler.FillSignInReward", {}, kNoon + 2 * kDay)), "Error Receive not yet")
      << "only today is left, for the daily claim";
  EXPECT_EQ(Refusal(Run("SignInHandler.ReceiveSignInReward", data, kNoon + 2 * kDay)), "")
      << "a make-up does not take today's claim";
}

TEST_F(EventRoutes, TheFirstFailureRewardIsPaidOnceAndResetForGmsOnly) {
  EXPECT_EQ(Body(Run("FirstFailGameHandler.QueryFirstFailGameRecord", {}, kNoon)).at("Rewarded"), 0);
  EXPECT_EQ(Refusal(Run("FirstFailGameHandler.ReceieveFirstFailGameReward", {}, kNoon)), "");
  // One claim pays two entries, each through its own grant call.
  EXPECT_EQ(grants, 2);
  EXPECT_EQ(Refusal(Run("FirstFailGameHandler.ReceieveFirstFailGameReward", {}, kNoon)), "Error Received");
  EXPECT_EQ(Refusal(Run("FirstFailGameHandler.RestartFirstFailGameRecord", {}, kNoon)),
            devserver::GmAccounts::kRefusedID);
  // The refused reset must leave the record as claimed.
  EXPECT_EQ(Body(Run("FirstFailGameHandler.QueryFirstFailGameRecord", {}, kNoon)).at("Rewarded"), 1);
  EXPECT_EQ(Refusal(Run("FirstFailGameHandler.RestartFirstFailGameRecord", {}, kNoon, true)), "");
  EXPECT_EQ(Body(Run("FirstFailGameHandler.QueryFirstFailGameRecord", {}, kNoon)).at("Rewarded"), 0);
  EXPECT_EQ(Refusal(Run("SignInHandler.GMSetReturnTime", {{"TableType", "Return"}}, kNoon)),
            devserver::GmAccounts::kRefusedID);
}

TEST_F(EventRoutes, AReturningPlayerIsOneAwayForAWeek) {
  const auto report = [&](std::int64_t now) {
    return Body(Run("SignInHandler.SaveReturnSignInData", {{"TableType", "Return"}}, now))
        .at("SignInRecord")
        .as_object()
        .at("IsReturn");
  };
  // The reports fall on days 0, 6 and 13. The first has no login before it, a gap of six days is
  // too short, and one of exactly seven counts.
  EXPECT_EQ(report(kNoon), 0);
  EXPECT_EQ(report(kNoon + 6 * kDay), 0);
  EXPECT_EQ(report(kNoon + 13 * kDay), 1);
}

}  // namespace

namespace {

// The online routes' ids contain underscores, which Refusal would cut down to "Error"; this
// fixture adds a check of the whole id.
class DailyDrawRoutes : public EventRoutes {
 protected:
  // The whole error id, underscores included.
  static bool RefusedAs(const Reply& reply, std::string_view inID) {
    // The added underscore ends the id, so "Error_Time" does not match a body that starts with
    // "Error_Times_".
    return reply.body.starts_with(std::string(inID) + "_") || reply.body == inID;
  }
};

TEST_F(DailyDrawRoutes, TheLuckyCatPlaysEachStepOnceForItsCost) {
  account["Info"].as_object()["FreeGold"] = 1000;
  const boost::json::object table = Body(Run("LuckyCatHandler.QueryTable", {}, kNoon));
  ASSERT_EQ(table.at("Datas").as_array().size(), 3u);
  for (const char* step : {"1", "2", "3"}) {
    const Reply reply = Run("LuckyCatHandler.Play", {}, kNoon);
    ASSERT_EQ(Refusal(reply), "") << step;
    EXPECT_EQ(Body(reply).at("NowStepID").as_string(), step);
  }
  EXPECT_EQ(Refusal(Run("LuckyCatHandler.Play", {}, kNoon)), "Error Data End");
  EXPECT_EQ(Body(Run("LuckyCatHandler.QueryRecord", {}, kNoon)).at("StepID"), "3");
  EXPECT_EQ(Body(Run("NewAccountLuckyCatHandler.QueryRecord", {}, kNoon)).at("StepID"), "") << "its own record";
  // Sets the balance outright, whatever the three plays cost or won, to less than the other cat's
  // first step costs.
  account["Info"].as_object()["FreeGold"] = 10;
  EXPECT_EQ(Refusal(Run("NewAccountLuckyCatHandler.Play", {}, kNoon)), "Error Not Enough Gold");
}

TEST_F(DailyDrawRoutes, TheSlotMachinesFirstPlayOfADayIsFreeAndTheBoardHoldsTheJackpot) {
  const boost::json::object record = Body(Run("LittleMaryHandler.QueryRecord", {}, kNoon));
  const boost::json::array& board = record.at("PoolItemDatas").as_array();
  ASSERT_EQ(board.size(), 16u);
  EXPECT_TRUE(std::any_of(board.begin(), board.end(), [](const boost::json::value& cell) {
    return cell.as_object().at("ItemID") == "41";
  }));
  // Both balances are 0 here, so an accepted play must have been free, and the next one on the
  // same day is refused.
  const Reply free = Run("LittleMaryHandler.LittleMary", {{"PlayTime", 1}}, kNoon);
  ASSERT_EQ(Refusal(free), "");
  EXPECT_EQ(Body(free).at("NowPlayTimes"), 1);
  EXPECT_EQ(Refusal(Run("LittleMaryHandler.LittleMary", {{"PlayTime", 1}}, kNoon)), "Gold Not Enough");
  // Ten plays less the free one leave nine at 199 diamonds, 1791 in all. That spends the whole
  // balance, so the board's reset below cannot be paid.
  account["Info"].as_object()["FreeGold"] = 199 * 9;
  EXPECT_EQ(Refusal(Run("LittleMaryHandler.LittleMary", {{"PlayTime", 10}}, kNoon + kDay)), "")
      << "a new day's ten-play counts the free play";
  EXPECT_EQ(Refusal(Run("LittleMaryHandler.ResetRewardPool", {}, kNoon + kDay)), "Gold Not Enough");
}

// Each step unlocks its table's minutes after the claim before it (the
// first after the first look), whatever the last step's wait was.
TEST_F(DailyDrawRoutes, AnOnlineStepUnlocksItsTablesMinutesAfterTheLastClaim) {
  const boost::json::object tables = Body(Run("OnlineRewardHandler.QueryTables", {}, kNoon));
  ASSERT_EQ(tables.at("TableList").as_array().size(), 1u);
  const boost::json::array& steps = tables.at("TableList").as_array()[0].at("LoginRewards").as_array();
  ASSERT_EQ(steps.size(), 4u);
  // This first look starts the first step's wait; the loop counts from the same moment.
  Run("OnlineRewardHandler.QueryRecord", {}, kNoon);
  std::int64_t from = kNoon;
  for (std::size_t step = 0; step < steps.size(); ++step) {
    SCOPED_TRACE(step + 1);
    // WaitTime is in minutes and the clock in seconds. One second before the end is refused, and
    // the exact end is accepted.
    const std::int64_t wait = steps[step].at("WaitTime").as_int64() * 60;
    EXPECT_TRUE(RefusedAs(Run("OnlineRewardHandler.ReceiveReward", {}, from + wait - 1), "Error_Time"));
    const Reply claim = Run("OnlineRewardHandler.ReceiveReward", {}, from + wait);
    ASSERT_EQ(Refusal(claim), "");
    EXPECT_EQ(Body(claim).at("OnlineRewardRecord").as_object().at("RewardTimes"), static_cast<std::int64_t>(step + 1));
    // The claim was made at from + wait, and the next step's wait runs from there.
    from += wait;
  }
  // A further day does not start the four steps again.
  EXPECT_TRUE(RefusedAs(Run("OnlineRewardHandler.ReceiveReward", {}, from + kDay), "Error_RewardFinish"));
  EXPECT_EQ(Body(Run("OnlineRewardHandler.QueryRecord_NewAccount", {}, kNoon)).at("RewardTimes"), 0);
}

}  // namespace
