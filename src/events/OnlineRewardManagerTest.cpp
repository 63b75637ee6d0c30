/*
 * Exercises the online reward manager against canned server answers: which table counts as
 * current, when a cached table or record is served without a request, and what a claim changes.
 * Each test sets an answer or a refusal for a route before it calls the manager, then checks the
 * callback's value, the number of requests sent and the state the manager keeps. The callbacks
 * have run by the time the call returns, so the results are read straight afterwards.
 */
#include "events/OnlineRewardManager.h"

#include "events/testing/EventsFixture.h"
#include "items/ItemManager.h"
#include "items/model/ItemStaticData.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using events_testing::EventsTest;
using Type = OnlineRewardManager::eLoginRewardType;

class OnlineRewardManagerTest : public EventsTest {
 protected:
  OnlineRewardManager& manager() { return *root->OnlineRewardManager; }
};

TEST_F(OnlineRewardManagerTest, TheLastTableInTimeIsCurrentAndNoneInTimeStoresNull) {
  EXPECT_EQ(OnlineRewardManager::VersionID(Type::OnlineReward), "140");
  EXPECT_EQ(OnlineRewardManager::VersionID(Type::OnlineReward_NewAccount), "139");
  EXPECT_EQ(OnlineRewardManager::VersionID(static_cast<Type>(5)), "");

  // At the fixture's game time, 2024-03-10 12:00, "in1" and "in2" are still running and "out"
  // ended on March 1. Two candidates remain, and the later one in the list must win.
  Answer("OnlineRewardHandler.QueryTables",
         R"({"TableList":[{"_id":"in1","EndTime":"2024/3/20 0:0:0"},{"_id":"out","EndTime":"2024/3/1 0:0:0"},)"
         R"({"_id":"in2","EndTime":"2024/3/20 0:0:0"}]})");
  std::shared_ptr<OnlineRewardTable> table;
  manager().QueryTable(Type::OnlineReward, [&](std::shared_ptr<OnlineRewardTable> t) { table = t; });
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->_id, "in2");
  // An empty callback is allowed. The table cached above serves this call, so the count stays at
  // one.
  manager().QueryTable(Type::OnlineReward, {});
  EXPECT_EQ(Sent("OnlineRewardHandler.QueryTables"), 1u);

  Answer("OnlineRewardHandler.QueryTables_NewAccount", R"({"TableList":[{"_id":"old","EndTime":"2024/3/1 0:0:0"}]})");
  // The flag proves that the callback ran; without it, the null check inside would pass even if
  // nothing were called.
  bool answered = false;
  manager().QueryTable(Type::OnlineReward_NewAccount, [&](std::shared_ptr<OnlineRewardTable> t) {
    answered = true;
    EXPECT_EQ(t, nullptr);
  });
  EXPECT_TRUE(answered);
  manager().QueryTable(Type::OnlineReward_NewAccount, {});
  EXPECT_EQ(Sent("OnlineRewardHandler.QueryTables_NewAccount"), 2u) << "a stored null asks again";

  manager().OnlineRewardRecordMap["in2"] = std::make_shared<OnlineRewardRecord>();
  manager().ClearCache();
  EXPECT_EQ(manager().OnlineRewardTable, nullptr);
  EXPECT_EQ(manager().OnlineRewardRecordMap.size(), 1u) << "records outlive the day";
}

TEST_F(OnlineRewardManagerTest, RecordsAreFetchedOncePerRunAndOnlyClaimsReplaceThem) {
  // The granted item 3001 needs a row here, as its count is read from the inventory below.
  ASSERT_TRUE(ItemStaticData::InitStaticData("ID,TYPE\n1,0\n42,0\n3001,0\n", true));
  root->ItemManager->InitItemsMap();
  Answer("OnlineRewardHandler.QueryRecord", R"({"TableID":"t1","RewardTimes":1})");
  std::shared_ptr<OnlineRewardRecord> record;
  manager().QueryRecord(Type::OnlineReward, "t1", [&](std::shared_ptr<OnlineRewardRecord> r) { record = r; });
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(LastBody("OnlineRewardHandler.QueryRecord").at("TableID"), "t1");
  EXPECT_EQ(record->StepEndTime, TimeHelper::NowTime()) << "no unlock time: claimable at once";
  manager().QueryRecord(Type::OnlineReward, "t1", {});
  EXPECT_EQ(Sent("OnlineRewardHandler.QueryRecord"), 1u);

  // A claim of another run is not added; one of the kept run replaces it.
  Answer("OnlineRewardHandler.ReceiveReward",
         R"({"OnlineRewardRecord":{"TableID":"t9","RewardTimes":3},"Rewards":{"Items":[]}})");
  manager().ReceiveReward(Type::OnlineReward, "t9", {});
  EXPECT_FALSE(manager().OnlineRewardRecordMap.contains("t9"));
  Answer("OnlineRewardHandler.ReceiveReward",
         R"({"OnlineRewardRecord":{"TableID":"t1","RewardTimes":2},)"
         R"("Rewards":{"Items":[{"_id":"g","_StaticID":"3001","Count":2}]}})");
  // The items are copied out because the callback receives only a pointer. A failed assertion
  // inside the lambda leaves just the lambda, so the size is checked again outside.
  std::vector<ItemData> items;
  manager().ReceiveReward(Type::OnlineReward, "t1", [&](const std::vector<ItemData>* inItems) {
    ASSERT_NE(inItems, nullptr);
    items = *inItems;
  });
  EXPECT_EQ(items.size(), 1u);
  EXPECT_EQ(manager().RecordOf("t1")->RewardTimes, 2);
  EXPECT_EQ(root->ItemManager->GetItemCount("3001"), 2);

  // Records are looked up by run and not by type, so this refused new-account claim names the same
  // "t1" and must leave its RewardTimes at 2.
  Refuse("OnlineRewardHandler.ReceiveReward_NewAccount");
  bool answered = false;
  manager().ReceiveReward(Type::OnlineReward_NewAccount, "t1", [&](const std::vector<ItemData>* inItems) {
    answered = true;
    EXPECT_EQ(inItems, nullptr);
  });
  EXPECT_TRUE(answered);
  EXPECT_EQ(manager().RecordOf("t1")->RewardTimes, 2);
}

}  // namespace
