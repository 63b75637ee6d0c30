// The sample store tables under content/ load, refer to items, drops,
// price groups and activities that exist, and have their texts.

#include "engine/testing/ShippedContent.h"
#include "events/model/ActivityStaticData.h"
#include "items/model/DropMainStaticData.h"
#include "items/model/ItemStaticData.h"
#include "items/model/testing/ItemTablesFixture.h"
#include "store/model/NewStoreFirstBuyStaticData.h"
#include "store/model/NewStoreStaticData.h"
#include "store/model/ShopResetStaticData.h"
#include "store/model/StorePriceRefrenceStaticData.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using EStoreType = NewStoreStaticData::EStoreType;

// Takes the table path without its extension, in the form StoreTables registers it.
std::string Shipped(const std::string& inPath) { return engine::testing::ShippedText(inPath + ".txt"); }

// Loads the sample tables on top of the item fixture for each test, so that a test can follow a
// reference from one table into another. The rows live in static storage, not in the fixture
// object, which is why both SetUp and TearDown have to manage them.
class StoreContent : public item_testing::ItemModelTest {
 protected:
  void SetUp() override {
    // The base fixture goes first, so the sample tables are loaded after whatever it sets up.
    ItemModelTest::SetUp();
    ASSERT_TRUE(ItemStaticData::InitStaticData(Shipped("StaticData/ITEM"), true));
    ASSERT_TRUE(DropMainStaticData::InitStaticData(Shipped("StaticData/DropMain"), true));
    ASSERT_TRUE(ActivityStaticData::InitStaticData(Shipped("StaticData/Activity"), true));
    ASSERT_TRUE(NewStoreStaticData::InitStaticData(Shipped("StaticData/NewStore"), true));
    ASSERT_TRUE(NewStoreFirstBuyStaticData::InitStaticData(Shipped("StaticData/NewStoreFirstBuy"), true));
    // With true the groups are refilled even if some are already stored. With false a filled table
    // would be kept and the call would still return true, so the test would run on old rows.
    ASSERT_TRUE(StorePriceRefrenceStaticData::InitStaticData(Shipped("StaticData/StorePriceRefrence"), true));
    ASSERT_TRUE(ShopResetStaticData::InitStaticData(Shipped("StaticData/ShopReset"), true));
  }
  void TearDown() override {
    // The static tables outlive the fixture object; emptying them here keeps the sample rows from
    // reaching the next test. The base class is torn down last, in the reverse order of SetUp.
    NewStoreStaticData::ClearStaticData();
    NewStoreFirstBuyStaticData::ClearStaticData();
    StorePriceRefrenceStaticData::ClearStaticData();
    ShopResetStaticData::ClearStaticData();
    ActivityStaticData::ResetForTests();
    ItemModelTest::TearDown();
  }
  static bool IsItem(const std::string& id) { return ItemStaticData::GetStaticData(id) != nullptr; }
};

// Where a pointer is read on a following line, ASSERT ends the test before a null is dereferenced;
// the EXPECT checks let the rest of the test go on and report as well.
TEST_F(StoreContent, EveryKindTheGameReachesHasItsRows) {
  ASSERT_NE(NewStoreStaticData::BuyEnergyStoreStaticData, nullptr);
  EXPECT_EQ(NewStoreStaticData::BuyEnergyStoreStaticData->FirstItem()->ID, ItemStaticData::EnergyItemID);
  ASSERT_NE(NewStoreStaticData::ChangeNameStoreStaticData, nullptr);
  EXPECT_NE(NewStoreStaticData::GetStaticData(EStoreType::PreBattle, ItemStaticData::BattleBuffItemID), nullptr)
      << "the pre-battle buff's price row";

  const auto* summons = NewStoreStaticData::GetStaticDataList(EStoreType::Summon);
  ASSERT_NE(summons, nullptr);
  // The size is settled before front() is read. The free, diamond and ticket checks below look at
  // the first row only, so the order of the summon rows in the table matters to this test.
  ASSERT_EQ(summons->size(), 2u) << "a single and a ten summon";
  EXPECT_TRUE(summons->front()->IsFreeProduct());
  EXPECT_TRUE(summons->front()->IsDiamondSummonType());
  EXPECT_NE(summons->front()->FreeExchangeItem(), nullptr);
  const auto* friendship = NewStoreStaticData::GetStaticDataList(EStoreType::FriendSummon);
  ASSERT_NE(friendship, nullptr);
  EXPECT_EQ(friendship->front()->PriceItemID, ItemStaticData::FriendPointItemID);

  ASSERT_NE(NewStoreStaticData::GetStaticDataList(EStoreType::DiamondShop), nullptr);
  EXPECT_GT(ShopResetStaticData::GetResetCount(EStoreType::DiamondShop), 0);
  EXPECT_FALSE(NewStoreStaticData::GetAllNeedDropList().empty()) << "a shop row the server picks";

  // One holiday activity with at least one store row is enough; other holidays may have no shop.
  bool festivalShop = false;
  for (const ActivityStaticData* festival : ActivityStaticData::GetStaticDatasByType(ActivityStaticData::HolidayType))
    festivalShop = festivalShop || !NewStoreStaticData::GetActivityStaticDatas(festival->ID).empty();
  EXPECT_TRUE(festivalShop) << "an event's exchange shop";
  const auto* choice = NewStoreStaticData::GetStaticDataList(EStoreType::ChoiceTicketShop1);
  ASSERT_NE(choice, nullptr);
  const ActivityStaticData* shop = ActivityStaticData::GetStaticData(choice->front()->Activity);
  ASSERT_NE(shop, nullptr);
  EXPECT_TRUE(shop->IsAutoStoreUI);
  // Closes the circle: the row's Activity led to this activity, and the activity's ID must lead
  // back to the very same row, compared by address.
  EXPECT_EQ(NewStoreStaticData::GetActivityFirstStaticData(shop->ID), choice->front());
}

// The score, guild, King, tower and expedition shop pages each list a row the
// player can buy, and the free-choice cards and the choice ticket are sold
// somewhere, so their windows have something to show.
TEST_F(StoreContent, EveryModeShopListsRowsAndTheChoiceItemsHaveASource) {
  // One shop page to check: the store kind whose rows it lists and, where it has one, the activity
  // that leads to it.
  struct Page {
    const char* activity;  // "" for a page that lists its kind directly
    EStoreType type;
  };
  for (const Page& page : {Page{"", EStoreType::LittleMary}, Page{"601", EStoreType::ValourExchange},
                           Page{"401", EStoreType::KingBattle}, Page{"801", EStoreType::TowerShop},
                           Page{"901", EStoreType::ExpeditionShop}}) {
    // Adds the kind's number to each failure message, since the same checks run for every page.
    SCOPED_TRACE(static_cast<int>(page.type));
    // An activity of "" begins with its terminating zero, so such a page skips this block and is
    // checked by its kind alone.
    if (*page.activity) {
      const NewStoreStaticData* first = NewStoreStaticData::GetActivityFirstStaticData(page.activity);
      ASSERT_NE(first, nullptr) << "activity " << page.activity << " has no shop";
      // Only the activity's first row is compared with the page's kind; its other rows are not
      // examined here.
      EXPECT_EQ(first->EType(), page.type);
    }
    const auto* rows = NewStoreStaticData::GetStaticDataList(page.type);
    ASSERT_NE(rows, nullptr);
    bool listed = false;
    // A row counts when it needs no server drop and has a first item. One such row satisfies the
    // page, so rows that do need a drop may stand beside it.
    for (const NewStoreStaticData* row : *rows) listed = listed || (!row->NeedDrop() && row->FirstItem());
    EXPECT_TRUE(listed) << "no row the page lists";
  }
  for (const char* item : {"120", "125", "402"}) {
    bool sold = false;
    // Rows of every kind are searched, but only a row's first item counts: an item given merely as
    // the second entry of a row is not taken as sold.
    for (const std::string& id : NewStoreStaticData::GetAllIDs()) {
      const NewStoreStaticData* row = NewStoreStaticData::GetStaticData(id);
      sold = sold || (row && row->FirstItem() && row->FirstItem()->ID == item);
    }
    EXPECT_TRUE(sold) << "item " << item << " is sold by no shop row";
  }
}

// Optional columns are checked only when they are filled, since an empty one refers to nothing.
// PriceItemID is the exception: it must name an existing item in every row.
TEST_F(StoreContent, RowsReferToRowsThatExist) {
  for (const auto& [id, row] : NewStoreStaticData::s_StaticDataMap) {
    SCOPED_TRACE(id);
    EXPECT_TRUE(IsItem(row.PriceItemID));
    // An empty entry in the list is an unused slot and passes; a filled one must be a known item.
    for (const std::string& item : row.ItemIDList())
      if (!item.empty()) {
        EXPECT_TRUE(IsItem(item)) << item;
      }
    if (!row.DropID.empty()) {
      EXPECT_NE(DropMainStaticData::GetStaticData(row.DropID), nullptr);
    }
    // Despite the list's name its entries are looked up among the drops, not among the items.
    for (const std::string& drop : row.FreeDiamodItemIDList())
      if (!drop.empty()) {
        EXPECT_NE(DropMainStaticData::GetStaticData(drop), nullptr) << drop;
      }
    if (!row.PriceRefrence.empty()) {
      // Asks for the group as a whole. Which purchase numbers its rows cover is not checked, as
      // GetStaticData falls back to the last row for a number without one.
      EXPECT_NE(StorePriceRefrenceStaticData::GetStaticDataList(row.PriceRefrence), nullptr);
    }
    if (!row.FirstBuyID.empty()) {
      EXPECT_NE(row.FirstBuyStaticData(), nullptr);
    }
    if (!row.FreeExchangeItemID.empty()) {
      EXPECT_NE(row.FreeExchangeItem(), nullptr);
    }
    if (!row.Activity.empty()) {
      EXPECT_NE(ActivityStaticData::GetStaticData(row.Activity), nullptr);
    }
    if (row.IsSummonType()) {
      EXPECT_TRUE(row.NeedDrop()) << "summons give what the server rolls";
    }
  }
  // Unlike the loop over the store rows, this one passes over no entry, so each one listed has to
  // be found.
  for (const auto& [id, first] : NewStoreFirstBuyStaticData::s_StaticDataMap)
    for (const std::string& item : first.ItemIDList()) {
      EXPECT_TRUE(IsItem(item)) << id;
    }
}

// The guild panel's shop tab selects the guild boss activity's store tab of
// the hub, which only activities of the hub's own tab types get: without one
// the hub opens on its default page and no guild row can be bought.
TEST_F(StoreContent, TheGuildShopIsAStoreTabPricedInContribution) {
  const ActivityStaticData* guild = ActivityStaticData::GuildBossActivityStaticData.get();
  ASSERT_NE(guild, nullptr);
  EXPECT_TRUE(guild->IsAutoStoreUI);
  EXPECT_EQ(guild->DKPItemID, ItemStaticData::GuildContributionPoint) << "the tab shows what its rows take";
  EXPECT_FALSE(guild->ShopName.empty());
  // Together with the DKPItemID check above, this keeps the balance the tab shows and the currency
  // its rows take the same item.
  for (const NewStoreStaticData* row : NewStoreStaticData::GetActivityStaticDatas(guild->ID))
    EXPECT_EQ(row->PriceItemID, ItemStaticData::GuildContributionPoint) << row->ID;
}

// Gathers keys from three sources, the fixed dialog keys, the name of each store row and the shop
// names of activities, then looks for every key in both language files.
TEST_F(StoreContent, NamesAndTheStoreDialogsHaveTextsInBothLanguages) {
  // The files are searched as raw text, so both languages can be checked in one run without
  // loading either as the current one.
  const std::string english = Shipped("StaticData/Text/ENG");
  const std::string chinese = Shipped("StaticData/Text/CHS");
  std::vector<std::string> keys = {"UI_MsgBox_DataError",
                                   "UI_MsgBox_PointsNotEnough",
                                   "UI_MsgBox_GoldNotEnoughConfirmBuy",
                                   "UI_MsgBox_MoneyNotEnoughConfirmBuy",
                                   "UI_MsgBox_SoulNotEnough",
                                   "UI_MsgBox_ItemNotEnough",
                                   "UI_Store_NotRefresh",
                                   "UI_Store_BuyConditionNoRole",
                                   "UI_Store_ErrorBuyConditionExist",
                                   "UI_BuyItemResult"};
  for (const auto& [id, row] : NewStoreStaticData::s_StaticDataMap) keys.push_back(row.NameKey);
  // Activities without an automatic store tab are left out, so a missing text for their ShopName
  // does not fail the test.
  for (const auto& [id, row] : ActivityStaticData::s_StaticDataMap)
    if (row.IsAutoStoreUI) keys.push_back(row.ShopName);
  for (const std::string& key : keys) {
    // The newline and the "@" enclose the key, so "UI_Store_NotRefresh" is not found inside a
    // longer key. A key on the file's first line would not match, as no newline comes before it.
    EXPECT_NE(english.find("\n" + key + "@"), std::string::npos) << key;
    EXPECT_NE(chinese.find("\n" + key + "@"), std::string::npos) << key;
  }
}

}  // namespace
