/*
 * Checks the bag expansion and the breaking of items against answers prepared per route. Each
 * request test sets an answer, starts the call, waits until its callback has counted up, and then
 * compares the body sent and the account state left behind. The price tests need no request: they
 * refill the variable table and call the static lookup directly.
 */
#include "items/BackpackManager.h"

#include "items/ItemExchangeManager.h"
#include "items/testing/ItemManagerFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using item_testing::Fill;

class BackpackManagerTest : public item_testing::ItemManagerTest {
 protected:
  void SetUp() override {
    ItemManagerTest::SetUp();
    // Default prices for each test: 10 slots per expansion and three purchases. A test that needs
    // another table calls Prices again, as the broken-table test does.
    Prices("10", "50-100-200");
  }
  static void Prices(const std::string& size, const std::string& gold) {
    Fill<PublicVariableStaticData>("VARIABLE,VALUE,SValue\nBagMaxSize,100,\nAddBagSize," + size + ",\nAddBagSizeGold,," +
                                   gold + "\n");
  }
  BackpackManager& Bag() { return *root->BackpackManager; }
};

TEST_F(BackpackManagerTest, TheKthExpansionCostsTheKthPriceAndNoneIsOfferedPastTheList) {
  const struct {
    int bought;
    // The price changes only when a full expansion is complete, so 9 still costs 50. At 30 the
    // index is 30 / 10 = 3, one past the last of the three prices.
    int price;
  } cases[] = {{0, 50}, {9, 50}, {10, 100}, {25, 200}, {30, -1}, {1000, -1}};
  for (const auto& c : cases) EXPECT_EQ(BackpackManager::AddBagCostGold(c.bought), c.price) << c.bought;
}

TEST_F(BackpackManagerTest, ATableWithoutExpansionSizeOrPricesOffersNothingInsteadOfDividingByZero) {
  Prices("0", "50-100");
  EXPECT_EQ(BackpackManager::AddBagCostGold(0), -1);
  Prices("10", "");
  EXPECT_EQ(BackpackManager::AddBagCostGold(0), -1);
  // The bad entry is the second one, so it is reached with 10 slots bought; with 0 bought the
  // lookup would read the valid 50.
  Prices("10", "50-lots");
  EXPECT_EQ(BackpackManager::AddBagCostGold(10), -1);
}

TEST_F(BackpackManagerTest, APurchaseSendsAnEmptyBodyAndTheReplyReplacesTheWholeHeader) {
  Info().Level = 9;
  AnswerJson("AccountHandler.AddBagSize", R"({"_id": "a1", "Name": "Ann", "AddBagCount": 10, "FreeGold": 30})");
  int calls = 0;
  // A non-null marker that is never dereferenced: the null check below can only pass if the
  // callback really handed over null.
  const WWWError* error = reinterpret_cast<const WWWError*>(1);
  Bag().AddBagSize([&](const WWWError* e) {
    ++calls;
    error = e;
  });
  WaitFor(calls);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(error, nullptr);
  boost::json::object sent = Sent("AccountHandler.AddBagSize");
  // The account id is not part of the body that AddBagSize builds, so it is taken out before the
  // check for emptiness.
  sent.erase("AID");
  EXPECT_TRUE(sent.empty()) << boost::json::serialize(sent);
  EXPECT_EQ(Info().AddBagCount, 10);
  EXPECT_EQ(Info().Gold(), 30);
  // Replaced, not merged: what the reply leaves out is back at its default.
  EXPECT_EQ(Info().Level, AccountInfo{}.Level);
  // The table's base of 100 plus the 10 slots in the replaced header.
  EXPECT_EQ(Info().BagSize(), 110);
}

TEST_F(BackpackManagerTest, ARefusedPurchaseLeavesTheHeaderAndHandsTheErrorOn) {
  // A value other than the default, so that a header reset by the refusal would show.
  Info().AddBagCount = 20;
  AnswerError("AccountHandler.AddBagSize", "Error Gold not enough");
  int calls = 0;
  std::string id;
  Bag().AddBagSize([&](const WWWError* e) {
    ++calls;
    id = e ? e->ID : "";
  });
  WaitFor(calls);
  EXPECT_EQ(id, "Error Gold not enough");
  EXPECT_EQ(Info().AddBagCount, 20);
  EXPECT_EQ(Info().Name, "Ann");
}

class ItemExchangeManagerTest : public item_testing::ItemManagerTest {};

// The server says what it consumed: here one sword of the two asked.
TEST_F(ItemExchangeManagerTest, ABreakCostsWhatTheReplyListsAndMergesTheMaterials) {
  AnswerJson("ItemExchangeHandler.BreakItemList",
             R"({"CostItemInfo": {"u2": 1},
                 "CreateItemResult": {"Items": [{"_id": "u1", "_StaticID": "ore", "Count": 4}]}})");
  InsertionOrderedMap<int32_t> pieces;
  pieces.Set("u2", 1);
  pieces.Set("u3", 1);
  int calls = 0;
  std::vector<std::string> got;
  root->ItemExchangeManager->BreakAllItem(pieces, [&](const std::vector<ItemData>* items) {
    ++calls;
    if (items)
      for (const ItemData& item : *items) got.push_back(item.StaticID());
  });
  WaitFor(calls);
  EXPECT_EQ(got, std::vector<std::string>{"ore"});
  const boost::json::object sent = Sent("ItemExchangeHandler.BreakItemList");
  EXPECT_EQ(boost::json::serialize(sent.at("CostItemInfo")), R"({"u2":1,"u3":1})");
  EXPECT_EQ(sent.at("AID").as_string(), "a1");
  EXPECT_EQ(Find("u2"), nullptr);
  EXPECT_NE(Find("u3"), nullptr) << "not consumed";
  // The reply creates 4 ore under the id u1, so 9 means they joined the 5 already there instead of
  // replacing them.
  EXPECT_EQ(Find("u1")->Count, 9);
  ExpectIndexed();
}

TEST_F(ItemExchangeManagerTest, AFailedBreakKeepsEveryPieceAndCallsBackWithNone) {
  AnswerError("ItemExchangeHandler.BreakItemList", "Error NoItem");
  InsertionOrderedMap<int32_t> pieces;
  pieces.Set("u2", 1);
  int calls = 0;
  bool gotNone = false;
  root->ItemExchangeManager->BreakAllItem(pieces, [&](const std::vector<ItemData>* items) {
    ++calls;
    // Null stands for failure here, as distinct from a list that is merely empty.
    gotNone = items == nullptr;
  });
  WaitFor(calls);
  EXPECT_TRUE(gotNone);
  EXPECT_NE(Find("u2"), nullptr);
}

}  // namespace
