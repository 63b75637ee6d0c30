/*
 * Checks the stepped manager against canned server answers: the step key's text, the table's order
 * and caching, and a claim that is first refused and then granted. The fixture replies before a
 * call returns, so results are checked right after it. A record has to be cached before a claim,
 * or there would be nothing to mark.
 */
#include "events/AddGoldRewardManager_Step.h"

#include "events/testing/EventsFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using events_testing::EventsTest;

// The steps are out of order on purpose. As a float, 3000.0002 becomes about 3000.00024, the next
// value above 3000, so it sorts last yet shares the key "3000".
constexpr const char* kTable =
    R"({"_id":"S1","StepDatas":[{"TargetValue":3000,"RewardItems":[{"IndexID":1,"ID":"a","Count":1}]},)"
    R"({"TargetValue":300.0,"RewardItems":[{"IndexID":1,"ID":"b","Count":2}]},)"
    R"({"TargetValue":3000.0002,"RewardItems":[{"IndexID":7,"ID":"c","Count":1}]}]})";

class StepManagerTest : public EventsTest {
 protected:
  AddGoldRewardManager_Step& manager() { return *root->AddGoldRewardManager_Step; }
};

TEST(AddGoldRewardItem_Step, TheStepKeyIsTheTargetInTheFloatsDefaultText) {
  // 1000000 guards the digit count: a six-digit default format would write 1e+06, which no longer
  // matches the key.
  const struct {
    float target;
    const char* key;
  } cases[] = {{3000, "3000"}, {300, "300"}, {12.5f, "12.5"}, {6480, "6480"}, {1000000, "1000000"}};
  for (const auto& c : cases) EXPECT_EQ(AddGoldRewardItem_Step::StepKey(c.target), c.key);
}

TEST_F(StepManagerTest, TheTableComesLowestStepFirstAndTwoStepsOfOneKeyFindTheFirst) {
  Answer("AddGoldReward_Step_Handler.QueryTable", kTable);
  std::shared_ptr<AddGoldRewardTable_Step> table;
  manager().QueryTable([&](std::shared_ptr<AddGoldRewardTable_Step> inTable) { table = inTable; });
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->StepDatas.size(), 3u);
  EXPECT_EQ(table->StepDatas.front().StepKey(), "300");
  const AddGoldRewardItem_Step* found = table->FindStep("3000");
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->RewardItems.front().ID, "a") << "3000.0002 writes 3000 too, and comes after it";

  manager().QueryTable([](std::shared_ptr<AddGoldRewardTable_Step>) {});
  EXPECT_EQ(Sent("AddGoldReward_Step_Handler.QueryTable"), 1u) << "the cached table answers";
}

TEST_F(StepManagerTest, AClaimSendsTheStepKeyAndMarksTheChoiceInTheCachedRecord) {
  Answer("AddGoldReward_Step_Handler.QueryRecord", R"({"AccumulateAddGold":3500,"RewardedIndexID":{"300":1}})");
  manager().QueryRecord(true, [](std::shared_ptr<AddGoldRewardRecord_Step>) {});
  EXPECT_EQ(LastBody("AddGoldReward_Step_Handler.QueryRecord").at("AID"), "acc-1");
  ASSERT_NE(manager().AddGoldRewardRecord_Step(), nullptr);

  Refuse("AddGoldReward_Step_Handler.ReceiveReward");
  // Shows that the callback ran at all; otherwise the null check inside it could be skipped
  // unnoticed.
  bool answered = false;
  manager().ReceiveReward("3000", 2, [&](const std::vector<ItemData>* inItems) {
    answered = true;
    EXPECT_EQ(inItems, nullptr);
  });
  EXPECT_TRUE(answered);
  EXPECT_FALSE(manager().AddGoldRewardRecord_Step()->IsRewarded("3000")) << "a refusal changes nothing";

  // Lifts the refusal so that the same route can now grant the claim.
  http->errors.clear();
  Answer("AddGoldReward_Step_Handler.ReceiveReward", R"({"Items":[{"_id":"u1","_StaticID":"a","Count":1}]})");
  std::size_t granted = 0;
  manager().ReceiveReward(AddGoldRewardItem_Step::StepKey(3000.0f), 2,
                          [&](const std::vector<ItemData>* inItems) { granted = inItems ? inItems->size() : 0; });
  const boost::json::object body = LastBody("AddGoldReward_Step_Handler.ReceiveReward");
  EXPECT_EQ(body.at("AID"), "acc-1");
  EXPECT_EQ(body.at("TargetValue"), "3000");
  EXPECT_EQ(body.at("IndexID"), 2);
  EXPECT_EQ(granted, 1u);
  // The choice is read from the cache without a second record query, so it can only come from the
  // claim's mark.
  EXPECT_EQ(manager().AddGoldRewardRecord_Step()->RewardedIndexID.at("3000"), 2);

  manager().ClearCache();
  EXPECT_EQ(manager().AddGoldRewardRecord_Step(), nullptr);
}

}  // namespace
