/*
 * Tests the weekly layer change, the walk through a layer's stages and the manager's handling of
 * replies. The first two need only a bare AbyssPlayerData, plus a small scene table for the
 * stages. The manager tests build a whole account root over a fake HTTP layer, whose canned
 * replies are set per route before each query.
 */
#include "events/AbyssManager.h"

#include "app/testing/AppTestFixture.h"
#include "items/ItemManager.h"
#include "items/model/ItemStaticData.h"
#include "startup/AccountManager.h"
#include "tables/catalogue/SceneStaticData.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

namespace json = boost::json;

TEST(AbyssLayer, RankAndProgressMoveThePlayerAndMissedWeeksCostALayerEach) {
  struct Case {
    int week, newWeek, layer, rank, lastSceneLv, expected;
  };
  // The first row climbs from 3 to 4 with rank 6 and stage 20. From week 10 to 13 the same climb
  // is followed by two missed weeks, so 3 + 1 - 2 = 2. Layers 7 and 0 stay put at the ends, and an
  // unchanged week changes nothing.
  for (const Case& c : {Case{10, 11, 3, 6, 20, 4}, Case{10, 11, 3, 7, 25, 3}, Case{10, 11, 3, 15, 10, 3},
                        Case{10, 11, 3, 16, 29, 2}, Case{10, 11, 3, 3, 9, 2}, Case{10, 11, 7, 1, 25, 7},
                        Case{10, 13, 3, 1, 20, 2}, Case{10, 11, 0, 20, 0, 0}, Case{10, 10, 3, 20, 0, 3}}) {
    AbyssPlayerData player;
    player.Week = c.week;
    player.Layer = c.layer;
    player.LastSceneLv = c.lastSceneLv;
    EXPECT_EQ(player.GetNewLayer(c.rank, c.newWeek), c.expected)
        << "week " << c.week << "->" << c.newWeek << " layer " << c.layer << " rank " << c.rank << " stage "
        << c.lastSceneLv;
  }
}

TEST(AbyssLayer, TheLastAndNextStagesWalkTheLayersStagesAndStopAtItsEnd) {
  // Only 9501 and 9502 count as stages of layer 0: 9599 carries a version switch and 9503 has
  // another scene type.
  ASSERT_TRUE(SceneStaticData::InitStaticData("ID,ClassID,SceneType,VERSION_SWITCH\n"
                                              "9501,0,17,\n9502,0,17,\n9599,0,17,5\n9601,1,17,\n9503,0,1,\n",
                                              true));
  AbyssPlayerData player;
  EXPECT_EQ(player.LastScene(), nullptr);
  ASSERT_NE(player.NextScene(), nullptr);
  EXPECT_EQ(player.NextScene()->ID, "9501");
  // Stages count from 0, so 0 means the first one is done.
  player.LastSceneLv = 0;
  EXPECT_EQ(player.LastScene()->ID, "9501");
  EXPECT_EQ(player.NextScene()->ID, "9502");
  player.LastSceneLv = 5;
  EXPECT_EQ(player.LastScene()->ID, "9502") << "past the end: the last stage, not the switched one";
  EXPECT_EQ(player.NextScene()->ID, "9502");
  player.Layer = 1;
  player.LastSceneLv = -1;
  EXPECT_EQ(player.NextScene()->ID, "9601");
  player.Layer = 4;
  EXPECT_EQ(player.NextScene(), nullptr) << "a layer without stages";
  // The scene table is static and would otherwise leak into later tests.
  SceneStaticData::ResetForTests();
}

class AbyssManagerTest : public app_testing::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    ASSERT_TRUE(ItemStaticData::InitStaticData("ID,TYPE\n1,0\n3001,0\n", true));
    root = std::make_unique<AccountManager>();
    root->AccountData = std::make_shared<::AccountData>();
    root->AccountData->Info->_id = "acc-1";
    root->ItemManager->InitItemsMap();
  }
  void TearDown() override {
    // The root goes first, while the item table its items refer to is still loaded.
    root.reset();
    ItemStaticData::ClearStaticData();
    AppTest::TearDown();
  }
  AbyssManager& abyss() { return *root->AbyssManager; }

  std::unique_ptr<AccountManager> root;
};

TEST_F(AbyssManagerTest, TheQueryTakesTheOwnEntrySortsTheSetAndGrantsTheWeeksReward) {
  // As text "12:0:0" would sort before "9:0:0", so y ahead of x shows that the pass times are
  // compared as times.
  http->replies["AbyssHandler.QueryAbyssData"] = json::parse(R"({
      "Datas": [{"AID": "x", "LastSceneLv": 5, "LastPassTime": "2025/3/4 12:0:0"},
                {"AID": "acc-1", "LastSceneLv": 8, "Layer": 2, "PlayerHpMap": {"2": 40}},
                {"AID": "y", "LastSceneLv": 5, "LastPassTime": "2025/3/4 9:0:0"}],
      "WeekReward": [{"_id": "u1", "_StaticID": "3001", "Count": 4}]})")
                                                      .as_object();
  // This points into the manager's kept reply and is read only before the next query replaces
  // that.
  const AbyssPlayerContainer* got = nullptr;
  abyss().QueryAbyssData([&](const WWWError*, const AbyssPlayerContainer* inData) { got = inData; });
  ASSERT_NE(got, nullptr);
  std::vector<std::string> order;
  for (const AbyssPlayerData& entry : got->Datas) order.push_back(entry.AID);
  EXPECT_EQ(order, (std::vector<std::string>{"acc-1", "y", "x"})) << "progress first, then the earlier pass";
  ASSERT_TRUE(abyss().MyPlayerData);
  EXPECT_EQ(abyss().MyPlayerData->Layer, 2);
  EXPECT_EQ(abyss().MyPlayerData->PlayerHpMap.at("2"), 40);
  EXPECT_EQ(root->ItemManager->GetItemCount("3001"), 4);

  abyss().GMEndStage({});
  // The own entry stands at stage 8, so the request asks for 9.
  EXPECT_EQ(http->Routes("AbyssHandler.GMSetSceneLevel").at(0).body.at("LastSceneLv"), 9);

  http->replies["AbyssHandler.QueryAbyssData"] = json::parse(R"({"Datas": [{"AID": "x"}]})").as_object();
  abyss().QueryAbyssData({});
  EXPECT_EQ(abyss().MyPlayerData->Layer, 2) << "absent from the set: the entry stays";
  http->errors["AbyssHandler.QueryAbyssData"] = "E0001";
  bool failed = false;
  abyss().QueryAbyssData([&](const WWWError* inError, const AbyssPlayerContainer* inData) { failed = inError && !inData; });
  EXPECT_TRUE(failed);
  // The single entry comes from the second reply; the failed query left it in place.
  EXPECT_EQ(abyss().AbyssPlayerContainer->Datas.size(), 1u);
}

}  // namespace
