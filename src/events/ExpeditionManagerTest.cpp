/*
 * Checks the expedition requests, the HP lookup and the tower queries against scripted replies.
 * Answer and Refuse set what a route gives and have to come before the call they are meant for;
 * LastBody reads what was sent. Results are checked straight after each call without pumping, so
 * the tests count on the callback running inside it. A success is often followed by a refusal on
 * the same route, to show that the earlier data stays.
 */
#include "events/ExpeditionManager.h"
#include "events/UnlimitedTowerManager.h"

#include "events/AbyssManager.h"
#include "events/testing/EventsFixture.h"
#include "startup/AccountManager.h"

#include <gtest/gtest.h>

namespace {

class ExpeditionManagerTest : public events_testing::EventsTest {
 protected:
  ExpeditionManager& expedition() { return *root->ExpeditionManager; }
  UnlimitedTowerManager& towers() { return *root->UnlimitedTowerManager; }
};

TEST_F(ExpeditionManagerTest, TheQueryReplacesTheRecordAndAFailureKeepsIt) {
  Answer("ExpeditionHandler.QueryData", R"({"Info": {"Day": "2024/3/10", "Level": 2, "PlayerHpMap": {"2": 40}},
      "Enemys": {"Enemys": [{"Info": {"Name": "Aria"}}, {"Info": {"Name": "Bram"}}]}})");
  Expedition::ExpeditionData* got = nullptr;
  expedition().QueryData([&](const WWWError* inError, Expedition::ExpeditionData* inData) {
    EXPECT_EQ(inError, nullptr);
    got = inData;
  });
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(got, &*expedition().ExpeditionData) << "the callers share the service's record";
  EXPECT_EQ(got->Info.Level, 2);
  // Enemies count from zero, so index 1 is the second entry of the reply, Bram.
  ASSERT_NE(got->GetEnemy(1), nullptr);
  EXPECT_EQ(got->GetEnemy(1)->Info->Name, "Bram");

  Refuse("ExpeditionHandler.QueryData");
  bool failed = false;
  expedition().QueryData([&](const WWWError* inError, Expedition::ExpeditionData* inData) {
    failed = inError && !inData;
  });
  EXPECT_TRUE(failed);
  // Still the 2 of the first reply: the refused query has not touched the record.
  EXPECT_EQ(expedition().ExpeditionData->Info.Level, 2);
}

TEST_F(ExpeditionManagerTest, GMRoutesSetTheLevelOrTakeTheAnswer) {
  // An empty callback is allowed, since the manager tests it before calling.
  expedition().GMSetLevel(3, {});
  EXPECT_EQ(LastBody("ExpeditionHandler.GMSetLevel").at("Level"), 3);
  EXPECT_FALSE(expedition().ExpeditionData) << "nothing to set without a record";
  Answer("ExpeditionHandler.GMEndLevel", R"({"Info": {"Level": 5}})");
  expedition().GMEndGame({});
  ASSERT_TRUE(expedition().ExpeditionData);
  EXPECT_EQ(expedition().ExpeditionData->Info.Level, 5);
  // No reply with a level is set for this route, so the step from 5 to 7 can only come from the
  // argument.
  expedition().GMSetLevel(7, {});
  EXPECT_EQ(expedition().ExpeditionData->Info.Level, 7);
  Refuse("ExpeditionHandler.GMReStartLevel");
  bool refused = false;
  expedition().GMReStartLevel([&](const WWWError* inError) { refused = inError != nullptr; });
  EXPECT_TRUE(refused);
  EXPECT_EQ(expedition().ExpeditionData->Info.Level, 7);
}

TEST_F(ExpeditionManagerTest, TheHPRateByStageTypeReadsTheModesOwnRecord) {
  EXPECT_FLOAT_EQ(expedition().GetRoleHPRateByScene(16, "2"), 0.0f) << "no record yet";
  EXPECT_FLOAT_EQ(expedition().GetRoleHPRateByScene(17, "2"), 0.0f) << "no abyss data";
  // The maps hold the percentage of HP lost: 25 leaves 0.75 and 100 leaves 0.
  expedition().ExpeditionData.emplace().Info.PlayerHpMap = {{"2", 25}, {"3", 100}};
  // Hero 2 has a different value in each mode, 25 here against 90 there, so reading the wrong
  // record would give 0.75 instead of 0.1.
  root->AbyssManager->MyPlayerData.emplace().PlayerHpMap = {{"2", 90}};
  struct Case {
    int type;
    const char* hero;
    float expected;
  };
  // Hero 3 is down in the expedition but absent from the abyss map, which counts as full HP. Hero
  // 9 is in neither map and gets 1 under type 16, yet 0 under type 1, because the stage type is
  // decided first.
  for (const Case& c : {Case{16, "2", 0.75f}, Case{16, "3", 0.0f}, Case{16, "9", 1.0f}, Case{17, "2", 0.1f},
                        Case{17, "3", 1.0f}, Case{15, "2", 0.0f}, Case{1, "9", 0.0f}})
    EXPECT_FLOAT_EQ(expedition().GetRoleHPRateByScene(c.type, c.hero), c.expected) << c.type << " " << c.hero;
}

TEST_F(ExpeditionManagerTest, TowerQueriesReplaceTheAccountsRecordsOnlyWhenAnswered) {
  Answer("UnlimitedTowerHandler.QueryFirstKillList", R"({"List": [{"Layer": 3, "Name": "Aria"}]})");
  int called = 0;
  towers().QueryFirstKillList([&] { ++called; });
  ASSERT_TRUE(root->AccountData->UnlimitedTowerFirstKillList);
  EXPECT_EQ(root->AccountData->UnlimitedTowerFirstKillList->at(0).Name, "Aria");
  EXPECT_EQ(LastBody("UnlimitedTowerHandler.QueryFirstKillList").at("AID"), "acc-1");
  Refuse("UnlimitedTowerHandler.QueryFirstKillList");
  towers().QueryFirstKillList([&] { ++called; });
  EXPECT_EQ(called, 2) << "the callback runs in every case";
  // The refused second query leaves the one entry of the first in place.
  EXPECT_EQ(root->AccountData->UnlimitedTowerFirstKillList->size(), 1u);

  // Starts as true so that the false below has to come from the callback.
  bool ok = true;
  towers().QueryActivityData([&](bool inOk) { ok = inOk; });
  EXPECT_FALSE(ok) << "an empty answer";
  EXPECT_FALSE(root->AccountData->ActivityUnlimitedTowerData);
  Answer("UnlimitedTowerHandler.QueryActivityTowerData", R"({"Layer": 4})");
  towers().QueryActivityData([&](bool inOk) { ok = inOk; });
  EXPECT_TRUE(ok);
  EXPECT_EQ(root->AccountData->ActivityUnlimitedTowerData->Layer, 4);
  // The last query left ok true, so the false that follows belongs to this refusal, while Layer 4
  // stays on the account.
  Refuse("UnlimitedTowerHandler.QueryActivityTowerData");
  towers().QueryActivityData([&](bool inOk) { ok = inOk; });
  EXPECT_FALSE(ok);
  EXPECT_EQ(root->AccountData->ActivityUnlimitedTowerData->Layer, 4);
}

}  // namespace
