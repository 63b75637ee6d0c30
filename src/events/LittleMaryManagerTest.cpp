/*
 * Runs the slot-machine manager against canned replies and checks what each one leaves in the
 * caches, the gold and the inventory. Answer and Refuse set how a route replies, while Sent and
 * LastBody show what was asked. Replies arrive before the requesting call returns, so the tests
 * read results on the next line without waiting. Load gives several tests the same start: a pool
 * of 6000, a two-entry board and 1000 gold.
 */
#include "events/LittleMaryManager.h"

#include "events/testing/EventsFixture.h"
#include "items/ItemManager.h"
#include "items/model/ItemStaticData.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using events_testing::EventsTest;

class LittleMaryManagerTest : public EventsTest {
 protected:
  LittleMaryManager& manager() { return *root->LittleMaryManager; }
  void Load() {
    Answer("LittleMaryHandler.QueryTable", R"({"_id":"m1","TotalGold":6000,"PlayGold":100})");
    Answer("LittleMaryHandler.QueryRecord", R"({"PoolItemDatas":[{"ItemID":"41"},{"ItemID":"1","Count":500}]})");
    // An empty callback is enough here, since the manager skips it and the caches are what the
    // tests read.
    manager().QueryTable({});
    manager().QueryRecord({});
    ASSERT_NE(manager().LittleMaryTable, nullptr);
    ASSERT_NE(manager().LittleMaryRecord, nullptr);
    root->AccountData->Info->SetGold(1000);
  }
};

TEST_F(LittleMaryManagerTest, TheTableKeepsItsDefaultsForFieldsTheReplyLeavesOut) {
  const LittleMaryTable table;
  EXPECT_EQ(table.TotalGold, 5000);
  EXPECT_EQ(table.ResetGold, 20);
  EXPECT_EQ(table.PlayGold, 199);
  EXPECT_EQ(table.PlayScore, (std::vector<int>{20, 22, 24, 26, 29, 32, 36, 40, 45, 50}));

  // Only PlayGold is in the reply, so the ResetGold of 20 expected below can come only from the
  // table's default.
  Answer("LittleMaryHandler.QueryTable", R"({"_id":"m1","PlayGold":150})");
  std::shared_ptr<LittleMaryTable> first;
  manager().QueryTable([&](std::shared_ptr<LittleMaryTable> t) { first = t; });
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->PlayGold, 150);
  EXPECT_EQ(first->ResetGold, 20);
  manager().QueryTable({});
  EXPECT_EQ(Sent("LittleMaryHandler.QueryTable"), 2u) << "queries never stop at the cache";
  // Compares addresses, as both replies have the same content. Holding the first table keeps its
  // memory in use, so the second cannot land on the same address.
  EXPECT_NE(manager().LittleMaryTable, first) << "the second reply replaces the first";
}

TEST_F(LittleMaryManagerTest, ARecordThatDoesNotMapHandsOnTheEarlierOne) {
  Answer("LittleMaryHandler.QueryRecord", R"({"TodayPlayTimes":2})");
  manager().QueryRecord({});
  const auto earlier = manager().LittleMaryRecord;
  // Text where a number belongs makes the mapping fail, while the request itself still succeeds.
  Answer("LittleMaryHandler.QueryRecord", R"({"TodayPlayTimes":"many"})");
  std::shared_ptr<LittleMaryRecord> handed;
  manager().QueryRecord([&](std::shared_ptr<LittleMaryRecord> r) { handed = r; });
  EXPECT_EQ(handed, earlier);
  EXPECT_EQ(LastBody("LittleMaryHandler.QueryRecord").at("AID"), "acc-1");
}

TEST_F(LittleMaryManagerTest, APlayPatchesTheCachesTheDiamondsAndTheBag) {
  ASSERT_TRUE(ItemStaticData::InitStaticData("ID,TYPE\n1,0\n42,0\n3001,0\n", true));
  root->ItemManager->InitItemsMap();
  Load();
  // The pool differs from the loaded 6000, and the score item is not among the RewardItems, so
  // each expectation below has a value that only this reply can bring.
  Answer("LittleMaryHandler.LittleMary",
         R"({"IndexList":[1],"ScoreItem":{"_id":"s","_StaticID":"42","Count":20},)"
         R"("RewardItems":[{"_id":"r","_StaticID":"1","Count":500}],"NowPlayTimes":1,"NowGoldPool":6002,)"
         R"("NowGold":1000,"GoldRewardPlayer":[{"Name":"Bo","GetGold":3000}]})");
  std::vector<int> cells;
  // The cells are copied because the pointer is good only during the callback.
  manager().LittleMary(1, [&](const std::vector<int>* inCells) {
    ASSERT_NE(inCells, nullptr);
    cells = *inCells;
  });
  EXPECT_EQ(cells, std::vector<int>{1});
  EXPECT_EQ(LastBody("LittleMaryHandler.LittleMary").at("PlayTime"), 1);
  EXPECT_EQ(manager().LittleMaryTable->TotalGold, 6002);
  ASSERT_EQ(manager().LittleMaryTable->GoldRewardPlayer.size(), 1u);
  EXPECT_EQ(manager().LittleMaryRecord->TodayPlayTimes, 1);
  // Counts the score item, which reaches the inventory only if it was added to the granted
  // rewards.
  EXPECT_EQ(root->ItemManager->GetItemCount("42"), 20);
}

TEST_F(LittleMaryManagerTest, AFailedPlayChangesNothing) {
  Load();
  Refuse("LittleMaryHandler.LittleMary");
  // Without this flag the test would also pass if the callback never ran.
  bool answered = false;
  manager().LittleMary(10, [&](const std::vector<int>* inCells) {
    answered = true;
    EXPECT_EQ(inCells, nullptr);
  });
  EXPECT_TRUE(answered);
  EXPECT_EQ(root->AccountData->Info->Gold(), 1000);
  EXPECT_EQ(manager().LittleMaryTable->TotalGold, 6000);
  EXPECT_EQ(manager().LittleMaryRecord->TodayPlayTimes, 0);
}

TEST_F(LittleMaryManagerTest, AResetReplacesTheBoardAndAFailedOneStillCallsBack) {
  Load();
  // The new board has one entry against the two loaded, so a size of 1 shows that it was replaced
  // and not added to.
  Answer("LittleMaryHandler.ResetRewardPool",
         R"({"PoolItemDatas":[{"ItemID":"3001","Count":2}],"NowGold":980,"ScoreItem":{"_id":"s","_StaticID":"42","Count":2}})");
  int calls = 0;
  manager().ResetRewardPool([&] { ++calls; });
  EXPECT_EQ(root->AccountData->Info->Gold(), 980);
  ASSERT_EQ(manager().LittleMaryRecord->PoolItemDatas.size(), 1u);
  EXPECT_EQ(manager().LittleMaryRecord->PoolItemDatas[0].ItemID, "3001");
  Refuse("LittleMaryHandler.ResetRewardPool");
  manager().ResetRewardPool([&] { ++calls; });
  // One call from the granted reset and one from the refused; the gold stays at the 980 set by the
  // first.
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(root->AccountData->Info->Gold(), 980);
}

}  // namespace
