/*
 * Binds store rows cloned from the shipped row template to a small product table and checks what
 * they show and send. SetUp loads that table and a few texts, and a test then puts purchase
 * records or offers into the account before Row binds, because a row looks its record up only
 * while binding. The checks read texts and active flags straight from the row, count the messages
 * sent and compare the message boxes left open. Frames are run where a box or window needs time to
 * appear.
 */
#include "store/screens/StoreProductItemControl.h"

#include "app/MiscSetting.h"
#include "foundation/resources/FileSystem.h"
#include "items/screens/drops/ExtraRewardUIControl.h"
#include "store/model/NewStoreSummonOfferData.h"
#include "store/screens/BuySummonTicketPopupUIControl.h"
#include "store/testing/StoreFixture.h"
#include "tables/LocalizationText.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Box = std::pair<std::string, std::string>;

// Rows of the shipped row template bound to store rows of every shape the
// row treats apart.
class StoreProductItemControlTest : public store_testing::StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    // The columns are matched by position, so count the commas when adding a row. Cumul reads as
    // BuyLimit 5, FreeInterval 480 and FreeCumulative 3, with no ResetInterval; NoLimit has only a
    // FreeCumulative of 1.
    ASSERT_TRUE(NewStoreStaticData::InitStaticData(
        "ID,Type,ItemIDs,Count,DropID,PriceItemID,Price,ResetInterval,BuyLimit,FreeInterval,FreeCumulative,"
        "FreeBuyLimit,FreeExchangeItemID,Value\n"
        "Lim0,3,ore,1,,50,20,0,5,,,,,\n"
        "Lim1,3,ore,1,,50,20,1,5,,,,,\n"
        "Lim7,3,ore,1,,50,20,7,5,,,,,\n"
        "NoLimit,3,ore,1,,50,20,,,,1,,,\n"
        "Cumul,3,ore,1,,50,20,,5,480,3,,,\n"
        "Coins,3,1,300,,50,20,,,,,,,\n"
        "FreeSum,4,ticket,1,,50,100,,,480,2,3,ticket,1\n"
        "FreeOnly,3,ore,1,,,,,,480,1,,,\n"
        "Friend,13,,1,d2,100,10,,,,,,,1\n"
        "Sold0,3,ore,1,,1,5,0,1,,,,,\n"
        "Sold7,3,ore,1,,1,5,7,1,,,,,\n",
        true));
    // Mostly texts with slots are needed here. The tests expect a key that has no entry, such as
    // UI_Store_SoldOut or UI_Free, to read back as the key itself.
    LocalizationText::InitStaticData(Languages::CHS,
                                     "Key@Text\n"
                                     "UI_Store_BuyCount@{0}/{1}\n"
                                     "UI_Store_ToDayBuyCount@today {0}/{1}\n"
                                     "UI_Store_XDayBuyCount@{0} days {1}/{2}\n"
                                     "UI_Store_Cumulative@free {0}/{1}\n"
                                     "UI_Store_FreeExchangeItem@x{0}\n"
                                     "UI_Store_SoldOutCanReset@back in {0}\n",
                                     true);
    // On by default, so that diamond-priced summons keep their buy button; the test of the barred
    // case switches it off before it binds a row.
    MiscSetting::Instance().CanUseDiamondSummon = true;
  }
  void TearDown() override {
    // The setting sits in a shared instance and would otherwise carry over into the next test.
    MiscSetting::Instance().CanUseDiamondSummon = false;
    LocalizationText::ResetAll();
    StoreTest::TearDown();
  }

  // Returns an inactive row under the main canvas. With an id it is bound at once; without one it
  // stays unbound, so that a test can preset StoreID and show the row itself.
  StoreProductItemControl* Row(const std::string& inStoreID = "") {
    engine::GameObject* made = nullptr;
    FileSystem::Instance().LoadGameObjectAsync("UI/Store/New/StoreProductItem", [&](engine::GameObject* inTemplate) {
      made = FileSystem::InstantiateObject(inTemplate);
    });
    // The callback writes to a local by reference, so the frames are run here until the copy
    // exists.
    EXPECT_TRUE(rt().RunUntil([&] { return made != nullptr; }, 30, lobby_testing::kFrame));
    // Switched off before it joins the canvas, so a later SetActive(true) is a real change of
    // state and runs the row's own binding.
    made->SetActive(false);
    made->transform()->SetParent(mainCanvas->transform(), false);
    auto* row = made->GetComponent<StoreProductItemControl>();
    if (!inStoreID.empty()) row->SetStoreStaticData(NewStoreStaticData::GetStaticData(inStoreID));
    return row;
  }

  // Call it before Row: a row that is already bound keeps the record it found then.
  void Bought(const std::string& inStoreID, int inCount) {
    NewStoreProduct record;
    record.StoreID = inStoreID;
    record.BuyCount = inCount;
    account().StoreProducts->Products.push_back(record);
  }
  // inDiscount is the share of the price still to pay: 0.5 halves it and 1 leaves it whole.
  void Offer(const std::string& inStoreID, float inDiscount) {
    NewStoreSummonSpecialData offer;
    offer.StoreID = inStoreID;
    offer.BuyCount = 1;
    offer.Discount = inDiscount;
    account().StoreSummonSpecialList.push_back(offer);
  }

  // Reads the object's own flag and not its parents', since Row leaves the root inactive and
  // everything below it would otherwise count as hidden. An unset reference counts as not shown.
  static bool Shown(const engine::Ref<engine::GameObject>& inObject) { return inObject && inObject->activeSelf(); }
  template <typename T>
  static bool Shown(const engine::Ref<T>& inComponent) {
    return inComponent && inComponent->gameObject()->activeSelf();
  }
};

TEST_F(StoreProductItemControlTest, TheLimitLineFollowsTheResetIntervalAndTheFreeCumulation) {
  const struct {
    std::string id;
    bool shown;
    std::string text;
  } cases[] = {
      {"Lim0", true, "2/5"},
      {"Lim1", true, "today 2/5"},
      {"Lim7", true, "7 days 2/5"},
      {"NoLimit", false, ""},
      {"Cumul", true, "free 0/3"},
  };
  // Each row has been bought twice. Cumul has a limit of 5 as well, yet its free cumulation of 3
  // takes the line: it reads 0/3, as the record holds no free use. NoLimit's cumulation of 1 is
  // not enough to show a line.
  for (const auto& c : cases) {
    Bought(c.id, 2);
    StoreProductItemControl* row = Row(c.id);
    EXPECT_EQ(Shown(row->SubObj), c.shown) << c.id;
    if (c.shown) {
      EXPECT_EQ(row->SubText->text, c.text) << c.id;
    }
  }
  // Coins grants 300 of item 1, so the count leads the name; the single ore of Lim0 shows its name
  // alone.
  StoreProductItemControl* coins = Row("Coins");
  EXPECT_EQ(coins->NameText->text, "300 Coins") << "currencies show their count before the name";
  EXPECT_EQ(Row("Lim0")->NameText->text, "Ore");
}

TEST_F(StoreProductItemControlTest, TheDiscountShowsOnlyOnAPricedRowAndAFreeUseHidesIt) {
  Offer("Lim0", 0.5f);
  StoreProductItemControl* row = Row("Lim0");
  ASSERT_TRUE(Shown(row->DiscountObj));
  EXPECT_EQ(row->DiscountText->text, "50%\noff");
  // The factor 0.5 turns into the badge's 50%, while PriceText keeps the undiscounted 20.
  EXPECT_EQ(row->PriceText->text, "20") << "the list price beside the current one";

  Offer("Lim1", 1.0f);
  EXPECT_FALSE(Shown(Row("Lim1")->DiscountObj)) << "a factor of exactly 1 is no discount";

  // This row has an offer and a free use at the same time, which is the only way to see which of
  // them wins.
  Offer("FreeSum", 0.5f);
  FreeRecord("FreeSum");
  StoreProductItemControl* free = Row("FreeSum");
  EXPECT_TRUE(Shown(free->FreeButton));
  EXPECT_TRUE(Shown(free->BuyButton)) << "a priced free product keeps its buy button";
  EXPECT_FALSE(Shown(free->DiscountObj)) << "an available free use hides the discount";
  // The 3 matches the row's FreeBuyLimit; its FreeCumulative is 2.
  EXPECT_EQ(free->FreeButtonText->text, "UI_Free 3/3");
}

TEST_F(StoreProductItemControlTest, AFreeOnlyRowWithoutAFreeUseShowsItsCoverAndIgnoresPresses) {
  // The row has no price and the account has no record of it, so neither a free use nor a purchase
  // is open.
  StoreProductItemControl* row = Row("FreeOnly");
  EXPECT_TRUE(Shown(row->FreeButton));
  EXPECT_TRUE(Shown(row->FreeHide));
  EXPECT_FALSE(Shown(row->BuyButton));
  row->OnBuyClick();
  // One frame passes so that a box opened by the press would be there to be counted.
  Frames(1);
  EXPECT_EQ(Sent("NewStoreHandler.BuyItem"), 0u);
  EXPECT_THAT(Boxes(), IsEmpty());
}

TEST_F(StoreProductItemControlTest, ABarredDiamondSummonHidesTheBuyButtonAndAsksForTheTicketPopUp) {
  // Must come before Row, since the buttons are chosen while the row binds.
  MiscSetting::Instance().CanUseDiamondSummon = false;
  StoreProductItemControl* row = Row("FreeSum");
  EXPECT_FALSE(Shown(row->BuyButton));
  EXPECT_TRUE(Shown(row->FreeExchangeButton)) << "no ticket held, yet its button leads to the tickets";
  EXPECT_EQ(row->FreeExchangeCountText->text, "x0");
  row->OnBuyClick();
  Frames(1);
  ASSERT_THAT(Boxes(), ElementsAre(Box{"UI_MsgBox_Confirm", "UI_MsgBox_SummonTicketNotEnoughConfirmBuy"}));
  EXPECT_EQ(Sent("NewStoreHandler.BuyItem"), 0u);
  // Confirming loads the ticket window asynchronously, hence the wait on the next line.
  OpenBoxes().back()->OnOKButtonClick();
  ASSERT_TRUE(rt().RunUntil([] { return BuySummonTicketPopupUIControl::IsShow(); }, 30, lobby_testing::kFrame));
}

TEST_F(StoreProductItemControlTest, AFriendshipSummonOnePointShortAsksForTheFriendsWindowAndSendsNothing) {
  // Nine points against a price of 10, the nearest amount that still fails.
  Hold("fp", "100", 9);
  StoreProductItemControl* row = Row("Friend");
  row->OnBuyClick();
  Frames(1);
  EXPECT_THAT(Boxes(), ElementsAre(Box{"UI_MsgBox_Confirm", "UI_Friend_FriendPointNotEnough"}));
  EXPECT_EQ(Sent("NewStoreHandler.BuyItem"), 0u);
}

TEST_F(StoreProductItemControlTest, ASoldOutRowSaysWhetherItComesBack) {
  // Both rows have a BuyLimit of 1, so one purchase uses them up. They differ in ResetInterval: 0
  // never comes back, and 7 fills the slot of the "back in" text.
  Bought("Sold0", 1);
  Bought("Sold7", 1);
  StoreProductItemControl* once = Row("Sold0");
  EXPECT_TRUE(Shown(once->SoldOut));
  EXPECT_EQ(once->SoldOutText->text, "UI_Store_SoldOut");
  StoreProductItemControl* weekly = Row("Sold7");
  EXPECT_TRUE(Shown(weekly->SoldOut));
  EXPECT_EQ(weekly->SoldOutText->text, "back in 7");
  info().SetGold(100);
  once->OnBuyClick();
  EXPECT_EQ(Sent("NewStoreHandler.BuyItem"), 0u) << "a sold-out row ignores presses";
  EXPECT_FALSE(Shown(Row("Lim0")->SoldOut));
}

TEST_F(StoreProductItemControlTest, ADirectPurchaseShowsTheRewardRebindsTheRowAndRunsItsFollowUp) {
  // 100 gold less the price of 20 gives the 80 in the answer, which must be in place before the
  // press.
  info().SetGold(100);
  Answer("NewStoreHandler.BuyItem", R"({"NowGold":80,"NowMoney":0,"Product":{"StoreID":"Lim1","BuyCount":1},
      "Items":[{"_id":"o1","_StaticID":"ore","Count":1}]})");
  StoreProductItemControl* row = Row("Lim1");
  int ends = 0;
  row->onBuyEnd = [&] { ++ends; };
  row->OnBuyClick();
  // No frame has run since the press: the answer is handled inside OnBuyClick, so the follow-up
  // has run too. Only the reward window needs frames to load.
  EXPECT_EQ(Sent("NewStoreHandler.BuyItem"), 1u);
  EXPECT_EQ(ends, 1);
  EXPECT_TRUE(rt().RunUntil([] { return ExtraRewardUIControl::IsShow(); }, 30, lobby_testing::kFrame));
  EXPECT_EQ(row->SubText->text, "today 1/5") << "the row shows the new count at once";
}

TEST_F(StoreProductItemControlTest, ATemplateRowWithATicketAsksForItsCountEachTimeItIsShown) {
  StoreProductItemControl* row = Row();
  // Set while the row is inactive, because showing it is what reads the id.
  row->StoreID = "FreeSum";
  row->gameObject()->SetActive(true);
  Frames(1);
  EXPECT_EQ(Sent("ItemHandler.QueryItemByID"), 1u);
  EXPECT_EQ(row->StoreStaticData(), NewStoreStaticData::GetStaticData("FreeSum"));
  row->gameObject()->SetActive(false);
  row->gameObject()->SetActive(true);
  // Hiding and showing the row again asks once more, even though it is already bound.
  EXPECT_EQ(Sent("ItemHandler.QueryItemByID"), 2u);

  StoreProductItemControl* plain = Row();
  plain->StoreID = "Lim0";
  plain->gameObject()->SetActive(true);
  // Still 2, the total from the ticket row above, so this row added no query.
  EXPECT_EQ(Sent("ItemHandler.QueryItemByID"), 2u) << "a row without a ticket binds at once";
  EXPECT_EQ(plain->StoreStaticData(), NewStoreStaticData::GetStaticData("Lim0"));
}

}  // namespace
