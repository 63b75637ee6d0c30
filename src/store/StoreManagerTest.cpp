/*
 * Exercises the store manager against scripted server answers and checks both ends of each call:
 * the route and body that go out, and what the answer does to the account, the held items, the log
 * and the callback. A test first sets up gold, coins, items or records, scripts a reply with
 * Answer or a failure in http->errors, and then makes the call. Callbacks are expected to run
 * before the call returns, so results are read on the next line. Steps within a test build on each
 * other: products, records and banners held from one call decide whether the next one sends
 * anything.
 */
#include "store/StoreManager.h"

#include "engine/runtime/WallClock.h"
#include "store/testing/StoreFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace {

using store_testing::StoreTest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Parsing throws on malformed text, so a mistyped literal fails the test instead of comparing as
// an empty object.
boost::json::object Json(std::string_view inText) { return boost::json::parse(inText).as_object(); }

// What one BuyItem call answered.
struct Bought {
  // Counts the callback's runs, which tells a refusal that was answered from a callback that never
  // ran; success is false in both cases.
  int calls = 0;
  bool success = false;
  std::vector<std::string> items;
  std::vector<std::string> owned;
};

class StoreManagerTest : public StoreTest {
 protected:
  // The callback writes into a local by reference and the local is returned right after, so this
  // works only because BuyItem answers before it returns.
  Bought Buy(const std::string& inStoreID) {
    Bought bought;
    store().BuyItem(inStoreID,
                    [&bought](bool ok, const std::vector<ItemData>* items, const std::vector<ItemData>* owned) {
                      ++bought.calls;
                      bought.success = ok;
                      // Either list may come as null. A null list and an empty one both leave the
                      // vector empty, so tests that care about the outcome look at success.
                      if (items)
                        for (const ItemData& item : *items) bought.items.push_back(item.StaticID());
                      if (owned)
                        for (const ItemData& item : *owned) bought.owned.push_back(item.StaticID());
                    });
    return bought;
  }
};

// Makes one call per route and compares the sent requests with the table by position, so the table
// must stay in call order.
TEST_F(StoreManagerTest, EveryRequestSendsItsRouteAndBody) {
  // Without this the held products would answer the query and no request would go out.
  account().StoreProducts.reset();
  store().QueryStoreProducts(nullptr);
  // Enough diamonds for the purchase below; one that cannot be paid is refused before it is sent.
  info().SetGold(1000);
  Buy("Gold");
  store().BuyMonyUseGold(5, nullptr);
  store().ResetDropByType(NewStoreStaticData::EStoreType::DiamondShop, nullptr);
  store().ShowComment(true, nullptr);
  store().QueryNowStoreBuanner(nullptr);
  store().QueryLimitSummonIconAndName(NewStoreSummonData::eType::Limit2, nullptr);
  // The encodings differ by route and the server sees them literally: the shop type goes as the
  // number 3, the summon type as the name "Limit2", and a bool as the text "True". The ShowComment
  // route ends in a dot.
  const std::vector<std::pair<std::string, boost::json::object>> expected = {
      {"NewStoreHandler.QueryStoreProducts", Json("{}")},
      {"NewStoreHandler.BuyItem", Json(R"({"AID":"acc-1","StoreID":"Gold"})")},
      {"NewStoreHandler.BuyMonyUseGold", Json(R"({"Cost":5})")},
      {"NewStoreHandler.ResetDropByType", Json(R"({"type":3})")},
      {"NewStoreHandler.ShowComment.", Json(R"({"Comment":"True"})")},
      {"NewStoreHandler.QueryNowStoreBuanner",
       Json(R"({"AID":"acc-1","Lang":)" + std::to_string(static_cast<int>(GameControl::GetNowLanguage())) + "}")},
      {"NewStoreHandler.QueryLimitSummonIconAndName", Json(R"({"AID":"acc-1","Type":"Limit2"})")},
  };
  // Must stop the test on a mismatch, because the loop indexes sent with the table's length.
  ASSERT_EQ(http->sent.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(http->sent[i].route, expected[i].first);
    // Object comparison ignores key order, so only names and values have to match.
    EXPECT_EQ(http->sent[i].body, expected[i].second) << expected[i].first;
  }
  store().ShowComment(false, nullptr);
  EXPECT_EQ(LastBody("NewStoreHandler.ShowComment."), Json(R"({"Comment":"False"})"));
}

// A failed query leaves StoreProducts unset, which is what makes the next query ask again; once an
// answer is stored, later queries are served from it.
TEST_F(StoreManagerTest, TheProductsAreAskedForUntilOneAnswerArrives) {
  account().StoreProducts.reset();
  http->errors["NewStoreHandler.QueryStoreProducts"] = "ErrorData";
  std::vector<bool> answers;
  const auto query = [&] { store().QueryStoreProducts([&](bool ok) { answers.push_back(ok); }); };
  query();
  EXPECT_FALSE(account().StoreProducts);
  http->errors.clear();
  Answer("NewStoreHandler.QueryStoreProducts",
         R"({"Products":[{"StoreID":"Gold","BuyCount":2}],"ResetCount":[{"Type":3,"ResetCount":1}]})");
  // The first of these two sends and stores the answer, the second is answered from the store.
  // Together with the failure that makes three callbacks for two requests.
  query();
  query();
  EXPECT_THAT(answers, ElementsAre(false, true, true));
  EXPECT_EQ(Sent("NewStoreHandler.QueryStoreProducts"), 2u) << "a held answer is not asked for again";
  ASSERT_NE(account().GetStoreProduct("Gold"), nullptr);
  EXPECT_EQ(account().GetStoreProduct("Gold")->BuyCount, 2);
  EXPECT_EQ(account().GetStoreResetData(NewStoreStaticData::EStoreType::DiamondShop)->ResetCount, 1);
  EXPECT_EQ(log->Count("NewStoreHandler.QueryStoreProducts answered: 1 purchase records, 1 refresh records"), 1);
}

TEST_F(StoreManagerTest, TheCostCheckLooksAtDiamondsThenCoinsThenTheHeldStack) {
  // Each row isolates one balance by making the others plentiful or zero: "50" with 5 diamonds and
  // 99 coins still fails on diamonds, and "1" with 0 diamonds and 10 coins passes. Any other item
  // is compared with its held stack, and holding exactly the count is enough. An empty string
  // means the cost can be paid.
  const struct {
    const char* item;
    int count, gold, money, ore;
    std::string expected;
  } cases[] = {
      {"50", 10, 5, 99, 0, "ErrorGoldNotEnough"},     {"50", 10, 10, 0, 0, ""},
      {"1", 10, 99, 5, 0, "ErrorMoneyNotEnough"},     {"1", 10, 0, 10, 0, ""},
      {"ore", 3, 99, 99, 2, "ErrorItemNotEnough"},    {"ore", 3, 0, 0, 3, ""},
      {"ticket", 1, 99, 99, 0, "ErrorItemNotEnough"},
  };
  for (const auto& c : cases) {
    info().SetGold(c.gold);
    info().Money = c.money;
    // Rows with 0 ore add no stack. The ore held by an earlier row is still there when the ticket
    // row runs, which does not matter as that row asks for tickets.
    if (c.ore > 0) Hold("ore-1", "ore", c.ore);
    EXPECT_EQ(store().CheckBuyCost(c.item, c.count), c.expected) << c.item << " x" << c.count;
  }
  // With both balances at zero either shortage could be reported, so the diamond error shows which
  // one is looked at first.
  info().SetGold(0);
  info().Money = 0;
  EXPECT_EQ(store().CheckBuyCost("Gold"), "ErrorGoldNotEnough") << "short diamonds, and coins not looked at";
  EXPECT_EQ(store().CheckBuyCost("nothing"), "ErrorStaticData");
}

TEST_F(StoreManagerTest, TheConditionCheckRefusesSkinsOfMissingHeroesAndSkinsAlreadyOwned) {
  // No value means no objection. The empty id and the plain item pass along with the skin, whose
  // hero is owned and does not have it yet.
  EXPECT_EQ(store().CheckBuyCondition({"", "ore", "skin7"}), std::nullopt);
  EXPECT_EQ(store().CheckBuyCondition({"skin8"}), "ErrorBuyConditionNoRole");
  // Gives hero 7 the skin, so the same skin7 that passed above is now refused.
  account().GetRoleDataByID("7")->SkinIDs.insert("S7");
  EXPECT_EQ(store().CheckBuyCondition({"ore", "skin7"}), "ErrorBuyConditionExist ") << "with its blank";
  EXPECT_EQ(store().CheckBuyCondition({"fog"}), std::string(ItemManager::ErrorNoItem)) << "no skin row";
  EXPECT_EQ(store().CheckBuyCondition({"nothing"}), std::string(ItemManager::ErrorNoItem));
}

TEST_F(StoreManagerTest, APurchaseMergesItsRecordAndAppliesTheCoinsAsAChange) {
  info().Money = 800;
  // A record for this row is already there, so the answer has to be merged into it. The answer's
  // Product carries no ItemID, and a plain replacement would lose "kept".
  account().StoreProducts->Products.push_back(NewStoreProduct{.StoreID = "Coins", .ItemID = "kept", .ItemCount = 3});
  Answer("NewStoreHandler.BuyItem", R"({"NowGold":0,"NowMoney":500,"Product":{"StoreID":"Coins","BuyCount":1,
      "AccumulateBuyCount":1},"Items":[{"_id":"n1","_StaticID":"ore","Count":1}]})");
  const Bought bought = Buy("Coins");
  EXPECT_TRUE(bought.success);
  EXPECT_THAT(bought.items, ElementsAre("ore"));
  EXPECT_EQ(info().Money, 500);
  // Coins go from 800 to 500. The quest progress gets the amount spent as a positive 300.
  EXPECT_EQ(log->Count("[QuestManager] progress CostMoney 300 0"), 1) << "a change of -300, counted for quests";
  EXPECT_EQ(Held("ore"), 1);
  const NewStoreProduct* record = account().GetStoreProduct("Coins");
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->BuyCount, 1);
  EXPECT_EQ(record->ItemID, "kept") << "the merge keeps the record's item";
}

// Covers refusals decided before sending first, then one that comes from the server.
TEST_F(StoreManagerTest, RefusalsSendNothing) {
  info().SetGold(10);
  // A refused purchase still answers its caller, exactly once.
  EXPECT_EQ(Buy("nothing").calls, 1);
  EXPECT_FALSE(Buy("nothing").success);
  EXPECT_FALSE(Buy("Gold").success) << "cannot pay, no free use, no ticket";
  // The second argument is the number of free uses already taken in the period; with one taken the
  // row falls back to its price, which 10 diamonds do not cover.
  FreeRecord("Free", 1);
  EXPECT_FALSE(Buy("Free").success) << "the period's free use is taken and the price is not there";
  EXPECT_EQ(Sent("NewStoreHandler.BuyItem"), 0u);
  // From here the account can pay, so the request goes out and the server turns it down. The
  // diamonds must stay at 1000, as a failed answer applies no totals.
  http->errors["NewStoreHandler.BuyItem"] = "ErrorBuyLimit";
  info().SetGold(1000);
  const Bought refused = Buy("Gold");
  EXPECT_FALSE(refused.success);
  EXPECT_EQ(Sent("NewStoreHandler.BuyItem"), 1u);
  EXPECT_EQ(info().Gold(), 1000);
}

TEST_F(StoreManagerTest, FreeUsesAndTicketsPayInsteadOfThePrice) {
  FreeRecord("Free");
  // The 999 is a marker: a free use must not take over the answer's diamond total, so the account
  // has to stay at 0.
  Answer("NewStoreHandler.BuyItem", R"({"NowGold":999,"NowMoney":0,"Items":[]})");
  EXPECT_TRUE(Buy("Free").success) << "no diamonds needed";
  EXPECT_EQ(info().Gold(), 0) << "a free use costs nothing";

  // Drops the earlier record so that the one with its free use taken is the only record for Free.
  account().StoreProducts->Products.clear();
  FreeRecord("Free", 1);
  info().SetGold(500);
  Answer("NewStoreHandler.BuyItem", R"({"NowGold":400,"NowMoney":0,"Items":[]})");
  EXPECT_TRUE(Buy("Free").success) << "free uses accrued but the period's are taken: the price";
  EXPECT_EQ(info().Gold(), 400);

  // No diamonds and a single ticket: only the ticket lets this purchase through. The answer then
  // reports 0 tickets left, and a stack that reaches 0 is removed, not kept empty.
  info().SetGold(0);
  Hold("t1", "ticket", 1);
  Answer("NewStoreHandler.BuyItem",
         R"({"NowGold":0,"NowMoney":0,"UseFreeExchangeItem":1,"NowFreeExchangeCount":0,"Items":[]})");
  EXPECT_TRUE(Buy("Sum").success) << "a held ticket sends though the account is short";
  EXPECT_EQ(items().GetItemByID("ticket"), nullptr) << "no ticket left: the stack goes";
}

TEST_F(StoreManagerTest, ATicketPurchaseLeavesThePriceItemAlone) {
  // Both rows hold a ticket when they buy. What decides whether ore is spent is the answer's
  // UseFreeExchangeItem flag: with 1 all 10 ore stay, with 0 only 6 are left.
  const struct {
    bool useTicket;
    int oreLeft;
  } cases[] = {{true, 10}, {false, 6}};
  for (const auto& c : cases) {
    Hold("ore-1", "ore", 10);
    Hold("t1", "ticket", 2);
    // The flag comes last so that its value can also close the JSON object.
    Answer("NewStoreHandler.BuyItem", std::string(R"({"NowGold":0,"NowMoney":0,"NowFreeExchangeCount":1,"Items":[],)") +
                                          R"("UseFreeExchangeItem":)" + (c.useTicket ? "1}" : "0}"));
    EXPECT_TRUE(Buy("Ticketed").success);
    EXPECT_EQ(Held("ore"), c.oreLeft) << (c.useTicket ? "paid with the ticket" : "paid with ore");
    // The count is taken from NowFreeExchangeCount in both rows, even when the flag says that no
    // ticket was used.
    EXPECT_EQ(Held("ticket"), 1) << "the server's ticket count";
  }
}

TEST_F(StoreManagerTest, SummonsCountForQuestsAndOwnedHeroesComeBackApart) {
  info().SetGold(1000);
  // Two heroes come back while the quest progress below is 10, so the summons are counted from the
  // store row and not from the returned items.
  Answer("NewStoreHandler.BuyItem", R"({"NowGold":900,"NowMoney":0,"Items":[
      {"_id":"c1","_StaticID":"hero7","Count":1},{"_id":"c2","_StaticID":"hero1","Count":1}]})");
  const Bought summon = Buy("Sum");
  EXPECT_THAT(summon.items, ElementsAre("hero7", "hero1"));
  // Ownership is judged as it was before the purchase; otherwise hero1 would be listed here too.
  EXPECT_THAT(summon.owned, ElementsAre("hero7")) << "hero 7 is owned, hero 1 is new";
  EXPECT_EQ(log->Count("[QuestManager] progress StoreSummonTimes 10 0"), 1);
  EXPECT_EQ(info().Gold(), 900);

  Answer("NewStoreHandler.BuyItem", R"({"NowGold":800,"NowMoney":0,"Items":[]})");
  EXPECT_TRUE(Buy("SumX").success);
  // The count is still the single line logged by the first purchase.
  EXPECT_EQ(log->Count("StoreSummonTimes"), 1) << "a Value that is no number counts no summons";
}

TEST_F(StoreManagerTest, BannersAreHeldForAnHourFromTheirRequest) {
  const DateTime start(2024, 3, 1, 10, 0);
  // Test times are game time, while the wall clock is set in system time, so the zone offset is
  // taken off first.
  const auto at = [](DateTime t) {
    engine::WallClock::Set((t - std::chrono::hours(TimeHelper::TimeZoneUtcOffset)).ToSysTime());
  };
  at(start);
  // b1 shows without a time window and b2's window ended in 2020, so one of the two banners is
  // expected in every successful result.
  Answer(
      "NewStoreHandler.QueryNowStoreBuanner",
      R"({"List":[{"_id":"b1","IsForever":1},{"_id":"b2","IsForever":0,"StartTime":"2020/1/1 0:0:0","EndTime":"2020/1/2 0:0:0"}]})");
  std::vector<size_t> shown;
  const auto query = [&] {
    // Records 99 for a null list to keep it apart from an empty one, which would record 0.
    store().QueryNowStoreBuanner(
        [&](const std::vector<StoreBannerData>* banners) { shown.push_back(banners ? banners->size() : 99); });
  };
  query();
  // One minute inside the hour is served from the held list; 61 minutes after the request sends
  // again.
  at(start + std::chrono::minutes(59));
  query();
  EXPECT_EQ(Sent("NewStoreHandler.QueryNowStoreBuanner"), 1u);
  at(start + std::chrono::minutes(61));
  query();
  EXPECT_EQ(Sent("NewStoreHandler.QueryNowStoreBuanner"), 2u);
  EXPECT_THAT(shown, ElementsAre(1, 1, 1)) << "only the banners that show";

  http->errors["NewStoreHandler.QueryNowStoreBuanner"] = "ErrorData";
  // 139 minutes after the last request, so the list has expired and the query goes out and fails.
  at(start + std::chrono::minutes(200));
  query();
  // 30 minutes after the failed request but 169 after the last good answer. The old list is
  // served, which shows that the hour runs from the request whether or not it succeeded.
  at(start + std::chrono::minutes(230));
  query();
  EXPECT_EQ(shown.back(), 1u) << "after a failure the held list serves the hour";
  EXPECT_EQ(shown[3], 99u) << "the failed call itself gets nothing";
  // The wall clock is shared by the whole process, so a later test would otherwise run at the time
  // set here.
  engine::WallClock::UseSystemClock();
}

TEST_F(StoreManagerTest, TheOtherRequestsApplyTheirAnswers) {
  Answer("NewStoreHandler.BuyMonyUseGold", R"({"NowGold":5,"NowMoney":900})");
  bool ok = false;
  store().BuyMonyUseGold(5, [&](bool inOk) { ok = inOk; });
  EXPECT_TRUE(ok);
  EXPECT_EQ(info().Gold(), 5);
  EXPECT_EQ(info().Money, 900);

  Answer("NewStoreHandler.ResetDropByType", R"({"Products":[{"StoreID":"Gold","ItemID":"ore"}],"Gold":77})");
  store().ResetDropByType(NewStoreStaticData::EStoreType::DiamondShop, [&](bool inOk) { ok = inOk; });
  EXPECT_TRUE(ok);
  EXPECT_EQ(info().Gold(), 77);
  EXPECT_EQ(account().GetStoreProduct("Gold")->ItemID, "ore");
  // Without a Gold value the answer counts as failed, and its empty product list must not wipe the
  // records held from the previous one.
  Answer("NewStoreHandler.ResetDropByType", R"({"Products":[]})");
  store().ResetDropByType(NewStoreStaticData::EStoreType::DiamondShop, [&](bool inOk) { ok = inOk; });
  EXPECT_FALSE(ok) << "no diamond total";
  EXPECT_NE(account().GetStoreProduct("Gold"), nullptr) << "the records stay";

  Answer("NewStoreHandler.ShowComment.", R"({"ShowComment":1})");
  // ok is false from the step before, so the true has to come from this callback.
  store().ShowComment(true, [&](bool inShow) { ok = inShow; });
  EXPECT_TRUE(ok);

  // A failure hands the callback null and leaves the map empty, so the type can be asked for
  // again.
  http->errors["NewStoreHandler.QueryLimitSummonIconAndName"] = "ErrorData";
  const NewStoreLimitSummonIconAndName* title = nullptr;
  store().QueryLimitSummonIconAndName(NewStoreSummonData::eType::Limit1, [&](const auto* t) { title = t; });
  EXPECT_EQ(title, nullptr);
  EXPECT_TRUE(store().LimitSummonIconAndNameMap.empty());
  http->errors.clear();
  Answer("NewStoreHandler.QueryLimitSummonIconAndName",
         R"({"Icon":"AAAA","NameList":{"ValueList":[{"Lang":"ENG","Value":"L1"}]}})");
  store().QueryLimitSummonIconAndName(NewStoreSummonData::eType::Limit1, [&](const auto* t) { title = t; });
  // Answered from the map filled by the call before it, without a request.
  store().QueryLimitSummonIconAndName(NewStoreSummonData::eType::Limit1, [&](const auto* t) { title = t; });
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->NameList.GetValue(Languages::ENG), "L1");
  EXPECT_EQ(Sent("NewStoreHandler.QueryLimitSummonIconAndName"), 2u) << "the failure and one answer; then held";
}

TEST_F(StoreManagerTest, AFreeSummonIsOpenWhileADefinitionOfItsKindHasAFreeRecord) {
  NewStoreSummonData normal;
  // The sale window reaches an hour to either side of now, so the definition is current while the
  // test runs. Its type stays at the default, which counts as a normal summon and not as a friend
  // one.
  normal.StartTime = TimeHelper::NowTime() - std::chrono::hours(1);
  normal.EndTime = TimeHelper::NowTime() + std::chrono::hours(1);
  normal.OneStoreID = "Sum";
  // Only the ten summon's row gets a free record below, so the check has to look at both store
  // ids.
  normal.TenStoreID = "Free";
  account().StoreSummonList = {normal};
  EXPECT_FALSE(store().AnyFreeNormalSummon());
  FreeRecord("Free");
  EXPECT_TRUE(store().AnyFreeNormalSummon()) << "through the ten summon's record";
  EXPECT_FALSE(store().AnyFreeFriendSummon());
  account().StoreProducts->Products.back().FreeCount = 1;
  EXPECT_FALSE(store().AnyFreeNormalSummon()) << "the period's free use is taken";
}

}  // namespace
