// The activity, world boss, abyss and ranking requests against the dev
// server as the main job runs it: the shipped content behind its routes.

#include "events/AbyssManager.h"
#include "events/ActivityManager.h"
#include "events/WorldBossManager.h"
#include "events/model/ActivityGroupSetting.h"
#include "events/model/ActivityStaticData.h"

#include "routes/GameRoutes.h"
#include "app/AppServices.h"
#include "engine/testing/ShippedContent.h"
#include "net/WWWManager.h"
#include "net/testing/RequestLayerFixture.h"
#include "online/RankingManager.h"
#include "startup/AccountManager.h"
#include "startup/testing/AccountTables.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <memory>
#include <optional>
#include <string>

namespace {

using account_testing::AccountTables;

// Gives each test a fresh account that is already logged in, so root's managers can send requests
// at once. A fatal failure in SetUp keeps the test body from running, so the bodies may use
// root->AccountData without testing it.
class ActivityRoutesTest : public net_testing::RequestLayerTest {
 protected:
  void SetUp() override {
    RequestLayerTest::SetUp();
    // Both hold state outside the fixture, so whatever an earlier test left is dropped before the
    // login below runs; TearDown drops it again.
    AppServices::Reset();
    AccountTables::Clear();
    devserver::RegisterGameRoutes(server_, devserver::ReadGameRoutesOptions(engine::testing::ShippedContentFolder()));
    root = std::make_unique<AccountManager>();
    root->Version = "1.0.3";
    int calls = 0;
    root->Login(LoginInfo{}, [&](const WWWError* error, const AccountInfoList*) {
      ++calls;
      EXPECT_EQ(error, nullptr);
    });
    // The answer may come only while pumping, so the local calls has to stay in scope until then.
    // The account data is tested after the wait because the login is what fills it.
    ASSERT_TRUE(Pump([&] { return calls > 0; }));
    ASSERT_TRUE(root->AccountData);
  }
  void TearDown() override {
    // The root goes first, while the request layer and the account tables its managers work with
    // still exist.
    root.reset();
    RequestLayerTest::TearDown();
    AccountTables::Clear();
    AppServices::Reset();
  }

  std::unique_ptr<AccountManager> root;
};

TEST_F(ActivityRoutesTest, APaidAttemptIsPricedByTheRowAndRecordedForTheAccount) {
  ActivityManager& activities = *root->ActivityManager;
  // A new account has 100 diamonds; the trial's attempts cost 50, then 100.
  ASSERT_EQ(root->AccountData->Info->Gold(), 100);
  // Unset means no answer yet and empty means success, so the wait below can tell a success from
  // silence.
  std::optional<std::string> first;
  activities.AddAcivityCount("201", [&](const WWWError* inError) { first = inError ? inError->ID : ""; });
  ASSERT_TRUE(Pump([&] { return first.has_value(); }));
  EXPECT_EQ(*first, "");
  EXPECT_EQ(root->AccountData->Info->Gold(), 50) << "the row's first price";
  ASSERT_NE(activities.GetActivityData("201"), nullptr);
  EXPECT_EQ(activities.GetActivityData("201")->RetryCount, 1);
  std::optional<std::string> second;
  // 100 - 50 leaves 50, short of the second price of 100, so this attempt is answered with an
  // error and the balance stays at 50.
  activities.AddAcivityCount("201", [&](const WWWError* inError) { second = inError ? inError->ID : ""; });
  ASSERT_TRUE(Pump([&] { return second.has_value(); }));
  EXPECT_EQ(*second, "ErrorGoldNotEnough") << "the second costs 100";
  EXPECT_EQ(root->AccountData->Info->Gold(), 50);

  bool listed = false;
  // Set only by an answer with one record and one retry, so the refused second attempt must not
  // have been counted. Any other answer leaves listed false and the wait below fails.
  activities.QueryActivityContainer([&](const WWWError*, const ActivityDataContainer* inData) {
    listed = inData && inData->Datas.size() == 1 && inData->Datas[0].RetryCount == 1;
  });
  ASSERT_TRUE(Pump([&] { return listed; })) << "the server keeps the record";

  std::optional<std::string> refused;
  activities.AddAcivityCount("nothing", [&](const WWWError* inError) { refused = inError ? inError->ID : ""; });
  ASSERT_TRUE(Pump([&] { return refused.has_value(); }));
  // An unknown activity has to be refused with some error id; which one is left open.
  EXPECT_FALSE(refused->empty());
}

TEST_F(ActivityRoutesTest, TheLoginsQueriesAndTheBoardsAnswerFromTheContent) {
  // Every answer object carries the server's time: seconds since the epoch.
  const long long utc = std::stoll(WWWManager::ServerUtcTimestamp.empty() ? "0" : WWWManager::ServerUtcTimestamp);
  // A missing timestamp is read as 0, which fails here instead of making stoll throw.
  EXPECT_GT(utc, 1700000000) << "the login's answer";
  // Three requests share the one wait at the end. Each callback counts itself before its
  // assertions, because a failed ASSERT returns from the lambda alone and the wait would otherwise
  // never reach 3.
  int answers = 0;
  root->ActivityManager->QueryAcivitySettings([&](const WWWError*, const ActivityGroupSettingContainer* inData) {
    ++answers;
    ASSERT_NE(inData, nullptr);
    // A rotation for each shipped row, under the row's group.
    ASSERT_EQ(inData->Settings.size(), 16u) << "every row but the duel, which is always listed";
    std::map<std::string, std::string> groups;
    for (const ActivityGroupSetting& setting : inData->Settings) {
      ASSERT_EQ(setting.Activitys.size(), 1u);
      groups[setting.Activitys[0]] = setting.GroupID;
      EXPECT_LT(setting.StartTime, setting.EndTime);
    }
    // operator[] gives a missing id an empty group, so an absent row fails its comparison. 403 is
    // looked up with count, which adds nothing to the map.
    EXPECT_EQ(groups["301"], "52");
    EXPECT_EQ(groups["401"], "51");
    EXPECT_EQ(groups["602"], "99");
    EXPECT_EQ(groups["951"], "70");
    EXPECT_EQ(groups["204"], "8");
    EXPECT_EQ(groups.count("403"), 0u);
  });
  root->WorldBossManager->QueryWorldBossDatas([&](const WWWError* inError, const std::shared_ptr<WorldBossData>& inData) {
    ++answers;
    EXPECT_EQ(inError, nullptr);
    ASSERT_TRUE(inData);
    EXPECT_EQ(inData->Info.Scene, "7001") << "the content's world boss stage";
    EXPECT_EQ(inData->Info.NowHP(), WorldBossInfo::sMaxHP);
    EXPECT_TRUE(inData->Damages.empty()) << "no one has fought the day's boss on this server";
  });
  root->RankingManager->QueryPlayerFightValue([&](const RankDataList& inList) {
    ++answers;
    // back() on an empty list is undefined, so this has to be a fatal check.
    ASSERT_FALSE(inList.Ranks.empty());
    EXPECT_EQ(inList.Ranks.back().Name, inList.PlayerData.Name) << "the own entry appended";
  });
  ASSERT_TRUE(Pump([&] { return answers == 3; }));
}

TEST_F(ActivityRoutesTest, TheLobbysTwoListsHoldEveryShippedMode) {
  ASSERT_TRUE(ActivityStaticData::InitStaticData(engine::testing::ShippedText("StaticData/Activity.txt"), true));
  bool answered = false;
  root->ActivityManager->QueryAcivitySettings([&](const WWWError*, const ActivityGroupSettingContainer*) { answered = true; });
  ASSERT_TRUE(Pump([&] { return answered; }));
  // Borrowed from the manager, which still owns the container; no later query in this test
  // replaces it.
  const ActivityGroupSettingContainer* settings = root->ActivityManager->ActivityGroupSettingContainer.get();
  ASSERT_NE(settings, nullptr);
  // A multiset ignores the order of the panel but keeps duplicates, so a mode listed twice fails
  // the comparison.
  auto ids = [&](bool inOnline) {
    std::multiset<std::string> listed;
    for (const ActivityStaticData* row : settings->GetAllActivitys_InPanelList(inOnline)) listed.insert(row->ID);
    return listed;
  };
  // The trial of the day: rows 201 and 204 share the week.
  const std::string trial = ActivityStaticData::GetStaticData("201")->IsInTime() ? "201" : "204";
  EXPECT_EQ(ids(true), (std::multiset<std::string>{"301", "403", "601", "701", "951"}))
      << "co-op, the duel, the guild boss, the world boss and the abyss";
  // The whole list is compared, so an extra row fails as well as a missing one. With 201 in time,
  // 204 must be absent, and the other way round.
  EXPECT_EQ(ids(false), (std::multiset<std::string>{trial, "202", "401", "402", "501", "801", "802", "901"}))
      << "the trials, the holidays, the King, the AI battle, both towers and the expedition; no mode plays the "
         "guild war";
  // 602 is in neither list above, yet its setting still counts as running: being active and being
  // listed are separate questions.
  EXPECT_TRUE(settings->CheckActivity(ActivityStaticData::GetStaticData("602"))) << "the guild activity runs";
  ActivityStaticData::ResetForTests();
}

// The reward of a week played comes after it (RoomRecordRoutesTest plays one).
TEST_F(ActivityRoutesTest, AnAccountThatNeverPlayedTheAbyssIsPaidNoWeekReward) {
  AbyssManager& abyss = *root->AbyssManager;
  int rewards = 0;
  int answers = 0;
  // Asked twice, so a reward that the first query itself had made due would show in the second
  // answer. Each pass waits for its own answer before the next request goes out.
  for (int i = 0; i < 2; ++i) {
    abyss.QueryAbyssData([&](const WWWError*, const AbyssPlayerContainer* inData) {
      ++answers;
      ASSERT_NE(inData, nullptr);
      if (!inData->WeekReward.empty()) ++rewards;
    });
    ASSERT_TRUE(Pump([&] { return answers == i + 1; }));
  }
  EXPECT_EQ(rewards, 0);
  ASSERT_TRUE(abyss.MyPlayerData);
  EXPECT_EQ(abyss.MyPlayerData->AID, root->AccountData->ID());
  // An account with nothing played reads -1 here, not 0.
  EXPECT_EQ(abyss.MyPlayerData->LastSceneLv, -1);
}

}  // namespace
