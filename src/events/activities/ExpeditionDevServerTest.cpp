// The expedition against the dev server: the day's record and opponents,
// and the end of a battle keeping both sides' damage and moving the level on.

#include "routes/GameRoutes.h"
#include "app/AppServices.h"
#include "battle/model/EndGameRequest.h"
#include "battle/model/SceneResultData.h"
#include "battle/stage/StageManager.h"
#include "engine/testing/ShippedContent.h"
#include "events/ExpeditionManager.h"
#include "items/model/ItemData.h"
#include "items/model/ItemStaticData.h"
#include "net/testing/RequestLayerFixture.h"
#include "startup/AccountManager.h"
#include "tables/catalogue/SceneStaticData.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

// Sends the client's own requests to the dev server's routes. Replies come through callbacks, so
// each step starts a request and then pumps until its callback has set a local variable.
class ExpeditionDevServerTest : public net_testing::RequestLayerTest {
 protected:
  void SetUp() override {
    RequestLayerTest::SetUp();
    AppServices::Reset();
    ASSERT_TRUE(ItemStaticData::InitStaticData(engine::testing::ShippedText("StaticData/ITEM.txt"), true));
    ASSERT_TRUE(SceneStaticData::InitStaticData(engine::testing::ShippedText("StaticData/SCENE.txt"), true));
    // The item and scene tables are loaded before the routes are registered and before the login.
    devserver::RegisterGameRoutes(server_, devserver::ReadGameRoutesOptions(engine::testing::ShippedContentFolder()));
    root = std::make_unique<AccountManager>();
    int calls = 0;
    root->Login(LoginInfo{}, [&](const WWWError* error, const AccountInfoList*) {
      ++calls;
      EXPECT_EQ(error, nullptr);
    });
    // The callback holds calls by reference, so the wait has to end before this scope does.
    ASSERT_TRUE(Pump([&] { return calls > 0; }));
  }
  void TearDown() override {
    // The account manager goes first, while the request layer it uses is still up.
    root.reset();
    RequestLayerTest::TearDown();
    SceneStaticData::ResetForTests();
    ItemStaticData::ClearStaticData();
    AppServices::Reset();
  }
  Expedition::ExpeditionData* Query() {
    // The optional tells a reply that has not come from one that carries a null record. If the
    // wait runs out, the result is null too.
    std::optional<Expedition::ExpeditionData*> got;
    root->ExpeditionManager->QueryData([&](const WWWError*, Expedition::ExpeditionData* inData) { got = inData; });
    EXPECT_TRUE(Pump([&] { return got.has_value(); }));
    return got.value_or(nullptr);
  }
  std::unique_ptr<AccountManager> root;
};

TEST_F(ExpeditionDevServerTest, AWonBattleKeepsTheDamageMovesTheLevelOnAndPaysTheLevelsBadges) {
  Expedition::ExpeditionData* data = Query();
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->Info.Level, 0);
  // One opponent for each of the fifteen levels.
  ASSERT_EQ(data->Enemys.Enemys.size(), 15u);
  ASSERT_FALSE(data->GetEnemy(0)->RoleMap.empty());

  EndGameRequest request;
  request.SceneData.SceneID = "1980";
  // Zero reports a lost battle: the server keeps the damage sent and leaves the level at 0.
  request.GetReward = 0;
  data->Info.PlayerHpMap = {{"2", 100}};
  data->Info.EnemyHpMap = {{"1", 35}};
  request.Expedition = data->Info;
  std::optional<bool> ok;
  root->StageManager->EndGameRequest(request, [&](const WWWError* e, const SceneResultData* r) { ok = !e && r; });
  ASSERT_TRUE(Pump([&] { return ok.has_value(); }));
  EXPECT_TRUE(*ok);
  data = Query();
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->Info.Level, 0) << "lost: the same level";
  EXPECT_EQ(data->Info.EnemyHpMap, (Expedition::HpMap{{"1", 35}}));

  request.GetReward = 1;
  data->Info.PlayerHpMap = {{"2", 20}};
  data->Info.EnemyHpMap = {{"1", 100}};
  // Assigned again after the maps change, so that the request carries the second battle's damage.
  request.Expedition = data->Info;
  std::optional<int> badges;
  root->StageManager->EndGameRequest(request, [&](const WWWError*, const SceneResultData* r) {
    // Starts at -1 without a result, so a failed request cannot be mistaken for a reward of no
    // badges. Counts are summed because the item may come in several entries.
    int count = r ? 0 : -1;
    if (r)
      for (const ItemData& item : r->ItemList)
        if (item.StaticID() == "404") count += item.Count;
    badges = count;
  });
  ASSERT_TRUE(Pump([&] { return badges.has_value(); }));
  EXPECT_EQ(*badges, 5) << "the level's drop: the badges the expedition shop takes";
  data = Query();
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->Info.Level, 1);
  // The team's damage of 20 carries over to level 1, while the beaten opponent's entry, sent as
  // 100, is dropped.
  EXPECT_EQ(data->Info.PlayerHpMap, (Expedition::HpMap{{"2", 20}}));
  EXPECT_TRUE(data->Info.EnemyHpMap.empty()) << "a new opponent";
}

}  // namespace
