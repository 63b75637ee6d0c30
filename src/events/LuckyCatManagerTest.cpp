/*
 * Checks the two lucky-cat draws through the account root with canned replies: separate handlers
 * and caches, the cached table, and the step a play leaves behind. Replies arrive within the call,
 * so results are read straight after it. The new-account draw also serves as the case with no
 * record cached.
 */
#include "events/LuckyCatManager.h"
#include "events/NewAccountLuckyCatManager.h"

#include "events/testing/EventsFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using events_testing::EventsTest;

// The dearer step comes first, 100 before 50, so sorting by cost would put "2" in front and fail
// the order check.
constexpr const char* kTable =
    R"({"_id":"c1","Datas":[{"ID":"1","GoldCost":100,"LuckyCatGoldRates":[{"GoldMin":50,"GoldMax":150}]},)"
    R"({"ID":"2","GoldCost":50}]})";

class LuckyCatManagerTest : public EventsTest {};

TEST_F(LuckyCatManagerTest, EachVariantAsksItsOwnHandlerAndKeepsTheServersStepOrder) {
  Answer("LuckyCatHandler.QueryTable", kTable);
  Answer("NewAccountLuckyCatHandler.QueryTable", R"({"_id":"n1","Datas":[{"ID":"9","GoldCost":1}]})");
  std::shared_ptr<LuckyCatTable> normal, fresh;
  root->LuckyCatManager->QueryTable([&](std::shared_ptr<LuckyCatTable> t) { normal = t; });
  root->NewAccountLuckyCatManager->QueryTable([&](std::shared_ptr<LuckyCatTable> t) { fresh = t; });
  ASSERT_NE(normal, nullptr);
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(normal->Datas.front().ID, "1") << "not sorted by cost";
  EXPECT_EQ(fresh->_id, "n1");
  EXPECT_EQ(LastBody("LuckyCatHandler.QueryTable").at("AID"), "acc-1");

  root->LuckyCatManager->QueryTable([](std::shared_ptr<LuckyCatTable>) {});
  EXPECT_EQ(Sent("LuckyCatHandler.QueryTable"), 1u) << "served from the cache";
  Refuse("LuckyCatHandler.QueryTable");
  // Starts as a real table, so that finding null afterwards proves the callback ran and was given
  // null.
  std::shared_ptr<LuckyCatTable> requeried = normal;
  root->LuckyCatManager->QueryTable([&](std::shared_ptr<LuckyCatTable> t) { requeried = t; }, true);
  EXPECT_EQ(Sent("LuckyCatHandler.QueryTable"), 2u);
  EXPECT_EQ(requeried, nullptr);
  // The caller got null, yet the cache still holds the very object of the first query.
  EXPECT_EQ(root->LuckyCatManager->LuckyCatTable(), normal) << "a refusal keeps the cache";
}

TEST_F(LuckyCatManagerTest, APlayMovesTheCachedRecordOnAndARefusalAnswersNull) {
  // Puts the record on step "1", so the "2" expected after the play must come from its NowStepID.
  Answer("LuckyCatHandler.QueryRecord", R"({"TableID":"c1","StepID":"1"})");
  root->LuckyCatManager->QueryRecord(true, [](std::shared_ptr<LuckyCatRecord>) {});
  Answer("LuckyCatHandler.Play", R"({"NowStepID":"2","CostGold":50,"GetGold":70,"NowGold":900})");
  std::shared_ptr<LuckyCatResult> result;
  root->LuckyCatManager->Play([&](std::shared_ptr<LuckyCatResult> r) { result = r; });
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->GetGold, 70);
  EXPECT_EQ(root->LuckyCatManager->LuckyCatRecord()->StepID, "2");

  Refuse("LuckyCatHandler.Play");
  // Shows that the callback ran; the null check inside it would otherwise prove nothing.
  bool answered = false;
  root->LuckyCatManager->Play([&](std::shared_ptr<LuckyCatResult> r) {
    answered = true;
    EXPECT_EQ(r, nullptr);
  });
  EXPECT_TRUE(answered);
  // Still the step of the granted play, as a refused one must not move the record.
  EXPECT_EQ(root->LuckyCatManager->LuckyCatRecord()->StepID, "2");
}

TEST_F(LuckyCatManagerTest, APlayWithNoCachedRecordSkipsTheMark) {
  Answer("NewAccountLuckyCatHandler.Play", R"({"NowStepID":"1","GetGold":7,"NowGold":10})");
  std::shared_ptr<LuckyCatResult> result;
  root->NewAccountLuckyCatManager->Play([&](std::shared_ptr<LuckyCatResult> r) { result = r; });
  ASSERT_NE(result, nullptr);
  // The play answers as usual but must not make up a record from its result.
  EXPECT_EQ(root->NewAccountLuckyCatManager->LuckyCatRecord(), nullptr);
}

}  // namespace
