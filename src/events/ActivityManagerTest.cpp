/*
 * Runs an account root's ActivityManager against canned HTTP replies and errors set by route, and
 * checks the records, the diamonds, the request bodies and the quest reports. SetUp fills two
 * small static tables before it builds the root, and TearDown undoes both. The quest reports are
 * not read from the quest manager but picked out of its log lines, so those tests depend on the
 * wording of that log. Replies arrive before the request call returns, which lets each test check
 * the result on the next line.
 */
#include "events/ActivityManager.h"

#include "app/testing/AppTestFixture.h"
#include "battle/model/SceneData.h"
#include "engine/testing/LogCapture.h"
#include "events/model/ActivityStaticData.h"
#include "quests/QuestManager.h"
#include "startup/AccountManager.h"
#include "tables/LocalizationText.h"
#include "tables/catalogue/SceneStaticData.h"

#include <boost/json.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace json = boost::json;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// An account root signed in as "acc-1" with 500 diamonds, over an activity
// table of a trial (three attempts, two paid ones at 50 and 100), an
// expedition, a world boss mode, a row without paid attempts and an
// unlimited co-op row, and a stage of each plus one of no activity.
class ActivityManagerTest : public app_testing::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    // ResetCosts lists the paid attempts' prices in order, split by a dash, so T offers one at 50
    // and then one at 100. C's Count of -1 is the unlimited case.
    ASSERT_TRUE(ActivityStaticData::InitStaticData("ID,Type,Group,Count,ResetCosts\n"
                                                   "T,Element,8,3,50-100\n"
                                                   "E,Expedition,54,1,\n"
                                                   "W,WBoss,7,1,\n"
                                                   "N,Holiday,2,2,\n"
                                                   "C,NetPVE,52,-1,\n",
                                                   true));
    // Scene 1004 leaves Activity empty on purpose, and 1005 asks for level 30, which the level 10
    // account below cannot reach.
    ASSERT_TRUE(SceneStaticData::InitStaticData("ID,SceneType,Activity,MinLevel\n"
                                                "1001,5,T,1\n1002,16,E,1\n1003,13,W,1\n1004,1,,1\n1005,5,C,30\n",
                                                true));
    root = std::make_unique<AccountManager>();
    root->AccountData = std::make_shared<::AccountData>();
    root->AccountData->Info->_id = "acc-1";
    root->AccountData->Info->Level = 10;
    root->AccountData->Info->SetGold(500);
  }
  void TearDown() override {
    // The root goes first, while the tables it was built over still exist. The tables are static
    // and would otherwise carry over into the next test.
    root.reset();
    SceneStaticData::ResetForTests();
    ActivityStaticData::ResetForTests();
    AppTest::TearDown();
  }
  ActivityManager& activities() { return *root->ActivityManager; }
  std::vector<ActivityData>& records() { return root->AccountData->ActivityDatas; }
  // Gives the last body sent on the route, or an empty object if none was. The two standing keys
  // are removed so that only the request's own keys remain.
  json::object Body(const std::string& inRoute) const {
    auto sent = http->Routes(inRoute);
    if (sent.empty()) return {};
    json::object body = sent.back().body;
    for (const char* standing : {"DBID", "SessionID"}) body.erase(standing);
    return body;
  }
  // The quest reports of the end of a stage, as "Type value value2".
  std::vector<std::string> Reports(const std::string& inScene, const std::map<std::string, int, std::less<>>& inKilled,
                                   bool inRewarded, float inDamageRate = 0) {
    // The capture must exist before OnEndScene runs, or the report lines are missed.
    engine::testing::LogCapture log;
    SceneData scene;
    scene.SceneID = inScene;
    scene.PveDmgRate = inDamageRate;
    activities().OnEndScene(scene, inKilled, inRewarded);
    std::vector<std::string> reports;
    // A line such as "[QuestManager] progress StageCount_Trial 1 0" is kept as "StageCount_Trial 1
    // 0"; lines that do not begin with this prefix are ignored.
    constexpr std::string_view prefix = "[QuestManager] progress ";
    for (const auto& line : log.Lines())
      if (line.text.rfind(prefix, 0) == 0) reports.push_back(line.text.substr(prefix.size()));
    return reports;
  }

  std::unique_ptr<AccountManager> root;
};

TEST_F(ActivityManagerTest, PaidAttemptsFollowTheRowsPricesAndAnEmptyPriceListNeverOffersOne) {
  struct Case {
    const char* activity;
    int count;
    int retry;
    bool checkCount;
    int cost;
    bool canReset;
  };
  // For T the cost is the price at position RetryCount: 0 gives 50, 1 gives 100, and 2 is past the
  // list, so the cost is 0 and no reset is offered. checkCount turns true once 2 of 3 attempts are
  // used, and stays true for unlimited C even at 99. The unknown "gone" gets false and 0
  // throughout.
  for (const Case& c : {Case{"T", 3, 0, false, 50, true}, Case{"T", 3, 1, false, 100, true},
                        Case{"T", 3, 2, false, 0, false}, Case{"T", 2, 0, true, 50, true},
                        Case{"N", 2, 0, false, 0, false}, Case{"C", 99, 0, true, 0, false},
                        Case{"gone", 0, 0, false, 0, false}}) {
    // The record is built by hand and never added to the account, so these answers come from it
    // and the static table alone.
    ActivityData record;
    record.Activity = c.activity;
    record.Count = c.count;
    record.RetryCount = c.retry;
    const std::string label = std::string(c.activity) + " " + std::to_string(c.count) + "/" + std::to_string(c.retry);
    EXPECT_EQ(record.CheckCount(), c.checkCount) << label;
    EXPECT_EQ(record.GetResetCost(), c.cost) << label;
    EXPECT_EQ(record.CheckCanReset(), c.canReset) << label;
  }
}

TEST_F(ActivityManagerTest, AttemptsLeftAreNeverNegativeAndUnknownRowsHaveNone) {
  EXPECT_EQ(activities().GetNowCanJoinCount("T"), 3) << "no record: the row's count";
  records().push_back(ActivityData{.Activity = "T", .Count = 1});
  EXPECT_EQ(activities().GetNowCanJoinCount("T"), 2);
  // A count above the row's 3 stands for a row lowered after the attempts were used; 3 - 7 must
  // come out as 0.
  records().back().Count = 7;
  EXPECT_EQ(activities().GetNowCanJoinCount("T"), 0) << "the server lowered the row's count";
  EXPECT_EQ(activities().GetNowCanJoinCount("nothing"), 0);
  EXPECT_EQ(activities().GetNowCanJoinCount(nullptr), 0);

  // Comparing addresses proves that the stage lookup returns the account's own record and not a
  // copy.
  EXPECT_EQ(activities().GetActivityData(*SceneStaticData::GetStaticData("1001")), &records().back());
  EXPECT_EQ(activities().GetActivityData(*SceneStaticData::GetStaticData("1004")), nullptr) << "no activity";
  EXPECT_FALSE(activities().CanPlay(*SceneStaticData::GetStaticData("1004")));
  EXPECT_FALSE(activities().CanPlay(*SceneStaticData::GetStaticData("1005"))) << "level 10 is below 30";
  EXPECT_FALSE(activities().CanPlay(*SceneStaticData::GetStaticData("1001"))) << "no attempt left";
  // Only the count changes here, so the refusal just before can be due to nothing but the used
  // attempts.
  records().back().Count = 0;
  EXPECT_TRUE(activities().CanPlay(*SceneStaticData::GetStaticData("1001")));
}

TEST_F(ActivityManagerTest, TheEndOfAStageCountsTheAttemptAndReportsItsQuests) {
  // ElementsAre also fixes the order: the type's own quests, then the group's count, then the
  // kills. Enemy 1001 has a count of 0 and must be absent, while five kills of 1002 give a single
  // report.
  EXPECT_THAT(Reports("1001", {{"1001", 0}, {"1002", 5}}, true),
              ElementsAre("StageCount_Trial 1 0", "BossKillCount_Trial 1001 1", "Activity_Count 8 1",
                          "PVE_Boss_Kill_ByCharacterID 1002 1"))
      << "a kind killed is reported once, with 1, and one not killed not at all";
  ASSERT_EQ(records().size(), 1u);
  EXPECT_EQ(records()[0].Activity, "T");
  EXPECT_EQ(records()[0].Count, 1);
  // The second run finds the record made by the first, so a count still at 1 shows that an
  // unrewarded end adds nothing.
  Reports("1001", {}, false);
  EXPECT_EQ(records()[0].Count, 1) << "no reward, no attempt";

  EXPECT_THAT(Reports("1002", {}, true), ElementsAre("StageCount_Trial 1 0", "Activity_Count 54 1"));
  ASSERT_EQ(records().size(), 2u) << "the expedition's record is made";
  EXPECT_EQ(records()[1].Count, 0) << "but the expedition counts its own attempts";

  // The world boss stage adds the third record, after those of T and E, which is why the last
  // check below expects 3.
  EXPECT_THAT(Reports("1003", {}, true), ElementsAre("WorldBoss_JoinCount 1 0", "Activity_Count 7 1"));

  EXPECT_THAT(Reports("1004", {{"1002", 1}}, true), IsEmpty());
  EXPECT_EQ(records().size(), 3u) << "a stage of no activity makes no record";
}

TEST_F(ActivityManagerTest, ABoughtAttemptReplacesTheRecordAndTakesTheServersDiamondTotal) {
  // T is put before N so that its move to the end after the purchase can be seen.
  records().push_back(ActivityData{.Activity = "T", .Count = 3});
  records().push_back(ActivityData{.Activity = "N", .Count = 1});
  http->replies["ActivityHandler.AddAcivityCount"] =
      json::parse(R"({"Activity":"T","Count":2,"RetryCount":1,"Gold":450})").as_object();
  // Starts empty, so a callback that never ran differs from one that reported an error.
  std::optional<bool> ok;
  activities().AddAcivityCount("T", [&](const WWWError* inError) { ok = !inError; });
  EXPECT_EQ(ok, true);
  EXPECT_EQ(Body("ActivityHandler.AddAcivityCount").at("Activity"), "T");
  ASSERT_EQ(records().size(), 2u);
  EXPECT_EQ(records()[0].Activity, "N");
  EXPECT_EQ(records()[1].Activity, "T");
  EXPECT_EQ(records()[1].RetryCount, 1);
  // The total is the reply's 450, taken as it stands; the client does not subtract a price from
  // the 500 itself.
  EXPECT_EQ(root->AccountData->Info->Gold(), 450);

  // A total that is no whole number leaves the diamonds where they are.
  for (const char* gold : {R"("Gold":"400")", R"("Gold":400.5)", R"("Other":1)"}) {
    // The three replies carry a string, a fraction and no total at all. RetryCount 2 differs from
    // the 1 stored above, so the check below proves the record was replaced although the diamonds
    // were not touched.
    http->replies["ActivityHandler.AddAcivityCount"] =
        json::parse(std::string(R"({"Activity":"T","Count":1,"RetryCount":2,)") + gold + "}").as_object();
    // An empty callback is allowed, as the manager tests it before each call.
    activities().AddAcivityCount("T", {});
    EXPECT_EQ(root->AccountData->Info->Gold(), 450) << gold;
    EXPECT_EQ(activities().GetActivityData("T")->RetryCount, 2) << gold;
  }

  // The last reply from the loop is still set for this route, yet the error decides the outcome.
  http->errors["ActivityHandler.AddAcivityCount"] = "Times not enough";
  std::string error;
  activities().AddAcivityCount("T", [&](const WWWError* inError) { error = inError ? inError->ID : ""; });
  EXPECT_EQ(error, "Times not enough");
  EXPECT_EQ(activities().GetActivityData("T")->RetryCount, 2) << "an error changes nothing";
}

TEST_F(ActivityManagerTest, QueriesKeepTheirAnswersAndAFailureKeepsWhatWasThere) {
  http->replies["ActivityHandler.QueryActivityContainer"] =
      json::parse(R"({"Datas":[{"Activity":"T","Count":2},{"Activity":"E","Count":1}]})").as_object();
  http->replies["ActivityHandler.QueryOutcastContainer"] =
      json::parse(R"({"Datas":{"1":"2030/1/2 0:0:0"}})").as_object();
  http->replies["ActivityHandler.QueryAcivitySettings"] =
      json::parse(R"({"Settings":[{"GroupID":"52","Day":7,"Activitys":["C"]}]})").as_object();
  // Used afterwards only for the null check, because the reply it points to is not kept by the
  // manager.
  const ActivityDataContainer* container = nullptr;
  activities().QueryActivityContainer([&](const WWWError*, const ActivityDataContainer* inData) { container = inData; });
  ASSERT_NE(container, nullptr);
  ASSERT_EQ(records().size(), 2u);
  // The reply's order is kept, so E comes second.
  EXPECT_EQ(records()[1].Activity, "E");
  activities().QueryOutcastEndTimeList({});
  // The time text "2030/1/2 0:0:0" must map to midnight of 2 January 2030.
  EXPECT_EQ(activities().GetOutcastEndTime("1"), DateTime(2030, 1, 2));
  activities().QueryAcivitySettings({});
  ASSERT_TRUE(activities().ActivityGroupSettingContainer);
  EXPECT_EQ(activities().ActivityGroupSettingContainer->Settings.at(0).Activitys, std::vector<std::string>{"C"});

  // All three routes now fail, while the data from the first round is still in place to be
  // compared.
  for (const char* route : {"ActivityHandler.QueryActivityContainer", "ActivityHandler.QueryOutcastContainer",
                            "ActivityHandler.QueryAcivitySettings"})
    http->errors[route] = "E0001";
  bool failed = false;
  // Both halves matter: a failure must pass an error and no data, though the manager still holds
  // the earlier records.
  activities().QueryActivityContainer(
      [&](const WWWError* inError, const ActivityDataContainer* inData) { failed = inError && !inData; });
  activities().QueryOutcastEndTimeList({});
  activities().QueryAcivitySettings({});
  EXPECT_TRUE(failed);
  EXPECT_EQ(records().size(), 2u);
  EXPECT_EQ(activities().GetOutcastEndTime("1"), DateTime(2030, 1, 2));
  EXPECT_TRUE(activities().ActivityGroupSettingContainer);
}

TEST_F(ActivityManagerTest, TheProductNeedsAPictureAndIsAskedInTheLanguagesName) {
  LocalizationText::CurrentLanguage = Languages::ENG;
  http->replies["ActivityHandler.QueryCompany"] = json::parse(R"({"ProductName":"Other game"})").as_object();
  // Tells a callback that ran with null from one that never ran, since product is null in both
  // cases.
  bool answered = false;
  const CompanyProductData* product = nullptr;
  activities().QueryCompany([&](const WWWError*, const CompanyProductData* inData) {
    answered = true;
    product = inData;
  });
  EXPECT_TRUE(answered);
  EXPECT_EQ(product, nullptr) << "no picture: nothing kept";
  EXPECT_FALSE(activities().CompanyProductData);
  // The language must go out under its name, "ENG", and not as a number, beside the account id.
  const json::object body = Body("ActivityHandler.QueryCompany");
  EXPECT_EQ(body.at("Lang"), "ENG");
  EXPECT_EQ(body.at("AID"), "acc-1");

  http->replies["ActivityHandler.QueryCompany"] =
      json::parse(R"({"ProductName":"Other game","IconBase64":"iVBO"})").as_object();
  activities().QueryCompany([&](const WWWError*, const CompanyProductData* inData) { product = inData; });
  ASSERT_NE(product, nullptr);
  // The callback's pointer is the kept product itself, so reading it after the call is valid here,
  // unlike the container in the test above.
  EXPECT_EQ(product, activities().CompanyProductData.get());
  EXPECT_EQ(product->ProductName, "Other game");
  // CurrentLanguage is static, so a value left at ENG could reach tests that run later.
  LocalizationText::CurrentLanguage = Languages::CHS;
}

}  // namespace
