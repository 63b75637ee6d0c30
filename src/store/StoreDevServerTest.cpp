// The stores against the dev server's store routes, on the sample content.

#include "store/StoreManager.h"

#include "rules/Authority.h"
#include "routes/GameRoutes.h"
#include "routes/StoreRoutes.h"
#include "app/AppServices.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/ShippedContent.h"
#include "events/model/ActivityStaticData.h"
#include "hero/model/CharacterStaticData.h"
#include "items/ItemManager.h"
#include "items/model/testing/ItemTablesFixture.h"
#include "net/testing/RequestLayerFixture.h"
#include "startup/AccountManager.h"
#include "startup/model/AccountData.h"
#include "store/model/NewStoreStaticData.h"
#include "store/model/ShopResetStaticData.h"
#include "store/model/StorePriceRefrenceStaticData.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

// Reads a shipped table by its bare name: ITEM becomes StaticData/ITEM.txt.
std::string Shipped(const char* inTable) {
  return engine::testing::ShippedText(std::string("StaticData/") + inTable + ".txt");
}

// Runs the real account and store managers against the dev server's routes, with a fresh login for
// each test. Answers arrive only while Pump runs, so each request is followed by a wait on its
// callback or on the state it changes.
class StoreDevServerTest : public net_testing::RequestLayerTest {
 protected:
  void SetUp() override {
    RequestLayerTest::SetUp();
    AppServices::Reset();
    item_testing::ResetItemTables();
    // The tables are loaded before the login, because the login merges the server's activity rows
    // into them.
    ASSERT_TRUE(ItemStaticData::InitStaticData(Shipped("ITEM"), true));
    ASSERT_TRUE(CharacterStaticData::InitStaticData(Shipped("Character"), true));
    ASSERT_TRUE(NewStoreStaticData::InitStaticData(Shipped("NewStore"), true));
    ASSERT_TRUE(StorePriceRefrenceStaticData::InitStaticData(Shipped("StorePriceRefrence"), true));
    ASSERT_TRUE(ShopResetStaticData::InitStaticData(Shipped("ShopReset"), true));
    ASSERT_TRUE(ActivityStaticData::InitStaticData(Shipped("Activity"), true));
    devserver::GameRoutesOptions options;
    // The server reads the same shipped folder as the client tables above, so prices and drops can
    // be compared between the two sides.
    options.stores = devserver::ReadStoreContent(engine::testing::ShippedContentFolder());
    // Shared, not copied: AddGold can still add an account after the routes are registered.
    options.gmAccounts = gm_;
    devserver::RegisterGameRoutes(server_, std::move(options));
    root = std::make_unique<AccountManager>();
    // Created before the login, so that the lines the login writes can be counted by a test.
    log = std::make_unique<engine::testing::LogCapture>();
    int calls = 0;
    root->Login(LoginInfo{}, [&](const WWWError* error, const AccountInfoList*) {
      ++calls;
      EXPECT_EQ(error, nullptr);
    });
    // A failed login also calls back and ends the wait; the null check in the callback then
    // reports it.
    ASSERT_TRUE(Pump([&] { return calls > 0; }));
    ASSERT_NE(root->AccountData, nullptr);
  }
  void TearDown() override {
    // The managers go first, while the request layer and the tables they work with still stand.
    log.reset();
    root.reset();
    RequestLayerTest::TearDown();
    NewStoreStaticData::ClearStaticData();
    StorePriceRefrenceStaticData::ClearStaticData();
    ShopResetStaticData::ClearStaticData();
    ActivityStaticData::ResetForTests();
    CharacterStaticData::ClearStaticData();
    item_testing::ResetItemTables();
    AppServices::Reset();
  }

  // Fetch it anew after a purchase and keep no reference: heroes bring a fresh account copy.
  AccountData& Account() { return *root->AccountData; }
  StoreManager& Store() { return *root->StoreManager; }

  bool Products() {
    // Empty until the callback has run, which keeps a refusal apart from an answer still awaited.
    std::optional<bool> answer;
    Store().QueryStoreProducts([&](bool ok) { answer = ok; });
    EXPECT_TRUE(Pump([&] { return answer.has_value(); }));
    return answer.value_or(false);
  }
  // Buys and waits for the answer and, after heroes, the fresh account copy.
  std::vector<std::string> Buy(const std::string& inStoreID, std::vector<std::string>* outOwned = nullptr) {
    // Returns the ids of the items received. Ids of owned heroes are appended to outOwned without
    // clearing it, so a caller that reuses the list empties it first.
    std::optional<bool> answer;
    std::vector<std::string> items;
    Store().BuyItem(inStoreID, [&](bool ok, const std::vector<ItemData>* got, const std::vector<ItemData>* owned) {
      answer = ok;
      if (got)
        for (const ItemData& item : *got) items.push_back(item.StaticID());
      if (owned && outOwned)
        for (const ItemData& item : *owned) outOwned->push_back(item.StaticID());
    });
    EXPECT_TRUE(Pump([&] { return answer.has_value(); })) << inStoreID;
    // A refusal fails the test here; a test that expects one calls BuyItem itself.
    EXPECT_TRUE(answer.value_or(false)) << inStoreID;
    return items;
  }

  // Gold comes from the GM route, which the server answers GM accounts only.
  void AddGold(int inGold) {
    // The right is granted just before the request, which the server would otherwise refuse.
    // Nothing waits here, so callers pump until the balance has changed.
    gm_->AddID(root->AccountData->ID());
    root->GMAddGold(inGold, nullptr);
  }

  std::unique_ptr<AccountManager> root;
  std::unique_ptr<engine::testing::LogCapture> log;
  std::shared_ptr<devserver::GmAccounts> gm_ = std::make_shared<devserver::GmAccounts>();
};

TEST_F(StoreDevServerTest, TheLoginCarriesTheSummonsTheOfferAndTheActivityChange) {
  // Two summons arrive, and the filter by type leaves one Normal entry with its single and its
  // tenfold row.
  ASSERT_EQ(Account().StoreSummonList.size(), 2u);
  const std::vector<const NewStoreSummonData*> normal = Account().GetStoreSummonList(NewStoreSummonData::eType::Normal);
  ASSERT_EQ(normal.size(), 1u);
  EXPECT_EQ(normal[0]->OneStoreID, "Summon1");
  EXPECT_EQ(normal[0]->TenStoreID, "Summon10");
  ASSERT_EQ(Account().StoreSummonSpecialList.size(), 1u);
  EXPECT_EQ(Account().StoreSummonSpecialList[0].StoreID, "Summon10");
  EXPECT_EQ(log->Count("[ActivityStaticData] MergeServerActivity: 1 server rows, 1 merged"), 1);
  EXPECT_EQ(ActivityStaticData::GetStaticData("501")->Count, 3)
      << "the festival's attempts, as the server changed them";
  EXPECT_FALSE(Account().StoreProducts) << "the records wait for their own query";
  EXPECT_EQ(Account().GetStorePrice(*NewStoreStaticData::GetStaticData("Summon10")), 252) << "280 at the offer's 0.9";
}

TEST_F(StoreDevServerTest, SummonsGiveTheirDropsFreeUsesRunOutAndOwnedHeroesTurnToFragments) {
  // The free-use test reads the product records, which the login does not bring.
  ASSERT_TRUE(Products());
  EXPECT_TRUE(Store().AnyFreeNormalSummon()) << "a new account's free summon";
  std::vector<std::string> owned;
  EXPECT_THAT(Buy("Summon1", &owned), ElementsAre("7003"));
  EXPECT_THAT(owned, ElementsAre("7003")) << "the archer is the starting hero";
  EXPECT_FALSE(Store().AnyFreeNormalSummon());
  // The fragments arrive with the account copy fetched after the purchase, not with the answer, so
  // the total of 45 has to be awaited.
  EXPECT_TRUE(Pump([&] { return root->ItemManager->GetItemCount("4002") == 25 + 20; }))
      << "the duplicate's fragments on the starting ones, in the fresh copy";
  ASSERT_TRUE(Account().StoreProducts) << "the fresh copy keeps the records";
  EXPECT_EQ(Account().GetStoreProduct("Summon1")->FreeCount, 1);
  EXPECT_EQ(Account().Info->Gold(), 100) << "the free use cost nothing";

  AddGold(1000);
  // The starting 100 and the 1000 added; without the wait the purchase could be checked against
  // the old balance.
  ASSERT_TRUE(Pump([&] { return Account().Info->Gold() == 1100; }));
  // Buy appends, so the archer of the first summon would still be in the list.
  owned.clear();
  EXPECT_THAT(Buy("Summon10", &owned), ElementsAre("7001", "7002", "3001"));
  EXPECT_TRUE(owned.empty());
  // 848 remains only if both sides apply the offer's 252 and not the full 280.
  EXPECT_EQ(Account().Info->Gold(), 1100 - 252) << "the client and the server agree on the offer";
  // The starting hero and the two new ones; the list is complete once the fresh copy has arrived.
  EXPECT_TRUE(Pump([&] { return Account().RoleIDs().size() == 3; }));
  EXPECT_THAT(Account().RoleIDs(), UnorderedElementsAre("1", "2", "3"));
  // The tenfold summon reports its ten at once, as a single progress line.
  EXPECT_EQ(log->Count("[QuestManager] progress StoreSummonTimes 10 0"), 1);
  EXPECT_EQ(Account().GetStorePrice(*NewStoreStaticData::GetStaticData("Summon10")), 280) << "the offer is used";
}

TEST_F(StoreDevServerTest, SummonRecordsNameTheItemTheirRowsShow) {
  ASSERT_TRUE(Products());
  for (const char* id : {"Summon1", "Summon10"}) {
    const NewStoreProduct* record = Account().GetStoreProduct(id);
    // An assertion, because the next line reads through the pointer.
    ASSERT_NE(record, nullptr) << id << ": a summon row without a record is hidden";
    EXPECT_NE(record->ItemStaticData(), nullptr) << id << ": a record naming no item leaves the row without buttons";
  }
  std::vector<std::string> owned;
  // The record's item is for display, so the purchase must return the row's drop.
  EXPECT_THAT(Buy("Summon1", &owned), ElementsAre("7003")) << "the drop is granted, not the shown item";
}

TEST_F(StoreDevServerTest, ShopsPriceByTheirGroupsSellOutAndRefreshForDiamonds) {
  ASSERT_TRUE(Products());
  AddGold(400);
  // 100 at the start and 400 added.
  ASSERT_TRUE(Pump([&] { return Account().Info->Gold() == 500; }));
  const int energy = Account().Info->Energy;
  Buy("BuyEnergy");
  EXPECT_EQ(Account().Info->Energy, energy + 60);
  // The first purchase costs 50, and the price shown for the next one has already risen to 100.
  EXPECT_EQ(Account().Info->Gold(), 450);
  EXPECT_EQ(Account().GetStorePrice(*NewStoreStaticData::GetStaticData("BuyEnergy")), 100) << "the second purchase";

  // The price follows the number of purchases: 20, 40 and 80 make 140 and leave 310. The third
  // purchase also reaches the row's limit.
  for (int i = 0; i < 3; ++i) Buy("Shop3_1");
  EXPECT_EQ(Account().Info->Gold(), 450 - 20 - 40 - 80);
  EXPECT_TRUE(Account().GetStoreProduct("Shop3_1")->IsSoldOut());
  // The cost check compares price and balance only, so the limit has to be enforced by the
  // request's answer.
  EXPECT_EQ(Store().CheckBuyCost("Shop3_1"), "") << "the client lets a sold-out row through; the server refuses";
  std::optional<bool> refused;
  // Called directly, since Buy would report the expected refusal as a failure.
  Store().BuyItem("Shop3_1", [&](bool ok, const auto*, const auto*) { refused = ok; });
  ASSERT_TRUE(Pump([&] { return refused.has_value(); }));
  EXPECT_FALSE(*refused) << "ErrorBuyLimit";

  const NewStoreProduct* rolled = Account().GetStoreProduct("Shop3_2");
  ASSERT_NE(rolled, nullptr);
  // Read before the refresh, so that the new pick below can be told from this one.
  EXPECT_EQ(rolled->ItemID, "3002") << "the server's pick for the day";
  const NewStoreReset* reset = Account().GetStoreResetData(NewStoreStaticData::EStoreType::DiamondShop);
  ASSERT_NE(reset, nullptr) << "a refreshing shop's record comes with the records, for the hub's refresh button";
  EXPECT_EQ(reset->ResetCount, 0);
  std::optional<bool> refreshed;
  Store().ResetDropByType(NewStoreStaticData::EStoreType::DiamondShop, [&](bool ok) { refreshed = ok; });
  ASSERT_TRUE(Pump([&] { return refreshed.has_value(); }));
  EXPECT_TRUE(*refreshed);
  // 300 remains; the refused purchase before it cost nothing.
  EXPECT_EQ(Account().Info->Gold(), 310 - 10) << "the first refresh costs 10";
  // Looked up again instead of read through the earlier pointer, which the refresh may have left
  // behind.
  EXPECT_EQ(Account().GetStoreProduct("Shop3_2")->ItemID, "5002") << "a new pick";
  EXPECT_FALSE(Account().GetStoreProduct("Shop3_1")->IsSoldOut()) << "the refreshed shop sells again";
  // Up from the 0 checked before the refresh.
  EXPECT_EQ(Account().StoreProducts->GetResetCount(NewStoreStaticData::EStoreType::DiamondShop), 1);
}

TEST_F(StoreDevServerTest, CoinsTheRatingPromptBannersAndTitles) {
  std::optional<bool> answer;
  const int coins = Account().Info->Money;
  // One diamond buys 100 coins, which leaves 99 of the starting 100 diamonds.
  Store().BuyMonyUseGold(1, [&](bool ok) { answer = ok; });
  ASSERT_TRUE(Pump([&] { return answer.has_value(); }));
  EXPECT_TRUE(*answer);
  EXPECT_EQ(Account().Info->Money, coins + 100);
  EXPECT_EQ(Account().Info->Gold(), 99);

  std::vector<bool> shown;
  for (int i = 0; i < 2; ++i) {
    // Without the reset the second wait would end at once on the first answer.
    answer.reset();
    Store().ShowComment(true, [&](bool show) {
      answer = show;
      shown.push_back(show);
    });
    ASSERT_TRUE(Pump([&] { return answer.has_value(); }));
  }
  // Both queries are answered; only the first says that the prompt may be shown.
  EXPECT_THAT(shown, ElementsAre(true, false)) << "asked once per account";

  std::optional<size_t> banners;
  // A failed query is stored as 99, so it cannot be taken for an empty list or for the one banner
  // expected.
  Store().QueryNowStoreBuanner([&](const std::vector<StoreBannerData>* list) { banners = list ? list->size() : 99; });
  ASSERT_TRUE(Pump([&] { return banners.has_value(); }));
  EXPECT_EQ(*banners, 1u);

  std::optional<std::string> title;
  Store().QueryLimitSummonIconAndName(NewStoreSummonData::eType::Limit1, [&](const NewStoreLimitSummonIconAndName* t) {
    // A missing title becomes a plain word, so the comparison fails readably instead of reading
    // through null.
    title = t ? t->NameList.GetValue(Languages::ENG) : "none";
  });
  ASSERT_TRUE(Pump([&] { return title.has_value(); }));
  EXPECT_EQ(*title, "Limited summon 1");
}

}  // namespace
