/*
 * Runs the seven-day sign-ins against scripted replies: a test sets an answer or a refusal for a
 * route, calls the manager, then checks the callback, the cached data set and how many requests
 * went out. An answer has to be scripted before the call that needs it, because the reply arrives
 * before that call returns. Data builds the query replies, while Query and Claim wrap the two main
 * calls and turn their callbacks into plain results. Most outcomes hang on whether the record's
 * last claim falls on the game clock's day, which is 10 March 2024 unless a test moves it.
 */
#include "events/SignInManager.h"

#include "events/testing/EventsFixture.h"
#include "foundation/core/TimeHelper.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using events_testing::EventsTest;
using Variant = SignInManager::SevenDaySignIn;

constexpr std::string_view kQuery = SignInManager::QuerySignInDataRoute;
constexpr std::string_view kClaim = SignInManager::ReceiveSignInRewardRoute;

class SignIn : public EventsTest {
 protected:
  void SetUp() override {
    EventsTest::SetUp();
    // The selection is static and outlives the account root, so a variant left selected by one
    // test would change when the next one may answer from its cache.
    SignInManager::SetNowSelect(Variant::NewAccount);
  }
  void TearDown() override {
    SignInManager::SetNowSelect(Variant::NewAccount);
    EventsTest::TearDown();
  }

  SignInManager& signIns() { return *root->SignInManager; }

  // A data set of `inEntries` rewards whose record holds `inTimes` claims,
  // the last at that game-clock text ("" never).
  static std::string Data(int inEntries, int inTimes, const std::string& inLast) {
    std::string rewards;
    // Days count from 1 and the comma goes before each entry but the first: two entries give
    // {"Day":1},{"Day":2}.
    for (int i = 0; i < inEntries; ++i) rewards += (i ? "," : "") + std::string(R"({"Day":)") + std::to_string(i + 1) + "}";
    std::string record = R"({"RewardTimes":)" + std::to_string(inTimes);
    // Without a last claim the key is left out rather than sent as empty text: Data(7, 0, "") has
    // a record of just {"RewardTimes":0}.
    if (!inLast.empty()) record += R"(,"LastRewardTime":")" + inLast + "\"";
    return R"({"SignInTable":{"Rewards":[)" + rewards + R"(]},"SignInRecord":)" + record + "}}";
  }
  void Query(Variant inVariant, bool inForce = false) {
    int calls = 0;
    signIns().QuerySignInData(inVariant, [&] { ++calls; }, inForce);
    // Checked right after the call, so a callback that comes late, twice or not at all fails here,
    // for cached and asked answers alike.
    EXPECT_EQ(calls, 1) << "one callback per query";
  }
  // The claim's answer: -1 for none, else the number of items.
  int Claim(Variant inVariant) {
    // Stays -2 when the callback never runs, which keeps silence apart from the -1 of an
    // empty-handed answer.
    int got = -2;
    signIns().ReciveReward(inVariant, [&](const std::vector<ItemData>* items) {
      got = items ? static_cast<int>(items->size()) : -1;
    });
    return got;
  }
};

TEST_F(SignIn, TheDayRulesTurnAtMidnightOfTheGameClock) {
  const DateTime evening = *DateTime::TryCreate(2024, 3, 10, 23, 59, 0);
  const DateTime nextMorning = *DateTime::TryCreate(2024, 3, 11, 0, 1, 0);
  // The calendar date decides, not the hours between: 23:59 and 0:00 of 10 March are one day,
  // while 23:59 and 0:01 two minutes later are two.
  EXPECT_TRUE(SignInManager::IsTheSameDay(evening, *DateTime::TryCreate(2024, 3, 10, 0, 0, 0)));
  EXPECT_FALSE(SignInManager::IsTheSameDay(evening, nextMorning));
  EXPECT_FALSE(SignInManager::IsTheSameDay(DateTime::MinValue(), DateTime::MinValue())) << "never is no day";
  EXPECT_TRUE(SignInManager::IsTheYesterday(evening, nextMorning));
  // A record that was never claimed passes as claimed yesterday, although the dates are far apart.
  EXPECT_TRUE(SignInManager::IsTheYesterday(DateTime::MinValue(), nextMorning));
  EXPECT_FALSE(SignInManager::IsTheYesterday(nextMorning, nextMorning));
  // Absence is counted in dates. From 10 March 23:59 to 17 March 0:00 is little more than six
  // times 24 hours but seven dates, so it passes; one minute earlier it is still 16 March, six
  // dates, and fails.
  EXPECT_TRUE(SignInManager::IsTheReturn(evening, *DateTime::TryCreate(2024, 3, 17, 0, 0, 0), 7));
  EXPECT_FALSE(SignInManager::IsTheReturn(evening, *DateTime::TryCreate(2024, 3, 16, 23, 59, 0), 7));
  // A missing time is no return even with a threshold of zero days.
  EXPECT_FALSE(SignInManager::IsTheReturn(DateTime::MinValue(), nextMorning, 0));
}

TEST_F(SignIn, AClaimedDayIsServedFromTheCacheUntilMidnight) {
  SetGameClock(23, 59);
  Answer(std::string(kQuery), Data(7, 0, ""));
  Answer(std::string(kClaim), R"({"Items":[{"_id":"u1","_StaticID":"1","Count":1000}]})");
  Query(Variant::NewAccount);
  EXPECT_EQ(Claim(Variant::NewAccount), 1);
  // The claim itself moves the cached record from 0 to 1 and stamps it with today, with no new
  // query. The unforced query below relies on that stamp to stay local.
  EXPECT_EQ(signIns().SignInData->SignInRecord.RewardTimes, 1);
  EXPECT_TRUE(signIns().SignInData->SignInRecord.IsRewardedToday());

  SetGameClock(23, 59, 30);
  Query(Variant::NewAccount);
  EXPECT_EQ(Sent(kQuery), 1u) << "claimed today: the data cannot change before tomorrow";
  Query(Variant::NewAccount, true);
  EXPECT_EQ(Sent(kQuery), 2u) << "forced";

  // The last argument moves the clock on by a day, to 0:01 on 11 March. The claim is two minutes
  // old but belongs to yesterday, so the cache no longer answers.
  SetGameClock(0, 1, 0, 1);
  Answer(std::string(kQuery), Data(7, 1, "2024/3/10 23:59:0"));
  Query(Variant::NewAccount);
  EXPECT_EQ(Sent(kQuery), 3u) << "a new day asks the server";
}

TEST_F(SignIn, AnotherVariantAlwaysAsksAndIsSelectedEvenOnAnError) {
  Answer(std::string(kQuery), Data(7, 1, "2024/3/10 9:0:0"));
  Query(Variant::NewAccount);
  Query(Variant::NewAccount);
  EXPECT_EQ(Sent(kQuery), 1u);

  Refuse(std::string(kQuery));
  // The selection changes although the query fails, while the cached data and its variant stay.
  // The selected and the cached variant can therefore differ, and neither can stand in for the
  // other.
  Query(Variant::Activity);
  EXPECT_EQ(Sent(kQuery), 2u);
  EXPECT_EQ(LastBody(kQuery).at("TableType"), "Activity");
  EXPECT_EQ(SignInManager::NowSelectType(), Variant::Activity);
  ASSERT_NE(signIns().SignInData, nullptr) << "the error keeps what was cached";
  EXPECT_EQ(signIns().SignInDataType, Variant::NewAccount) << "which still says whose it is";

  // Activity is selected by now and the cached record was claimed today, yet that record is
  // NewAccount's, so the server is asked again.
  Query(Variant::Activity);
  EXPECT_EQ(Sent(kQuery), 3u) << "the cache holds another variant's data";
  EXPECT_EQ(Claim(Variant::Activity), -1) << "nor does a claim pass on it";
  EXPECT_EQ(Sent(kClaim), 0u);
}

TEST_F(SignIn, AClaimAdvancesOnlyTheRecordOfItsOwnVariant) {
  // The last claim is on 9 March, which leaves today open and lets the claim go out.
  Answer(std::string(kQuery), Data(7, 2, "2024/3/9 9:0:0"));
  Answer(std::string(kClaim), R"({"Items":[{"_id":"u1","_StaticID":"1","Count":1000}]})");
  Query(Variant::NewAccount);
  auto other = std::make_shared<QueryAllSignInData>();
  other->SignInRecord.RewardTimes = 4;
  // The returning player's data arrives while the claim is on its way.
  http->onRequest = [&](const std::string& route, const boost::json::object&) {
    // Swaps the cache when the claim is requested, before its reply is handled, so the reply meets
    // a data set it was not made for.
    if (route == kClaim) {
      signIns().SignInData = other;
      signIns().SignInDataType = Variant::Return;
    }
  };
  EXPECT_EQ(Claim(Variant::NewAccount), 1) << "the server granted it";
  // Advancing whatever is cached when the reply lands would make this 5 and cost the returning
  // player a day.
  EXPECT_EQ(other->SignInRecord.RewardTimes, 4);
  EXPECT_EQ(LastBody(kClaim).at("TableType"), "NewAccount");
}

TEST_F(SignIn, CompletionCountsSevenClaimsAndTheBonusEntryStillClaims) {
  EXPECT_TRUE(signIns().IsAllComplate()) << "no data";
  Answer(std::string(kQuery), Data(8, 6, "2024/3/9 9:0:0"));
  Query(Variant::NewAccount);
  EXPECT_FALSE(signIns().IsAllComplate());
  Answer(std::string(kQuery), Data(8, 7, "2024/3/9 9:0:0"));
  Query(Variant::NewAccount, true);
  EXPECT_TRUE(signIns().IsAllComplate());

  // Completion and claiming have different limits: seven claims complete the sign-in, but a claim
  // is stopped by the number of entries. With 8 entries and 7 claims, one is left.
  Answer(std::string(kClaim), R"({"Items":[{"_id":"u1","_StaticID":"1","Count":1}]})");
  EXPECT_EQ(Claim(Variant::NewAccount), 1) << "the eighth entry is claimable";
  EXPECT_EQ(Claim(Variant::NewAccount), -1) << "claimed today";
  EXPECT_EQ(Sent(kClaim), 1u);

  // The last claim goes back to 9 March so that the day rule cannot refuse; 7 claims of 7 entries
  // alone must stop it.
  Answer(std::string(kQuery), Data(7, 7, "2024/3/9 9:0:0"));
  Query(Variant::NewAccount, true);
  EXPECT_EQ(Claim(Variant::NewAccount), -1) << "every entry taken";
  EXPECT_EQ(Sent(kClaim), 1u);
}

TEST_F(SignIn, AMakeUpClaimCostsFiftyDiamondsButNeverBelowZero) {
  // Less than the price of 50, and the request is still sent. On success 40 - 50 would give -10,
  // which is held at 0.
  root->AccountData->Info->SetGold(40);
  Answer(std::string(kQuery), Data(7, 2, "2024/3/10 9:0:0"));
  Query(Variant::NewAccount);
  Refuse(std::string(SignInManager::FillSignInRewardRoute));
  // A null callback must be accepted, also when the server refuses.
  signIns().FillSignInReward(nullptr);
  EXPECT_EQ(root->AccountData->Info->Gold(), 40) << "a refusal costs nothing";
  // Lifts the refusal so that the same route can grant the next request.
  http->errors.clear();
  Answer(std::string(SignInManager::FillSignInRewardRoute), R"({"Items":[{"_id":"u1","_StaticID":"1","Count":1}]})");
  bool granted = false;
  signIns().FillSignInReward([&](const std::vector<ItemData>* items) { granted = items != nullptr; });
  EXPECT_TRUE(granted);
  EXPECT_EQ(root->AccountData->Info->Gold(), 0);
  // A make-up advances the record like a daily claim, from 2 to 3; the refused attempt added
  // nothing.
  EXPECT_EQ(signIns().SignInData->SignInRecord.RewardTimes, 3);
}

TEST_F(SignIn, TheReturningPlayerReportKeepsTheRecordWithAnEmptyTable) {
  // The reply has no SignInTable, so the data set it leaves in the cache has a record but no
  // rewards.
  Answer(std::string(SignInManager::SaveReturnSignInDataRoute),
         R"({"SignInRecord":{"RewardTimes":3,"IsReturn":1,"LastRewardTime":"2024/3/10 8:0:0"},)"
         R"("ReturnSignInDays":{"Days":14}})");
  bool called = false;
  signIns().SaveReturnLastSignInTime([&] { called = true; });
  EXPECT_TRUE(called);
  EXPECT_EQ(LastBody(SignInManager::SaveReturnSignInDataRoute).at("TableType"), "Return");
  ASSERT_NE(signIns().SignInData, nullptr);
  EXPECT_TRUE(signIns().SignInData->SignInRecord.IsReturn);
  EXPECT_TRUE(signIns().SignInData->SignInTable.Rewards.empty());
  EXPECT_EQ(signIns().SignInData->ReturnSignInDays.Days, 14);
  EXPECT_EQ(SignInManager::NowSelectType(), Variant::NewAccount) << "the report selects nothing";

  // The cache answers for the selected variant alone, and the report left NewAccount selected.
  // With Return selected, its claim of 10 March counts as today's and no request is needed.
  SignInManager::SetNowSelect(Variant::Return);
  Query(Variant::Return);
  EXPECT_EQ(Sent(kQuery), 0u) << "claimed today on the returned record";

  signIns().ClearCache();
  EXPECT_EQ(signIns().SignInData, nullptr);
  Query(Variant::Return);
  EXPECT_EQ(Sent(kQuery), 1u) << "a day change drops the cache";
}

TEST_F(SignIn, GmRequestsReplaceOnlyTheirVariantsRecord) {
  Answer(std::string(kQuery), Data(7, 5, "2024/3/10 9:0:0"));
  Query(Variant::NewAccount);
  Answer(std::string(SignInManager::GMResetRewardTimeRoute), R"({"RewardTimes":0})");
  Answer(std::string(SignInManager::GMSetReturnTimeRoute), R"({"RewardTimes":2,"IsReturn":1})");
  int calls = 0;
  // The cache holds NewAccount's data, so the returning player's reply of 2 claims runs the
  // callback but is not stored. The reset below is for the cached variant and turns 5 into 0.
  signIns().GMSetReturnTime([&] { ++calls; });
  EXPECT_EQ(signIns().SignInData->SignInRecord.RewardTimes, 5) << "the returning player's record is another's";
  signIns().GMResetRewardTime([&] { ++calls; });
  EXPECT_EQ(signIns().SignInData->SignInRecord.RewardTimes, 0);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(LastBody(SignInManager::GMResetRewardTimeRoute).at("TableType"), "NewAccount");
}

TEST(SignRewardInfo, TheIconPathAddsTheItemFolderWhenNoneIsNamed) {
  SignRewardInfo info;
  // An empty name stays empty rather than becoming the bare folder Icon/Item/.
  EXPECT_EQ(info.IconFullName(), "");
  info.IconName = "Icon/Gift/box";
  EXPECT_EQ(info.IconFullName(), "Icon/Gift/box");
  info.IconName = "coin";
  EXPECT_EQ(info.IconFullName(), "Icon/Item/coin");
}

}  // namespace
