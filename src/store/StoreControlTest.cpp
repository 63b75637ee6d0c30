/*
 * Tests the store controller through the dialogs it opens, the requests it sends and the reveal it
 * leaves behind. The fixture supplies the account, the store rows and a fake server whose answers
 * are set by route with Answer. A test arranges gold, tickets or records, calls BuyBoxItem or a
 * check, and then compares Boxes, Sent and Reveal. Sent counts add up within a test, so later
 * expectations include the earlier requests.
 */
#include "store/StoreControl.h"

#include "battle/model/SceneData.h"
#include "net/ConnectionUI.h"
#include "startup/model/VersionControlManager.h"
#include "store/model/CustomStoreProduct.h"
#include "store/screens/StoreUIControl.h"
#include "store/testing/StoreFixture.h"
#include "tables/catalogue/SceneStaticData.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Box = std::pair<std::string, std::string>;

// Adds the controller to the game object of the store fixture, as in the running game.
class StoreControlTest : public store_testing::StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    // The base set-up must come first, because it creates the game object used here.
    control = game->gameObject()->AddComponent<StoreControl>();
  }
  void TearDown() override {
    // One test loads its own scene table, which is static and would otherwise leak into the next
    // test.
    SceneStaticData::ResetForTests();
    StoreTest::TearDown();
  }

  // Owned by the game object; the fixture only borrows it.
  StoreControl* control = nullptr;
};

TEST_F(StoreControlTest, EachStoreErrorHasItsDialogAndTheOthersNone) {
  const struct {
    std::string_view id;
    Box box;
  } cases[] = {
      {StoreManager::ErrorStaticData, {"UI_MsgBox_Msg", "UI_MsgBox_DataError"}},
      {StoreManager::ErrorData, {"UI_MsgBox_Msg", "UI_MsgBox_DataError"}},
      {StoreManager::ErrorPointsNotEnough, {"UI_MsgBox_Msg", "UI_MsgBox_PointsNotEnough"}},
      {StoreManager::ErrorGoldNotEnough, {"UI_MsgBox_Confirm", "UI_MsgBox_GoldNotEnoughConfirmBuy"}},
      {StoreManager::ErrorMoneyNotEnough, {"UI_MsgBox_Confirm", "UI_MsgBox_MoneyNotEnoughConfirmBuy"}},
      {StoreManager::ErrorSoulNotEnough, {"UI_MsgBox_Msg", "UI_MsgBox_SoulNotEnough"}},
      {StoreManager::ErrorItemNotEnough, {"UI_MsgBox_Msg", "[Ore]UI_MsgBox_ItemNotEnough"}},
      {StoreManager::ErrorMaxManualRefresh, {"UI_MsgBox_Msg", "UI_Store_NotRefresh"}},
      {StoreManager::ErrorBuyConditionNoRole, {"UI_MsgBox_Msg", "UI_Store_BuyConditionNoRole"}},
      {StoreManager::ErrorBuyConditionExist, {"UI_MsgBox_Msg", "UI_Store_ErrorBuyConditionExist"}},
  };
  for (const auto& c : cases) {
    // The item name is passed for every id, which shows that only the missing-item dialog uses it.
    StoreControl::ShowMsgBox(c.id, "[Ore]");
    EXPECT_THAT(Boxes(), ElementsAre(c.box)) << c.id;
    // Closed in each round, so that the next ElementsAre sees a single dialog.
    CloseBoxes();
  }
  // The third entry is the name of a constant, not its value, so it must match no branch.
  for (std::string_view silent : {StoreManager::ErrorBuyLimit, StoreManager::ErrorNoFree,
                                  std::string_view("ErrorBuyConditionExist"), ItemManager::ErrorNoItem}) {
    StoreControl::ShowMsgBox(silent, "");
    EXPECT_THAT(Boxes(), IsEmpty()) << silent << " (ids compare whole)";
  }
}

TEST_F(StoreControlTest, YesOnTheCoinShortageOpensTheStoreHubAndNoDoesNothing) {
  // The coin dialog's Yes goes through LobbyToolBar::Instance(), so the test needs a toolbar with
  // its button and title in place.
  engine::GameObject* barObject = Child(mainCanvas->gameObject(), "LobbyToolBar");
  bar = barObject->AddComponent<LobbyToolBar>();
  bar->BackButton = Child(barObject, "Back");
  bar->PanelTitle = Child(barObject, "Title")->AddComponent<engine::Text>();
  Frames(1);
  ASSERT_TRUE(SceneStaticData::InitStaticData("ID,Name\n1,Stage_1\n", true));
  account().Scenes.push_back(SceneData{.SceneID = "1", .StarString = "100"});
  auto* hub = Registered<StoreUIControl>(mainCanvas, "Store");
  StoreControl::ShowMsgBox(StoreManager::ErrorMoneyNotEnough, "");
  // No is tried first, while the hub is still closed, so a wrongly opened hub would show.
  OpenBoxes().back()->OnNOButtonClick();
  Frames(1);
  EXPECT_FALSE(hub->gameObject()->activeSelf());
  StoreControl::ShowMsgBox(StoreManager::ErrorMoneyNotEnough, "");
  OpenBoxes().back()->OnOKButtonClick();
  Frames(1);
  EXPECT_TRUE(hub->gameObject()->activeSelf());
  EXPECT_EQ(hub->NowStoreType, StoreUIControl::StoreType::ShopPanel);

  // Hidden again, so the last check cannot pass or fail on the state the coin dialog left.
  hub->gameObject()->SetActive(false);
  StoreControl::ShowMsgBox(StoreManager::ErrorGoldNotEnough, "");
  OpenBoxes().back()->OnOKButtonClick();
  Frames(1);
  EXPECT_FALSE(hub->gameObject()->activeSelf()) << "Yes on the diamond shortage only closes it";
}

TEST_F(StoreControlTest, AFreeSummonSkipsTheCostCheckAndTheRevealTakesThePurchase) {
  // The record still makes BuyBoxItem treat the purchase as free, so the cost check is skipped.
  // The limit is tested inside the request, which answers with failure before anything is sent.
  FreeRecord("Free", 1);
  // Set before the refused attempt too, so a request that slipped through would open a reveal and
  // fail the test.
  Answer("NewStoreHandler.BuyItem",
         R"({"NowGold":0,"NowMoney":0,"Items":[{"_id":"c1","_StaticID":"hero7","Count":1}]})");
  control->BuyBoxItem("Free", true);
  Frames(1);
  EXPECT_THAT(Boxes(), IsEmpty()) << "no diamonds, yet no shortage dialog";
  EXPECT_EQ(Sent("NewStoreHandler.BuyItem"), 0u) << "the period's free use is taken: the request refuses it";
  EXPECT_EQ(Reveal(), nullptr);
  // The overlay went up before BuyItem, so this also covers its removal on a local refusal.
  EXPECT_FALSE(ConnectionUI::IsShow());

  // The used-up record is removed first, so the lookup by row finds the new one.
  account().StoreProducts->Products.clear();
  FreeRecord("Free");
  control->BuyBoxItem("Free", true);
  Frames(3);
  ASSERT_EQ(Sent("NewStoreHandler.BuyItem"), 1u);
  OpenBoxUIControl* reveal = Reveal();
  ASSERT_NE(reveal, nullptr);
  EXPECT_EQ(reveal->Title, "UI_BuyItemResult");
  EXPECT_TRUE(reveal->IsFree) << "the reveal hides its buy-again button";
  EXPECT_FALSE(reveal->IsFreeExchange);
  EXPECT_EQ(reveal->StoreID, "Free");
  ASSERT_EQ(reveal->Items.size(), 1u);
  // The bought hero appears in both lists: among the items received and among those already owned.
  ASSERT_EQ(reveal->RoleItems.size(), 1u) << "hero 7 is owned";
  EXPECT_TRUE(reveal->IsCallByStoreUI);
  EXPECT_FALSE(ConnectionUI::IsShow()) << "the busy overlay is gone";
}

TEST_F(StoreControlTest, ATicketAtCountZeroDoesNotPayAndTheShortageStopsThePurchase) {
  // The ticket item exists at count 0, so this covers the count test and not merely a missing
  // item.
  Hold("t1", "ticket", 0);
  control->BuyBoxItem("Sum", false);
  Frames(1);
  EXPECT_THAT(Boxes(), ElementsAre(Box{"UI_MsgBox_Confirm", "UI_MsgBox_GoldNotEnoughConfirmBuy"}));
  EXPECT_EQ(Sent("NewStoreHandler.BuyItem"), 0u);
  CloseBoxes();

  // The same ticket now has one use, and the account still has no diamonds; only the ticket can
  // let this purchase pass.
  Hold("t1", "ticket", 1);
  Answer("NewStoreHandler.BuyItem", R"({"NowGold":0,"NowMoney":0,"UseFreeExchangeItem":1,
      "Items":[{"_id":"o1","_StaticID":"ore","Count":1}]})");
  control->BuyBoxItem("Sum", false);
  Frames(3);
  EXPECT_EQ(Sent("NewStoreHandler.BuyItem"), 1u);
  OpenBoxUIControl* reveal = Reveal();
  ASSERT_NE(reveal, nullptr);
  EXPECT_TRUE(reveal->IsFreeExchange);
  EXPECT_TRUE(reveal->IsFree) << "a ticket's purchase is as free as a free use for the buy-again button";
}

TEST_F(StoreControlTest, OneRatingQueryPerPurchaseOfAHeroAboveOneStar) {
  info().SetGold(1000);
  // Both heroes are above one star, so a query for each hero would show up as two requests.
  Answer("NewStoreHandler.BuyItem", R"({"NowGold":900,"NowMoney":0,"Items":[
      {"_id":"c1","_StaticID":"hero1","Count":1},{"_id":"c2","_StaticID":"hero7","Count":1}]})");
  Answer("NewStoreHandler.ShowComment.", R"({"ShowComment":1})");
  // No frames are run before the checks: the fake server answers within the call.
  control->BuyBoxItem("Sum", true);
  EXPECT_EQ(Sent("NewStoreHandler.ShowComment."), 0u) << "switch 49 is off";
  EXPECT_FALSE(OpenBoxUIControl::ShowComment);

  // Turns on the rating switch that BuyBoxItem reads when the answer arrives.
  Switches({49});
  control->BuyBoxItem("Sum", true);
  EXPECT_EQ(Sent("NewStoreHandler.ShowComment."), 1u) << "two 3-star heroes, one query";
  // The flag travels as the text True, not as a JSON boolean.
  EXPECT_EQ(LastBody("NewStoreHandler.ShowComment."), boost::json::parse(R"({"Comment":"True"})").as_object());
  EXPECT_TRUE(OpenBoxUIControl::ShowComment);

  Answer("NewStoreHandler.BuyItem",
         R"({"NowGold":800,"NowMoney":0,"Items":[{"_id":"c3","_StaticID":"hero1s","Count":1}]})");
  control->BuyBoxItem("Sum", true);
  // The count stays at the one query of the purchase before.
  EXPECT_EQ(Sent("NewStoreHandler.ShowComment."), 1u) << "a one-star hero asks nothing";
}

TEST_F(StoreControlTest, AServerRefusalShowsNothingAndOpensNoReveal) {
  info().SetGold(1000);
  // The gold covers the price, so the request really goes out and the refusal comes from the
  // server.
  http->errors["NewStoreHandler.BuyItem"] = "ErrorBuyLimit";
  control->BuyBoxItem("Sum", true);
  Frames(1);
  EXPECT_EQ(Sent("NewStoreHandler.BuyItem"), 1u);
  EXPECT_THAT(Boxes(), IsEmpty());
  EXPECT_EQ(Reveal(), nullptr);
  EXPECT_FALSE(ConnectionUI::IsShow());

  // An unknown id and an empty one both stop at the row lookup, before the overlay and the
  // request.
  control->BuyBoxItem("nothing", true);
  control->BuyBoxItem("", true);
  EXPECT_EQ(Sent("NewStoreHandler.BuyItem"), 1u) << "no row: nothing at all";
  EXPECT_THAT(Boxes(), IsEmpty());
}

TEST_F(StoreControlTest, TheConditionChecksStopSkinsAndCustomOffersBeforeTheyAreSent) {
  info().SetGold(1000);
  // The skin is already owned, so the row fails the item condition although the 1000 gold passes
  // the cost check.
  account().GetRoleDataByID("7")->SkinIDs.insert("S7");
  control->BuyBoxItem("Skin", false);
  Frames(1);
  EXPECT_THAT(Boxes(), ElementsAre(Box{"UI_MsgBox_Msg", "UI_Store_ErrorBuyConditionExist"}));
  EXPECT_EQ(Sent("NewStoreHandler.BuyItem"), 0u);
  CloseBoxes();
  // An unknown row answers false without a dialog, unlike a refused item.
  EXPECT_FALSE(StoreControl::CheckBuyCondition("nothing"));
  EXPECT_THAT(Boxes(), IsEmpty());

  CustomStoreProduct offer;
  offer.Type = static_cast<int32_t>(CustomStoreProduct::EPriceType::Diamond);
  // 2000 against 1000 gold, so the diamond offer falls short.
  offer.Price = 2000;
  EXPECT_FALSE(StoreControl::CheckBuyCost(offer));
  EXPECT_THAT(Boxes(), ElementsAre(Box{"UI_MsgBox_Confirm", "UI_MsgBox_GoldNotEnoughConfirmBuy"}));
  CloseBoxes();
  offer.Type = static_cast<int32_t>(CustomStoreProduct::EPriceType::Money);
  // Exactly the price: a balance equal to the cost is enough. The 1000 gold would not be, so this
  // also shows which currency was read.
  info().Money = 2000;
  EXPECT_TRUE(StoreControl::CheckBuyCost(offer)) << "coins for a Money offer";
  auto gift = std::make_shared<CustomGiftData>();
  // The ore alone would pass; one refused line is enough to refuse the whole pack.
  gift->DropList = {CustomDropData{.ITEM = "ore"}, CustomDropData{.ITEM = "skin8"}};
  offer.GiftData = gift;
  EXPECT_FALSE(StoreControl::CheckBuyCondition(offer));
  EXPECT_THAT(Boxes(), ElementsAre(Box{"UI_MsgBox_Msg", "UI_Store_BuyConditionNoRole"}));
}

}  // namespace
