/*
 * Runs the top-up, spending and growth plan managers against canned replies and checks the
 * requests they send, what they cache and how a claim marks the cached record. The managers look
 * alike but differ in detail, and the tests pin those differences: which tables are sorted, which
 * rewards a claim marks, and which queries are held back or always sent. Replies arrive within the
 * call, so results are read on the next line with no waiting.
 */
#include "events/AddGoldRewardManager_A.h"
#include "events/AddGoldRewardManager_B.h"
#include "events/AddGoldRewardManager_C.h"
#include "events/CostGoldRewardManager.h"
#include "events/GrowthPlanManager.h"
#include "events/NewAccountCostGoldRewardManager.h"
#include "events/testing/EventsFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using events_testing::EventsTest;
using ::testing::ElementsAre;

// One granted item, so a successful claim hands its callback a list of size 1.
constexpr std::string_view kGrant = R"({"Items":[{"_id":"u1","_StaticID":"1","Count":50}]})";

// Short names for the managers on the fixture's root, which share the same canned server but keep
// separate caches.
class RewardEventManagers : public EventsTest {
 protected:
  AddGoldRewardManager_A& a() { return *root->AddGoldRewardManager_A; }
  AddGoldRewardManager_B& b() { return *root->AddGoldRewardManager_B; }
  AddGoldRewardManager_C& c() { return *root->AddGoldRewardManager_C; }
  CostGoldRewardManager& spend() { return *root->CostGoldRewardManager; }
  NewAccountCostGoldRewardManager& newSpend() { return *root->NewAccountCostGoldRewardManager; }
  GrowthPlanManager& plan() { return *root->GrowthPlanManager; }

  // The three top-up events with their tables and a record cached.
  void LoadTopUps() {
    // The rows are sent as 300, 60, 980, out of order, so that sorting can be seen.
    Answer("AddGoldReward_A_Handler.QueryTable",
           R"({"_id":"a","AllRewardItems":[{"TargetValue":300,"RewardItem":{"IndexID":2,"ID":"1"}},
               {"TargetValue":60,"RewardItem":{"IndexID":1,"ID":"1"}},{"TargetValue":980,"RewardItem":{"IndexID":3,"ID":"1"}}]})");
    // B and C have one target for the whole table and a plain list of rewards, where A has a
    // target per row. Indexes 7 and 5 descend, so a sort would show.
    for (const char* event : {"B", "C"})
      Answer(std::string("AddGoldReward_") + event + "_Handler.QueryTable",
             R"({"_id":"bc","TargetValue":300,"AllRewardItems":[{"IndexID":7,"ID":"1"},{"IndexID":5,"ID":"1"}]})");
    // 320.5 covers the targets of 60 and 300 but not 980.
    for (const char* event : {"A", "B", "C"})
      Answer(std::string("AddGoldReward_") + event + "_Handler.QueryRecord",
             R"({"TableID":"t","AccumulateAddGold":320.5,"RewardedIndexID":[]})");
    // Empty callbacks are accepted; the tests read the answers from the caches afterwards.
    a().QueryAccumulateAddGoldTable_A({});
    b().QueryTable({});
    c().QueryTable({});
    a().QueryAccumulateAddGoldRecord_A(true, {});
    b().QueryRecord(true, {});
    c().QueryRecord(true, {});
  }
};

TEST_F(RewardEventManagers, TopUpTablesArriveSortedAndRecordsAreAskedOnlyWhenForcedOrMissing) {
  LoadTopUps();
  ASSERT_NE(a().AccumulateAddGoldTable_A(), nullptr);
  std::vector<float> targets;
  for (const auto& row : a().AccumulateAddGoldTable_A()->AllRewardItems) targets.push_back(row.TargetValue);
  EXPECT_THAT(targets, ElementsAre(60.0f, 300.0f, 980.0f)) << "A's rows by target";
  std::vector<int> order;
  for (const auto& reward : b().AccumulateAddGoldTable_B()->AllRewardItems) order.push_back(reward.IndexID);
  EXPECT_THAT(order, ElementsAre(7, 5)) << "B keeps the server's order";
  EXPECT_EQ(LastBody("AddGoldReward_B_Handler.QueryRecord").at("AID"), "acc-1");

  // None of these four calls forces anything, and LoadTopUps has filled the caches, so the request
  // counts below stay at the 1 it caused.
  int answered = 0;
  a().QueryAccumulateAddGoldTable_A([&](auto t) { answered += t != nullptr; });
  a().QueryAccumulateAddGoldRecord_A(false, [&](auto r) { answered += r != nullptr; });
  b().QueryRecord(false, [&](auto r) { answered += r != nullptr; });
  c().QueryRecord(false, [&](auto r) { answered += r != nullptr; });
  EXPECT_EQ(answered, 4) << "cached answers come at once";
  EXPECT_EQ(Sent("AddGoldReward_A_Handler.QueryTable"), 1u);
  for (const char* event : {"A", "B", "C"})
    EXPECT_EQ(Sent(std::string("AddGoldReward_") + event + "_Handler.QueryRecord"), 1u) << event;

  c().QueryRecord(true, {});
  EXPECT_EQ(Sent("AddGoldReward_C_Handler.QueryRecord"), 2u) << "forced: always sent";

  // Clearing drops both the table and the record.
  a().ClearCache();
  EXPECT_EQ(a().AccumulateAddGoldTable_A(), nullptr);
  EXPECT_EQ(a().AccumulateAddGoldRecord_A(), nullptr);
}

TEST_F(RewardEventManagers, TopUpClaimsSendTheirBodiesAndMarkTheCachedRecord) {
  LoadTopUps();
  for (const char* event : {"A", "B", "C"}) Answer(std::string("AddGoldReward_") + event + "_Handler.ReceiveReward", kGrant);
  std::vector<std::size_t> granted;
  // A null list is kept as 0, so a failed claim would show among the sizes compared at the end.
  const auto keep = [&](const std::vector<ItemData>* items) { granted.push_back(items ? items->size() : 0u); };

  // Position 1 counts in the sorted table, so this is the 300 row with IndexID 2. In the order
  // sent it would have been the 60 row with IndexID 1.
  a().ReceiveReward(a().AccumulateAddGoldTable_A()->AllRewardItems[1], keep);
  boost::json::object body = LastBody("AddGoldReward_A_Handler.ReceiveReward");
  EXPECT_EQ(body.at("AID"), "acc-1");
  EXPECT_EQ(body.at("IndexID"), 2);
  EXPECT_THAT(a().AccumulateAddGoldRecord_A()->RewardedIndexID, ElementsAre(2)) << "only the claimed row";

  // The request names reward 5 alone, yet the record then lists 7 and 5: claiming one of B's
  // rewards marks the whole table as rewarded.
  b().ReceiveReward(b().AccumulateAddGoldTable_B()->AllRewardItems[1], keep);
  EXPECT_EQ(LastBody("AddGoldReward_B_Handler.ReceiveReward").at("IndexID"), 5);
  EXPECT_THAT(b().AccumulateAddGoldRecord_B()->RewardedIndexID, ElementsAre(7, 5)) << "every reward, in table order";

  // C's claim takes no reward and still marks them all.
  c().ReceiveReward(keep);
  body = LastBody("AddGoldReward_C_Handler.ReceiveReward");
  EXPECT_FALSE(body.contains("IndexID")) << "C names no reward";
  EXPECT_THAT(c().AccumulateAddGoldRecord_C()->RewardedIndexID, ElementsAre(7, 5));
  EXPECT_THAT(granted, ElementsAre(1u, 1u, 1u));
}

TEST_F(RewardEventManagers, AFailedClaimChangesNothing) {
  LoadTopUps();
  // Two kinds of failure are covered: A and B are refused by the server, while C gets a reply with
  // no items in it.
  Refuse("AddGoldReward_A_Handler.ReceiveReward");
  Refuse("AddGoldReward_B_Handler.ReceiveReward");
  std::vector<bool> answers;
  a().ReceiveReward(a().AccumulateAddGoldTable_A()->AllRewardItems[0], [&](auto items) { answers.push_back(items != nullptr); });
  b().ReceiveReward(b().AccumulateAddGoldTable_B()->AllRewardItems[0], [&](auto items) { answers.push_back(items != nullptr); });
  c().ReceiveReward([&](auto items) { answers.push_back(items != nullptr); });  // {}: an empty reply
  // Each caller hears exactly once, with null, so a window waiting on a claim is not left hanging.
  EXPECT_THAT(answers, ElementsAre(false, false, false));
  EXPECT_TRUE(a().AccumulateAddGoldRecord_A()->RewardedIndexID.empty());
  EXPECT_TRUE(b().AccumulateAddGoldRecord_B()->RewardedIndexID.empty());
  EXPECT_TRUE(c().AccumulateAddGoldRecord_C()->RewardedIndexID.empty());
}

TEST_F(RewardEventManagers, TheNormalSpendRecordAnswersNullAtOnceOutsideItsRun) {
  Answer("CostGoldRewardHandler.QueryRecord", R"({"TableID":"s","AccumulateCostGold":40})");
  Answer("NewAccountCostGoldRewardHandler.QueryRecord", R"({"TableID":"s","AccumulateCostGold":40})");
  int calls = 0;
  // Starts non-null, so the null found below must have been written by the callback.
  std::shared_ptr<CostGoldRewardRecord> got = std::make_shared<CostGoldRewardRecord>();
  const auto keep = [&](std::shared_ptr<CostGoldRewardRecord> r) {
    ++calls;
    got = r;
  };
  spend().QueryRecord(true, keep);
  EXPECT_EQ(calls, 1) << "the caller hears at once, it does not wait for ever";
  EXPECT_EQ(got, nullptr);
  EXPECT_EQ(Sent("CostGoldRewardHandler.QueryRecord"), 0u) << "no table cached";

  // Both events use the same record type, so one callback serves both. It leaves got non-null,
  // which makes the null expected from the next spend() query a real change.
  newSpend().QueryRecord(true, keep);
  EXPECT_EQ(Sent("NewAccountCostGoldRewardHandler.QueryRecord"), 1u) << "the new-account event has no guard";
  ASSERT_NE(got, nullptr);

  Answer("CostGoldRewardHandler.QueryTable", R"({"_id":"s","StartTime":"2024/3/1 0:0:0","EndTime":"2024/3/9 0:0:0"})");
  spend().QueryTable(false, {});
  ASSERT_NE(spend().CostGoldRewardTable(), nullptr);
  // A table is cached now, but the fixture's clock is past its end, so the guard answers null
  // without a request even though the query is forced.
  spend().QueryRecord(true, keep);
  EXPECT_EQ(Sent("CostGoldRewardHandler.QueryRecord"), 0u) << "the run ended on the 9th";
  EXPECT_EQ(got, nullptr);

  Answer("CostGoldRewardHandler.QueryTable", R"({"_id":"s","StartTime":"2024/3/1 0:0:0","EndTime":"2024/3/19 0:0:0"})");
  // Forced, because the ended table is still cached and would be returned again. The new end lies
  // ahead of the clock, so the record query after it goes through.
  spend().QueryTable(true, {});
  spend().QueryRecord(true, keep);
  EXPECT_EQ(Sent("CostGoldRewardHandler.QueryRecord"), 1u);
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(got->AccumulateCostGold, 40);
}

TEST_F(RewardEventManagers, SpendTablesSortAndRecordsThatDoNotMapCountAsNothingSpent) {
  Answer("NewAccountCostGoldRewardHandler.QueryTable",
         R"({"_id":"s","AllRewardItems":[{"TargetValue":500,"RewardItem":{"IndexID":2}},{"TargetValue":100,"RewardItem":{"IndexID":1}}]})");
  newSpend().QueryTable(false, {});
  ASSERT_NE(newSpend().CostGoldRewardTable(), nullptr);
  // The row of 500 was sent first; sorting by target brings 100 to the front.
  EXPECT_EQ(newSpend().CostGoldRewardTable()->AllRewardItems.front().TargetValue, 100);
  EXPECT_EQ(LastBody("NewAccountCostGoldRewardHandler.QueryTable").at("AID"), "acc-1");

  // Text where a number belongs. The reply is no error, so the caller gets a default record
  // instead of null, with 0 spent and nothing rewarded.
  Answer("NewAccountCostGoldRewardHandler.QueryRecord", R"({"AccumulateCostGold":"lots"})");
  std::shared_ptr<CostGoldRewardRecord> got;
  newSpend().QueryRecord(true, [&](auto r) { got = r; });
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(got->AccumulateCostGold, 0);
  EXPECT_TRUE(got->RewardedIndexID.empty());
}

TEST_F(RewardEventManagers, ASpendClaimSendsTheIndexAsANumberAndMarksOnlyACachedRecord) {
  Answer("NewAccountCostGoldRewardHandler.ReceiveReward", kGrant);
  // Built by hand: a claim needs the row's index but no cached table.
  AccumulateCostGoldReward row;
  row.TargetValue = 100;
  row.RewardItem.IndexID = 4;
  std::vector<std::size_t> granted;
  newSpend().Receive(row, [&](auto items) { granted.push_back(items ? items->size() : 0u); });
  // boost::json keeps integers and strings as different kinds, so an index sent as text would fail
  // here.
  EXPECT_TRUE(LastBody("NewAccountCostGoldRewardHandler.ReceiveReward").at("IndexID").is_int64());
  EXPECT_EQ(newSpend().CostGoldRewardRecord(), nullptr) << "no record to mark: the next query brings the server's";
  EXPECT_THAT(granted, ElementsAre(1u)) << "the items are still granted";

  Answer("NewAccountCostGoldRewardHandler.QueryRecord", R"({"AccumulateCostGold":150,"RewardedIndexID":[1]})");
  newSpend().QueryRecord(true, {});
  // The record came with 1 already rewarded, and the claimed index 4 is appended after it.
  newSpend().Receive(row, [&](auto items) { granted.push_back(items ? items->size() : 0u); });
  EXPECT_THAT(newSpend().CostGoldRewardRecord()->RewardedIndexID, ElementsAre(1, 4));
  EXPECT_THAT(granted, ElementsAre(1u, 1u));

  Refuse("NewAccountCostGoldRewardHandler.ReceiveReward");
  row.RewardItem.IndexID = 9;
  newSpend().Receive(row, [&](auto items) { granted.push_back(items ? items->size() : 0u); });
  // 9 is missing because marking happens only once the server has granted the claim.
  EXPECT_THAT(newSpend().CostGoldRewardRecord()->RewardedIndexID, ElementsAre(1, 4)) << "a refusal marks nothing";
}

TEST_F(RewardEventManagers, TheGrowthPlanAlwaysAsksAndAReplyThatMapsToNothingIsAnInactivePlan) {
  Refuse("GrowthPlanHandler.QueryRecord");
  std::vector<bool> answers;
  plan().QueryRecord([&](bool ok) { answers.push_back(ok); });
  // A refusal reports false and creates no record.
  EXPECT_EQ(plan().GrowthPlanRecord, nullptr);

  http->errors.clear();
  // Not a boolean, so the record falls back to its defaults. The query still reports true, since
  // the server did answer; false is kept for a failed request.
  Answer("GrowthPlanHandler.QueryRecord", R"({"IsActive":"maybe"})");
  plan().QueryRecord([&](bool ok) { answers.push_back(ok); });
  ASSERT_NE(plan().GrowthPlanRecord, nullptr);
  EXPECT_FALSE(plan().GrowthPlanRecord->IsActive);
  EXPECT_TRUE(plan().GrowthPlanRecord->RewardedIDs.empty());

  Answer("GrowthPlanHandler.QueryRecord", R"({"IsActive":true,"RewardedIDs":["GP1"]})");
  plan().QueryRecord([&](bool ok) { answers.push_back(ok); });
  // The refused query, the unmappable reply and the good one were each sent, although a record was
  // cached before the third.
  EXPECT_EQ(Sent("GrowthPlanHandler.QueryRecord"), 3u) << "no cache check";
  EXPECT_THAT(answers, ElementsAre(false, true, true));

  Answer("GrowthPlanHandler.Receive", kGrant);
  plan().Receive("GP2", {});
  EXPECT_EQ(LastBody("GrowthPlanHandler.Receive").at("ID"), "GP2");
  // The claim appends GP2 to the cached record itself, with no new query.
  EXPECT_THAT(plan().GrowthPlanRecord->RewardedIDs, ElementsAre("GP1", "GP2"));
  Refuse("GrowthPlanHandler.Receive");
  bool nulled = false;
  plan().Receive("GP3", [&](auto items) { nulled = items == nullptr; });
  EXPECT_TRUE(nulled);
  // Still GP1 and GP2: the refused GP3 gave its caller null and left the record as it was.
  EXPECT_EQ(plan().GrowthPlanRecord->RewardedIDs.size(), 2u);
}

}  // namespace
