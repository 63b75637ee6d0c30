/*
 * Drives StageManager through an account root signed in to an in-process server, and calls its
 * merge directly with hand-built results. A request test sets the route's answer first, sends,
 * waits on a counter that the callback raises, then reads back the request body and the account
 * copy. The merge tests skip the network and pass a SceneResultData to ProcessEndSceneResult. The
 * stage table and StageManager::Neighbours are static, so the fixture puts both back around a
 * test. Bag and hero checks lean on what the base fixture holds: item "u1", a stack of five "ore",
 * and hero "7".
 */
#include "battle/model/StageMissionControl.h"
#include "battle/stage/StageManager.h"
#include "items/testing/ItemManagerFixture.h"
#include "startup/model/AccountData.h"
#include "tables/catalogue/SceneStaticData.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

// An account root signed in against the in-process server, with a small
// stage table: 101 a normal stage, 102 a side-story elite one with two reset
// prices, S9 a stage whose id is not a number.
class StageManagerTest : public item_testing::ItemManagerTest {
 protected:
  // The base comes first because it builds the root that Stages() and Scenes() reach through. The
  // stage table is emptied before the three rows go in, so rows left by an earlier test cannot mix
  // with them.
  void SetUp() override {
    ItemManagerTest::SetUp();
    SceneStaticData::ClearStaticData();
    item_testing::Fill<SceneStaticData>(
        "ID,LevelName,SceneType,ReviveCost,ResetCost\n"
        "101,battle_forest,1,10,\n"
        "102,battle_forest,102,0,20-50\n"
        "S9,battle_forest,10,0,\n");
    StageManager::Neighbours = {};
  }
  // The hooks go before the base is torn down. A test may have stored a lambda that holds
  // references to its own locals, and those are gone by now, so it must not stay in the static
  // struct.
  void TearDown() override {
    StageManager::Neighbours = {};
    SceneStaticData::ClearStaticData();
    ItemManagerTest::TearDown();
  }

  StageManager& Stages() { return *root->StageManager; }
  std::vector<SceneData>& Scenes() { return root->AccountData->Scenes; }
  // A star string has one character per star, "1" for earned: "110" is two stars. The counts
  // default to zero, which lets a test name just the ones it checks.
  static SceneData Record(const char* id, const char* stars, int today = 0, int resets = 0) {
    SceneData record;
    record.SceneID = id;
    record.StarString = stars;
    record.ToDayTimes = today;
    record.ResetTimes = resets;
    return record;
  }
};

// A sweep has no battle behind it, so the log must leave out the four team slots altogether. The
// GM clear differs there: it sends the slots with empty values.
TEST_F(StageManagerTest, ASweepSendsAFightLogWithoutTeamOrKills) {
  AnswerJson("StageHandler.EndGame", R"({"Scenes": [{"SceneID": "101", "StarString": "000", "ToDayTimes": 1}],
                                         "AccountInfo": {"_id": "a1", "Name": "Ann", "Level": 4}})");
  int calls = 0;
  Stages().MoppingUp("101", 1, "64-", {"7"}, [&](const WWWError* error, const SceneResultData* result) {
    ++calls;
    EXPECT_EQ(error, nullptr);
    EXPECT_NE(result, nullptr);
  });
  WaitFor(calls);
  const boost::json::object body = Sent("StageHandler.EndGame");
  EXPECT_EQ(body.at("AID"), "a1");
  EXPECT_EQ(body.at("IsMopUp"), 1);
  EXPECT_EQ(body.at("GetReward"), 1);
  EXPECT_EQ(body.at("UseItemIDs"), "64-");
  EXPECT_EQ(body.at("CharacterGenres"), boost::json::array{"7"});
  EXPECT_FALSE(body.contains("KilledEnemys"));
  const boost::json::object& log = body.at("StageFightLog").as_object();
  EXPECT_EQ(log.at("ComplateType"), "MopUp");
  EXPECT_EQ(log.at("NotFound"), 1);
  EXPECT_EQ(log.at("StarInfo"), "000");
  EXPECT_EQ(log.at("PlayTime"), 0);
  for (const char* slot : {"P1", "P2", "AI1", "AI2"}) EXPECT_FALSE(log.contains(slot)) << slot;
  // The account starts without stage records, so the one found here can have come from nowhere but
  // the reply.
  ASSERT_EQ(Scenes().size(), 1u) << "the reply's record is added";
  EXPECT_EQ(Scenes().front().ToDayTimes, 1);
}

// The answer holds a three-star record on purpose. Were the reply merged as after a clear, stage
// 101 would appear in the account, so the empty list at the end shows that the reply is ignored.
TEST_F(StageManagerTest, AFailureReportCarriesTheFailureNameAndAppliesNothing) {
  AnswerJson("StageHandler.FailGameLog", R"({"Scenes": [{"SceneID": "101", "StarString": "111"}]})");
  int calls = 0;
  Stages().FailGameLog("101", MissionComplateType::Fail_Timeout, [&] { ++calls; });
  WaitFor(calls);
  const boost::json::object body = Sent("StageHandler.FailGameLog");
  EXPECT_EQ(body.at("IsMopUp"), 1);
  EXPECT_EQ(body.at("GetReward"), 0);
  EXPECT_EQ(body.at("StageFightLog").as_object().at("ComplateType"), "Fail_Timeout");
  EXPECT_TRUE(Scenes().empty());
}

// The stored record has "000" and 2 runs today, the reply "111" and 9. After the merge the stars
// are the reply's and the count is still 2, unlike an end of game, which takes the count as well.
TEST_F(StageManagerTest, AStoryEndSendsAJsonBooleanAndAnUnknownStageSendsNothing) {
  AnswerJson("StageHandler.EndStory", R"({"Scenes": [{"SceneID": "101", "StarString": "111", "ToDayTimes": 9}]})");
  Scenes() = {Record("101", "000", 2)};
  int calls = 0;
  Stages().EndStory("nope", true, [&](const WWWError*, const SceneResultData*) { ++calls; });
  Stages().EndStory("101", true, [&](const WWWError* error, const SceneResultData*) {
    ++calls;
    EXPECT_EQ(error, nullptr);
  });
  WaitFor(calls);
  // WaitFor is satisfied by the known stage's callback. The extra time lets a late callback for
  // "nope" show up before the counter is compared with 1.
  RunSeconds(0.2f);
  EXPECT_EQ(calls, 1) << "the unknown stage's callback never runs";
  EXPECT_EQ(Count("StageHandler.EndStory"), 1);
  const boost::json::object body = Sent("StageHandler.EndStory");
  EXPECT_EQ(body.at("IsSkip"), true);
  // The type is checked as well as the value because IsMopUp and GetReward go out as the numbers 0
  // and 1, while this flag has to be a JSON boolean.
  EXPECT_TRUE(body.at("IsSkip").is_bool());
  EXPECT_EQ(body.at("Platform"), "Android");
  EXPECT_EQ(body.at("SceneID"), "101");
  EXPECT_EQ(Scenes().front().StarString, "111");
  EXPECT_EQ(Scenes().front().ToDayTimes, 2) << "a story end keeps today's count";
}

// The price is picked by the reset count in the reply, counted from one, in the stage's list
// 20-50. Count 2 takes the second price, so 100 gold becomes 50. Count 3 lies past the end and
// count 0 before the start, so neither costs anything, yet the record is still updated and the
// callback still gets true.
TEST_F(StageManagerTest, AResetChargesThePriceAtItsPositionAndNothingOutsideTheList) {
  Info().SetGold(100);
  Scenes() = {Record("102", "110", 5, 0)};
  struct Case {
    int resets;
    int goldAfter;
  };
  // The cases share one account and their order matters: the charged one runs first, and the other
  // two must then leave its 50 gold alone.
  for (const Case c : {Case{2, 50}, Case{3, 50}, Case{0, 50}}) {
    AnswerJson("StageHandler.ResetPassLimit", boost::json::object{{"SceneID", "102"}, {"StarString", "111"},
                                                                  {"ToDayTimes", 0}, {"ResetTimes", c.resets}});
    engine::testing::LogCapture log;
    int calls = 0;
    bool ok = false;
    Stages().ResetPassLimit("102", [&](bool answer, const WWWError*) {
      ++calls;
      ok = answer;
    });
    WaitFor(calls);
    EXPECT_TRUE(ok);
    EXPECT_EQ(Info().Gold(), c.goldAfter) << "reset " << c.resets;
    EXPECT_EQ(Scenes().front().ResetTimes, c.resets);
    EXPECT_EQ(Scenes().front().ToDayTimes, 0);
    if (c.resets != 2) {
      EXPECT_TRUE(log.Contains("nothing charged")) << "reset " << c.resets;
    }
  }
}

// Stage 101 holds "110" and receives "011": two stars each, so the stored string stays, and the
// two are not joined into "111". Its count for today goes from 1 to 4 while its 2 resets survive
// the reply's 0. Stage 102 rises from one star to three, and 103, which the account lacks, is
// appended at the end.
TEST_F(StageManagerTest, TheEndOfGameMergeKeepsTheBetterStarsAndTakesTodaysCount) {
  Scenes() = {Record("101", "110", 1, 2), Record("102", "100", 0)};
  SceneResultData result;
  result.Scenes = {Record("101", "011", 4, 0), Record("102", "111", 1), Record("103", "001", 1)};
  result.AccountInfo = *root->AccountData->Info;
  result.AccountInfo->Money = 4321;
  Stages().ProcessEndSceneResult(&result, {}, true);
  ASSERT_EQ(Scenes().size(), 3u);
  EXPECT_EQ(Scenes()[0].StarString, "110") << "equal star counts keep the stored string";
  EXPECT_EQ(Scenes()[0].ToDayTimes, 4);
  EXPECT_EQ(Scenes()[0].ResetTimes, 2) << "resets stay";
  EXPECT_EQ(Scenes()[1].StarString, "111");
  EXPECT_EQ(Scenes()[2].SceneID, "103");
  EXPECT_EQ(Info().Money, 4321);
}

TEST_F(StageManagerTest, UsedItemsCostOneEachCostItemTakesTheServersCountAndStrangersStayOut) {
  SceneResultData used;
  used.AccountInfo = *root->AccountData->Info;
  // Split at the dashes this gives "ore", an empty part, "ore", "missing" and an empty tail. Just
  // the two "ore" parts find a stack, which takes the five down to three and reports quest
  // progress twice.
  used.UseItemIDs = "ore--ore-missing-";
  engine::testing::LogCapture log;
  Stages().ProcessEndSceneResult(&used, {}, true);
  EXPECT_EQ(Find("u1")->Count, 3) << "one per occurrence, the empty part and the missing id skipped";
  EXPECT_EQ(log.Count("progress StageAdditionItemCount 1"), 2);

  SceneResultData result;
  result.AccountInfo = *root->AccountData->Info;
  ItemData cost;
  cost.ChangeStaticID("ore");
  // The stack stands at 3 here. Setting it to the server's count gives 1, whereas subtracting the
  // count would give 2, so the final check tells the two readings apart.
  cost.Count = 1;
  result.CostItme = cost;
  // Hero "99" is not in the account and must not be added by the merge, while hero "7" is owned
  // and takes the new level.
  RoleData stranger;
  stranger.StaticID = "99";
  RoleData owned = *root->AccountData->GetRoleDataByID("7");
  owned.Level = 30;
  result.RoleDataList = {stranger, owned};
  Stages().ProcessEndSceneResult(&result, {}, true);
  EXPECT_EQ(Find("u1")->Count, 1) << "the server's remaining count, not a difference";
  EXPECT_EQ(root->AccountData->GetRoleDataByID("99"), nullptr);
  EXPECT_EQ(root->AccountData->GetRoleDataByID("7")->Level, 30);
  ExpectIndexed();
}

// The result carries a whole account together with separate parts that contradict it, to show
// which one wins. The header keeps 77 and not 99999, and stage 101 keeps "100" although the
// separate record has more stars. The stack stays at 5, where the gift would add three and the
// used item take one. The tower data and the activity hook lie outside the replaced parts and are
// still handled.
TEST_F(StageManagerTest, AWholeAccountReplacesThePartsButTheTowerAndActivityStillCount) {
  int told = 0;
  StageManager::Neighbours.ActivityOnEndScene = [&](const SceneData& first, const auto&, bool reward) {
    ++told;
    EXPECT_EQ(first.SceneID, "101");
    EXPECT_TRUE(reward);
  };
  SceneResultData result;
  result.Scenes = {Record("101", "111", 1)};
  result.AccountData = *root->AccountData;
  result.AccountData->Scenes = {Record("101", "100", 1)};
  result.AccountData->Info->Money = 77;
  result.AccountInfo = *root->AccountData->Info;
  result.AccountInfo->Money = 99999;
  result.UseItemIDs = "ore-";
  ItemData gift;
  gift.ChangeStaticID("ore");
  gift.Count = 3;
  result.ItemList = {gift};
  result.UnlimitedTower = UnlimitedTowerData{};
  Stages().ProcessEndSceneResult(&result, {}, true);
  EXPECT_EQ(told, 1);
  EXPECT_EQ(Info().Money, 77) << "the whole account's header, not the separate one";
  EXPECT_EQ(Find("u1")->Count, 5) << "neither the grant nor the used item";
  ASSERT_EQ(Scenes().size(), 1u);
  EXPECT_EQ(Scenes().front().StarString, "100") << "the account's records as they are";
  EXPECT_TRUE(root->AccountData->UnlimitedTowerData.has_value());
  ExpectIndexed();
}

// The missing header must not end the merge early: the money stays as it was and the stage record
// is still added.
TEST_F(StageManagerTest, AResultWithoutAHeaderKeepsTheOldOneAndAppliesTheRest) {
  const int money = Info().Money;
  SceneResultData result;
  result.Scenes = {Record("101", "100", 1)};
  Stages().ProcessEndSceneResult(&result, {}, true);
  EXPECT_EQ(Info().Money, money);
  EXPECT_EQ(Scenes().size(), 1u);
}

// The Stage_Count report needs a numeric id, so "S9" is logged and left out of it. That must not
// stop the merge or the callback, both of which are checked.
TEST_F(StageManagerTest, AStageIdThatIsNoNumberStillMergesTheReply) {
  AnswerJson("StageHandler.EndGame", R"({"Scenes": [{"SceneID": "S9", "StarString": "111", "ToDayTimes": 1}],
                                         "AccountInfo": {"_id": "a1", "Name": "Ann", "Level": 4}})");
  engine::testing::LogCapture log;
  int calls = 0;
  Stages().EndGame("S9", "111", [&](const WWWError*, const SceneResultData* result) {
    ++calls;
    EXPECT_NE(result, nullptr);
  });
  WaitFor(calls);
  EXPECT_TRUE(log.Contains("no Stage_Count report"));
  ASSERT_EQ(Scenes().size(), 1u);
  EXPECT_EQ(Scenes().front().StarString, "111");
  const boost::json::object body = Sent("StageHandler.EndGame");
  EXPECT_EQ(body.at("StageFightLog").as_object().at("P1").as_object().at("ID"), "")
      << "the GM form sends the default team records";
}

// The GM clear report: the stage and its stars, a reward asked for, and the
// fight log's defaults, its four team slots as records with empty texts and
// zeros.
TEST_F(StageManagerTest, TheGMClearReportSendsTheStageWithADefaultFightLog) {
  AnswerJson("StageHandler.EndGame", R"({"Scenes": [{"SceneID": "101", "StarString": "101", "ToDayTimes": 1}],
                                         "AccountInfo": {"_id": "a1", "Name": "Ann", "Level": 4}})");
  int calls = 0;
  Stages().EndGame("101", "101", [&](const WWWError* error, const SceneResultData* result) {
    ++calls;
    EXPECT_EQ(error, nullptr);
    EXPECT_NE(result, nullptr);
  });
  WaitFor(calls);
  const boost::json::object body = Sent("StageHandler.EndGame");
  EXPECT_EQ(body.at("AID"), "a1");
  const boost::json::object& scene = body.at("SceneData").as_object();
  EXPECT_EQ(scene.at("SceneID"), "101");
  EXPECT_EQ(scene.at("StarString"), "101");
  EXPECT_EQ(body.at("IsMopUp"), 0);
  EXPECT_EQ(body.at("GetReward"), 1);
  EXPECT_EQ(body.at("UseItemIDs"), "");
  for (const char* absent : {"KilledEnemys", "CharacterGenres", "IP", "Expedition"})
    EXPECT_FALSE(body.contains(absent)) << absent;
  const boost::json::object& log = body.at("StageFightLog").as_object();
  EXPECT_EQ(log.at("ComplateType"), "None");
  // The log keeps its default "000" although SceneData in the same body says "101": this form does
  // not copy the stars into the log.
  EXPECT_EQ(log.at("StarInfo"), "000");
  EXPECT_EQ(log.at("PlayTime"), 0);
  EXPECT_EQ(log.at("IsAutoFight"), 0);
  EXPECT_EQ(log.at("NotFound"), 1);
  const boost::json::object empty = boost::json::parse(
      R"({"Name": "", "ID": "", "Class": 0, "Lv": 0, "FightValue": 0, "PetID": "", "PetClass": 0, "PetLv": 0})")
                                        .as_object();
  for (const char* slot : {"P1", "P2", "AI1", "AI2"}) EXPECT_EQ(log.at(slot).as_object(), empty) << slot;
  ASSERT_EQ(Scenes().size(), 1u);
  EXPECT_EQ(Scenes().front().StarString, "101");
}

TEST_F(StageManagerTest, AFailedEndOfGameAppliesNothing) {
  server_.On("StageHandler.EndGame",
             [](const devserver::ReceivedRequest&) { return devserver::Reply::Error("E", "StaticData not found"); });
  int calls = 0;
  Stages().EndGame("101", "111", [&](const WWWError* error, const SceneResultData* result) {
    // The counter goes up before the assertions. A failing ASSERT leaves just this lambda, and the
    // wait below must still end.
    ++calls;
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->Message, StageManager::ErrorStaticData);
    EXPECT_EQ(result, nullptr);
  });
  WaitFor(calls);
  EXPECT_TRUE(Scenes().empty());
}

// Stage 102 has a revive cost of 0, so no request leaves and its callback does not run. Stage 101
// costs 10, and since the reply is empty the price comes from the stage table: 100 gold becomes
// 90.
TEST_F(StageManagerTest, ARevivePaysOnlyWhenTheServerAgrees) {
  Info().SetGold(100);
  int calls = 0;
  Stages().Revive("102", [&](const WWWError*) { ++calls; });
  EXPECT_EQ(calls, 0) << "a stage without a revive sends nothing";
  AnswerJson("StageHandler.Revive", "{}");
  Stages().Revive("101", [&](const WWWError* error) {
    ++calls;
    EXPECT_EQ(error, nullptr);
  });
  WaitFor(calls);
  EXPECT_EQ(Info().Gold(), 90);
  EXPECT_EQ(Count("StageHandler.Revive"), 1);
}

}  // namespace
