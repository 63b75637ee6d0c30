/*
 * Checks the battle records on their own, then the manager against canned HTTP replies. The
 * fixture builds an account root holding five entry tickets, and the tests set replies or errors
 * by route before calling the manager. The fake transport answers within the call, so results are
 * checked on the next line without running frames. Its log of sent requests shows which routes
 * were used, in which order and with what body.
 */
#include "online/AIPVPManager.h"

#include "app/testing/AppTestFixture.h"
#include "items/ItemManager.h"
#include "items/model/ItemStaticData.h"
#include "startup/AccountManager.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace json = boost::json;
using namespace AIPVP;

// Reward counts the rewards already taken, and each further one needs three more breaks. With 1
// taken, 5 breaks give nothing and 6 give 87003; with 1 taken and only 3 breaks, the first reward
// is not offered again. After 3 taken, nothing is left.
TEST(AIPVPRecords, BreakRewardsFallDueAtThreeSixAndNineBreaksOnceEach) {
  struct Case {
    int reward, breaks;
    std::optional<std::string> expected;
  };
  for (const Case& c : {Case{0, 2, std::nullopt}, Case{0, 3, "87002"}, Case{1, 5, std::nullopt}, Case{1, 6, "87003"},
                        Case{2, 8, std::nullopt}, Case{2, 9, "87004"}, Case{3, 9, std::nullopt},
                        Case{1, 3, std::nullopt}}) {
    AIPVPEnemyInfo info;
    info.Reward = c.reward;
    // Default entries will do, as the cases vary only how many breaks there are.
    info.Breaks.resize(static_cast<std::size_t>(c.breaks));
    EXPECT_EQ(info.GetRewardID(), c.expected) << "reward " << c.reward << " breaks " << c.breaks;
  }
}

// A number builds an order counting up from 0, a braced list is taken as it stands, and no
// argument gives four entries. An index past the end yields -1 instead of failing, and two orders
// are the same only if length and sequence both match.
TEST(AIPVPRecords, OrdersAndTheWinDiff) {
  EXPECT_EQ(AIPVPOrder().Order, (std::vector<int32_t>{0, 1, 2, 3}));
  EXPECT_EQ(AIPVPOrder(3).Order, (std::vector<int32_t>{0, 1, 2}));
  EXPECT_TRUE(AIPVPOrder(0).Order.empty());
  EXPECT_EQ(AIPVPOrder(0).GetIndex(0), -1);
  AIPVPOrder order({2, 5});
  EXPECT_EQ(order.GetIndex(1), 5);
  EXPECT_EQ(order.GetIndex(2), -1);
  EXPECT_FALSE(order.IsSame(AIPVPOrder({2, 5, 1})));
  EXPECT_FALSE(order.IsSame(AIPVPOrder({5, 2})));
  order.Copy(AIPVPOrder({5, 2}));
  EXPECT_TRUE(order.IsSame(AIPVPOrder({5, 2})));

  AIFightData script;
  // Won, lost, drawn.
  script.PlayerInfos = {{.IsWin = true}, {}, {}};
  // One round won by each side makes 1 - 1 = 0; the third, won by neither, adds nothing.
  script.EnemyInfos = {{}, {.IsWin = true}, {}};
  EXPECT_EQ(script.IsPlayerWinDiff(), 0);
  // Without the enemy's win the second round is drawn too, which leaves 1 - 0 = 1.
  script.EnemyInfos[1].IsWin = false;
  EXPECT_EQ(script.IsPlayerWinDiff(), 1) << "a second draw";
}

// Gives each test its own account root, so records held by one manager do not leak into the next
// test.
class AIPVPManagerTest : public app_testing::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    ASSERT_TRUE(ItemStaticData::InitStaticData("ID,TYPE\n1,0\n70,0\n3001,0\n", true));
    root = std::make_unique<AccountManager>();
    root->AccountData = std::make_shared<::AccountData>();
    root->AccountData->Info->_id = "acc-1";
    ItemData ticket;
    ticket._id = "t1";
    ticket._StaticID = "70";
    // Five, so that one spent ticket shows as 4 and cannot be mistaken for an empty or missing
    // stack.
    ticket.Count = 5;
    root->AccountData->Items.push_back(ticket);
    // The ticket was pushed straight into the account's list, so the map has to be built after it.
    root->ItemManager->InitItemsMap();
  }
  void TearDown() override {
    // Taken down in the reverse order of SetUp: the root goes while the static item data and the
    // base fixture still exist.
    root.reset();
    ItemStaticData::ClearStaticData();
    AppTest::TearDown();
  }
  AIPVPManager& aipvp() { return *root->AIPVPManager; }
  // Lists routes in sending order, so comparing the whole vector also proves that nothing else was
  // sent.
  std::vector<std::string> Routes() const {
    std::vector<std::string> routes;
    for (const auto& sent : http->sent) routes.push_back(sent.route);
    return routes;
  }

  std::unique_ptr<AccountManager> root;
};

// The player order here differs from the one the fight test sends, which tells the server's script
// apart from an echo of the request.
const char* kScript = R"({
    "Data": {"Info": {"_id": "enemy-1", "Name": "Rival"}},
    "PlayerInfos": [{"IsWin": true, "Damages": [{"Skill": "1001", "Damage": 120, "IsCritical": true}]}],
    "EnemyInfos": [{"IsWin": false, "Damages": []}],
    "PlayerOrder": {"Order": [1, 2, 3]}, "EnemyOrder": {"Order": [2]},
    "Items": [{"_id": "r1", "_StaticID": "3001", "Count": 2}]})";

// Follows one won challenge through everything it touches: the stored script, the inventory and
// the request body.
TEST_F(AIPVPManagerTest, AFightKeepsTheScriptGrantsItsItemsAndSpendsOneTicket) {
  http->replies["AIPVPHandler.AIPVPFight"] = json::parse(kScript).as_object();
  int calls = 0;
  // The pointer may be kept past the callback because it points into the manager's own record, not
  // at a temporary.
  const AIFightData* got = nullptr;
  aipvp().AIPVPFight("enemy-1", AIPVPOrder({3, 1}), [&](const WWWError* inError, const AIFightData* inScript) {
    ++calls;
    EXPECT_EQ(inError, nullptr);
    got = inScript;
  });
  EXPECT_EQ(calls, 1);
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(got, &*aipvp().LastAIFightData);
  EXPECT_EQ(got->Data.Info->Name, "Rival");
  ASSERT_EQ(got->PlayerInfos.at(0).Damages.size(), 1u);
  EXPECT_EQ(got->PlayerInfos[0].Damages[0].Damage, 120);
  EXPECT_TRUE(got->PlayerInfos[0].Damages[0].IsCritical);
  EXPECT_EQ(got->PlayerOrder.Order, (std::vector<int32_t>{1, 2, 3}));
  // 5 held less the 1 spent; the 2 of item 3001 below come from the script's Items.
  EXPECT_EQ(root->ItemManager->GetItemCount("70"), 4);
  EXPECT_EQ(root->ItemManager->GetItemCount("3001"), 2);
  const json::object body = http->Routes("AIPVPHandler.AIPVPFight").at(0).body;
  // Compared as text, so key order matters: the order is serialized first and EnemyID is added
  // after it.
  EXPECT_EQ(json::serialize(body), R"({"Order":[3,1],"EnemyID":"enemy-1"})");
}

// Fights once successfully first, so that there is a script and a ticket count for the failure to
// leave alone.
TEST_F(AIPVPManagerTest, AFailedFightRefreshesTheOpponentsBeforeTheErrorAndKeepsEverything) {
  http->replies["AIPVPHandler.AIPVPFight"] = json::parse(kScript).as_object();
  aipvp().AIPVPFight("enemy-1", AIPVPOrder(), nullptr);
  ASSERT_TRUE(aipvp().LastAIFightData);
  // Drops the first fight from the log, so the routes below belong to the failed one only.
  http->sent.clear();

  // The good reply is still registered, but the error decides the outcome.
  http->errors["AIPVPHandler.AIPVPFight"] = "NoEnemyError";
  http->replies["AIPVPHandler.QueryEnemys"] = json::parse(R"({"Rank": 7, "Enemys": [{"_id": "e2"}]})").as_object();
  int calls = 0;
  std::string error;
  // Starts true, so the false checked below can only come from the callback receiving null.
  bool hadScript = true;
  aipvp().AIPVPFight("enemy-1", AIPVPOrder(), [&](const WWWError* inError, const AIFightData* inScript) {
    ++calls;
    error = inError ? inError->ID : "";
    hadScript = inScript != nullptr;
    // A failed ASSERT leaves only this lambda, not the test, which is why the call count is
    // checked outside as well.
    ASSERT_TRUE(aipvp().AIPVPEnemyInfo) << "the opponents came first";
  });
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(error, "NoEnemyError");
  EXPECT_FALSE(hadScript);
  EXPECT_EQ(Routes(), (std::vector<std::string>{"AIPVPHandler.AIPVPFight", "AIPVPHandler.QueryEnemys"}));
  EXPECT_EQ(aipvp().AIPVPEnemyInfo->Rank, 7);
  EXPECT_EQ(aipvp().LastAIFightData->Data.Info->Name, "Rival") << "the last script stays";
  // The successful fight took the count from 5 to 4, and the failed one must not take another.
  EXPECT_EQ(root->ItemManager->GetItemCount("70"), 4);

  // An empty reply fails the same way.
  http->errors.clear();
  http->replies.erase("AIPVPHandler.AIPVPFight");
  calls = 0;
  aipvp().AIPVPFight("enemy-1", AIPVPOrder(), [&](const WWWError* inError, const AIFightData* inScript) {
    ++calls;
    // The transport reports no error this time; the one seen here is the manager's own NoData.
    EXPECT_NE(inError, nullptr);
    EXPECT_EQ(inScript, nullptr);
  });
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(root->ItemManager->GetItemCount("70"), 4);
}

// Fills the order and the record list first, then makes requests fail to see that the held order
// survives.
TEST_F(AIPVPManagerTest, EveryQueryAnswersOnceAndAFailureKeepsTheHeldRecord) {
  http->replies["AIPVPHandler.GetOrder"] = json::parse(R"({"Order": [3, 1, 2]})").as_object();
  http->replies["AIPVPHandler.QueryAIPVPRecord"] =
      json::parse(R"({"Datas": [{"Name": "a", "Result": 1}, {"Name": "b", "Result": -1}]})").as_object();
  int orders = 0, records = 0;
  aipvp().GetOrder([&](const WWWError* inError, const AIPVPOrder* inOrder) {
    ++orders;
    EXPECT_EQ(inError, nullptr);
    ASSERT_NE(inOrder, nullptr);
    EXPECT_EQ(inOrder->Order, (std::vector<int32_t>{3, 1, 2}));
  });
  aipvp().QueryAIPVPRecord([&](const WWWError*, const AIPVPRecordContainer* inList) {
    ++records;
    ASSERT_NE(inList, nullptr);
    EXPECT_EQ(inList->Datas.size(), 2u);
  });
  EXPECT_EQ(orders, 1);
  EXPECT_EQ(records, 1);

  http->errors["AIPVPHandler.GetOrder"] = "E0001";
  http->errors["AIPVPHandler.SetOrder"] = "E0001";
  aipvp().GetOrder([&](const WWWError* inError, const AIPVPOrder* inOrder) {
    ++orders;
    EXPECT_EQ(inError->ID, "E0001");
    EXPECT_EQ(inOrder, nullptr);
  });
  // SetOrder takes no callback, so its failure can be seen only in the held order, which must not
  // become {1}.
  aipvp().SetOrder(AIPVPOrder({1}));
  EXPECT_EQ(orders, 2);
  EXPECT_EQ(aipvp().AIPVPOrder->Order, (std::vector<int32_t>{3, 1, 2})) << "failures leave the stored order";
  EXPECT_EQ(json::serialize(http->Routes("AIPVPHandler.SetOrder").at(0).body), R"({"Order":[1]})");

  http->errors.clear();
  http->replies["AIPVPHandler.SetOrder"] = json::parse(R"({"Order": [1, 3]})").as_object();
  aipvp().SetOrder(AIPVPOrder({1, 3}));
  // With the error gone the same call replaces the held order by the one in the reply.
  EXPECT_EQ(aipvp().AIPVPOrder->Order, (std::vector<int32_t>{1, 3}));

  http->errors["AIPVPHandler.ResetEnemys"] = std::string(AIPVPManager::ResetNoFastError);
  int resets = 0;
  aipvp().ResetEnemys([&](const WWWError* inError, const AIPVPEnemyInfo*) {
    ++resets;
    EXPECT_EQ(inError->ID, "Cant Reset in Time");
  });
  EXPECT_EQ(resets, 1);

  // The request must still go out with its value, although the callback given here is ignored.
  aipvp().GM_SetNowFightValue(4200, [&](const WWWError*, const void*) { ADD_FAILURE() << "never called"; });
  EXPECT_EQ(json::serialize(http->Routes("AIPVPHandler.GM_SetNowFightValue").at(0).body), R"({"FightValue":4200})");
}

// Covers both ways a reward can end: Reward 1 keeps the current opponents, Reward 0 fetches new
// ones before the callback.
TEST_F(AIPVPManagerTest, ABreakRewardThatStartsANewStepFetchesTheOpponentsFirst) {
  http->replies["AIPVPHandler.QueryEnemys"] = json::parse(R"({"Rank": 3, "Reward": 0})").as_object();
  // Holds a record with rank 3 beforehand, so the check below can show that the reward changes its
  // numbers without replacing it.
  aipvp().QueryEnemys(nullptr);
  http->replies["AIPVPHandler.GetExtraReward"] =
      json::parse(R"({"Data": {"NowFightValue": 3000, "Score": 40, "Reward": 1},
                      "Items": [{"_id": "r1", "_StaticID": "3001", "Count": 1}]})")
          .as_object();
  http->sent.clear();
  int calls = 0;
  aipvp().GetExtraReward([&](const WWWError* inError, const AIPVPExtraRewardData* inData) {
    ++calls;
    EXPECT_EQ(inError, nullptr);
    ASSERT_NE(inData, nullptr);
    EXPECT_EQ(inData->Items.size(), 1u);
  });
  EXPECT_EQ(calls, 1);
  // Reward is 1 in this reply, so no opponent query may follow.
  EXPECT_EQ(Routes(), (std::vector<std::string>{"AIPVPHandler.GetExtraReward"}));
  EXPECT_EQ(aipvp().AIPVPEnemyInfo->NowFightValue, 3000);
  EXPECT_EQ(aipvp().AIPVPEnemyInfo->Rank, 3) << "the rank is not in the reply";
  EXPECT_EQ(root->ItemManager->GetItemCount("3001"), 1);

  // The last reward of a step: Reward goes back to 0, new opponents follow.
  http->replies["AIPVPHandler.GetExtraReward"] =
      json::parse(R"({"Data": {"NowFightValue": 3500, "Reward": 0}})").as_object();
  // Rank 2 instead of the held 3 shows inside the callback whether the new opponents have arrived.
  http->replies["AIPVPHandler.QueryEnemys"] = json::parse(R"({"Rank": 2, "NowFightValue": 3500})").as_object();
  http->sent.clear();
  calls = 0;
  aipvp().GetExtraReward([&](const WWWError*, const AIPVPExtraRewardData* inData) {
    ++calls;
    EXPECT_NE(inData, nullptr);
    EXPECT_EQ(aipvp().AIPVPEnemyInfo->Rank, 2) << "after the new opponents";
  });
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(Routes(), (std::vector<std::string>{"AIPVPHandler.GetExtraReward", "AIPVPHandler.QueryEnemys"}));

  // Unlike a failed fight, a failed reward request passes its error on directly, without fetching
  // the opponents.
  http->errors["AIPVPHandler.GetExtraReward"] = "E0001";
  calls = 0;
  aipvp().GetExtraReward([&](const WWWError* inError, const AIPVPExtraRewardData* inData) {
    ++calls;
    EXPECT_NE(inError, nullptr);
    EXPECT_EQ(inData, nullptr);
  });
  EXPECT_EQ(calls, 1);
}

}  // namespace
