/*
 * Runs the manager against canned replies and small item, recipe and variable tables set up by the
 * fixture. The tests cover making by recipe kind, single and multiple breaks, and failures on all
 * three routes. Each one stocks the inventory, queues a reply or refusal, calls the manager and
 * then compares stacks, money and logged quest reports. The checks follow the calls directly, so
 * they count on the reply being handled before the call returns.
 */
#include "items/ItemExchangeManager.h"

#include "items/testing/EquipRequestsFixture.h"
#include "tables/catalogue/PublicVariableStaticData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using item_testing::Fill;
using Reports = std::vector<std::string>;

// Recipes of ten ore each, one per kind that reports differently, and
// fragments that break two at a time.
class RecipeRequestsTest : public item_testing::EquipRequestsTest {
 protected:
  void SetUp() override {
    EquipRequestsTest::SetUp();
    // A break of frag uses up 20 units, its BreakNeed.
    Fill<ItemStaticData>(
        "ID,TYPE,STACK_LIMIT,BreakItem,BreakCount,BreakNeed\n"
        "ore,16,999,,,\nbar,16,999,,,\nblade,2,1,,,\nfrag,18,999,dust,1,20\ndust,23,999,,,\n");
    Fill<ItemExchangeStaticData>(
        "ID,Type,SourceItem,SourceCount,TargetItem,TargetCount,CostMoney\n"
        "weapon,6,ore,10,blade,1,100\nrole,7,ore,10,bar,1,100\nskill,2,ore,10,bar,1,100\nmat,1,ore,10,bar,1,100\n");
    // A multiple break therefore makes ten breaks, costing 10 x 20 = 200 frag.
    Fill<PublicVariableStaticData>("VARIABLE,VALUE\nRoleFragmentMultipleBreak,10\n");
  }
  void TearDown() override {
    // The map is static, so the row filled in SetUp would otherwise still be there for later tests
    // in the same process.
    PublicVariableStaticData::s_StaticDataMap.clear();
    EquipRequestsTest::TearDown();
  }

  ItemExchangeManager& Manager() { return *root->ItemExchangeManager; }
};

TEST_F(RecipeRequestsTest, MakingCostsTheSourcesAndReportsByTheRecipesKind) {
  struct Case {
    const char* recipe;
    Reports reports;
  };
  // The role recipe is the case without a kind of its own, so it expects one report where the
  // others expect two.
  const Case cases[] = {
      {"weapon", {"ItemExchange 0 3", "ItemExchange 4 3"}},
      {"role", {"ItemExchange 0 3"}},
      {"skill", {"ItemExchange 0 3", "ItemExchange 3 3"}},
      {"mat", {"ItemExchange 0 3", "ItemExchange 2 3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.recipe);
    // Drops what the previous recipe left behind, so each case starts from the same two stacks.
    Account().Items.clear();
    // Added before o2 to be the first stack found, and large enough alone for the 3 x 10 = 30 ore.
    Own("o1", "ore", 35);
    Own("o2", "ore", 50);
    // The reply names bar even for the weapon recipe, whose target is blade, so the checks show
    // that the obtained items come from the reply and not from the recipe row.
    Reply("ItemExchangeHandler.ExchangeItem",
          R"({"CreateItemResult": {"Items": [{"_id": "made", "_StaticID": "bar", "Count": 3}]}, "NowMoney": 700})");
    // A fresh capture for each case keeps the reports of earlier recipes out of the comparison.
    engine::testing::LogCapture log;
    std::vector<std::string> made;
    Manager().ExchangeItem(c.recipe, 3, [&](const std::vector<ItemData>* items) {
      if (items)
        for (const ItemData& item : *items) made.push_back(item.StaticID());
    });
    EXPECT_EQ(http->Routes("ItemExchangeHandler.ExchangeItem").back().body.at("StaticID"), c.recipe);
    EXPECT_EQ(http->Routes("ItemExchangeHandler.ExchangeItem").back().body.at("Count").to_number<int>(), 3);
    EXPECT_EQ(made, (std::vector<std::string>{"bar"}));
    EXPECT_EQ(CountOf("o1"), 5) << "30 from the first stack";
    EXPECT_EQ(CountOf("o2"), 50);
    EXPECT_EQ(CountOf("made"), 3);
    EXPECT_EQ(Info().Money, 700);
    EXPECT_EQ(QuestReports(log), c.reports);
  }
}

TEST_F(RecipeRequestsTest, BreakingOnceOrManyTimesCostsTheBreakNeedOfEachBreak) {
  for (const bool multiple : {false, true}) {
    SCOPED_TRACE(multiple ? "multiple" : "once");
    Account().Items.clear();
    Own("f", "frag", 250);
    // Carries no NowMoney; the reply must map without it, and the balance stays at 1000.
    Reply("ItemExchangeHandler.BreakItem",
          R"({"CreateItemResult": {"Items": [{"_id": "d", "_StaticID": "dust", "Count": 10}]}})");
    engine::testing::LogCapture log;
    // Turns true only if the callback gets a list of exactly one item, so a null answer or a
    // missing callback fails the test.
    bool answered = false;
    Manager().BreakItem(
        "f", "frag", [&](const std::vector<ItemData>* items) { answered = items && items->size() == 1; }, multiple);
    const boost::json::object body = http->Routes("ItemExchangeHandler.BreakItem").back().body;
    EXPECT_EQ(body.at("BreakTimes").to_number<int>(), multiple ? 10 : 1);
    EXPECT_EQ(body.at("UID"), "f");
    EXPECT_EQ(body.at("ItemID"), "frag");
    EXPECT_TRUE(answered);
    // One break leaves 250 - 20 = 230, ten leave 250 - 200 = 50.
    EXPECT_EQ(CountOf("f"), multiple ? 50 : 230);
    EXPECT_EQ(CountOf("d"), 10);
    EXPECT_EQ(Info().Money, 1000);
    EXPECT_TRUE(QuestReports(log).empty());
  }
}

TEST_F(RecipeRequestsTest, AFailedOrUnreadableAnswerOfEveryRouteChangesNothing) {
  Own("o1", "ore", 35);
  Own("f", "frag", 250);
  engine::testing::LogCapture log;
  int nulls = 0;
  // Adds 1 for a null answer and 0 for a list.
  const auto count = [&](const std::vector<ItemData>* items) { nulls += items == nullptr; };
  const auto sendAll = [&] {
    Manager().ExchangeItem("weapon", 3, count);
    Manager().BreakItem("f", "frag", count, true);
    Manager().BreakAllItem({{"f", 1}}, count);
  };
  for (const char* route :
       {"ItemExchangeHandler.ExchangeItem", "ItemExchangeHandler.BreakItem", "ItemExchangeHandler.BreakItemList"})
    Refuse(route);
  sendAll();
  // Lifts the refusals, so the second round gets the queued replies instead of errors.
  http->errors.clear();
  // Replies whose records do not map: the sources must not be taken first.
  for (const char* route :
       {"ItemExchangeHandler.ExchangeItem", "ItemExchangeHandler.BreakItem", "ItemExchangeHandler.BreakItemList"})
    Reply(route, R"({"CreateItemResult": {"Items": "none"}, "CostItemInfo": {"f": 250}})");
  sendAll();
  // Three routes in two rounds, each answering null once.
  EXPECT_EQ(nulls, 6);
  EXPECT_EQ(CountOf("o1"), 35);
  // The malformed replies list all 250 units as consumed, so applying CostItemInfo despite the bad
  // Items would empty this stack.
  EXPECT_EQ(CountOf("f"), 250);
  EXPECT_EQ(Info().Money, 1000);
  EXPECT_TRUE(QuestReports(log).empty());
}

}  // namespace
