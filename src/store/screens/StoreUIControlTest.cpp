/*
 * Drives the shipped store hub in a simulated lobby and checks which page, tabs, highlights and
 * buttons it shows, what it sends to the server and when it runs a caller's callback. SetUp loads
 * small tables from text and builds a tool bar; a test then opens the hub fresh (fixed mode) or
 * through the bar (dynamic mode), presses something, and runs frames, since showing, loading and
 * requests finish in later frames. Server replies and errors are registered before the call that
 * needs them. Account, items, switches and log come from the shared fixture, so a test that
 * changes them midway clears or resets them before its next check.
 */
#include "store/screens/StoreUIControl.h"

#include "engine/ui/Selectable.h"
#include "events/AddGoldRewardManager_A.h"
#include "events/AddGoldRewardManager_B.h"
#include "events/AddGoldRewardManager_C.h"
#include "events/AddGoldRewardManager_Step.h"
#include "events/GrowthPlanManager.h"
#include "events/model/ActivityStaticData.h"
#include "foundation/core/TimeHelper.h"
#include "net/ConnectionUI.h"
#include "startup/AccountManager.h"
#include "store/model/ShopResetStaticData.h"
#include "store/screens/FreeChooseCardUIControl.h"
#include "store/screens/StoreActivityButtonUI.h"
#include "store/testing/StoreFixture.h"
#include "tables/catalogue/PublicVariableStaticData.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <type_traits>
#include <string>
#include <utility>
#include <vector>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Box = std::pair<std::string, std::string>;
using StoreType = StoreUIControl::StoreType;

// The shipped hub over a store of its own: "Gold" a diamond-shop row, "Sum"
// a ten summon with a ticket, "Free" a free summon, "FreeSkin" a free row
// selling a skin of hero 8 (not owned), the exchange shops "Ex1" of
// activities of group 5, "Ch1" a choice-ticket shop of group 6 paid in
// "cticket", and "Rolled" a shop of group 7 whose only row the server picks.
//
// Activities (all "Holiday", store-marked): E1 and E2 share group 5 and
// their currency "pt" (E1 has a banner), E3 is the choice-ticket shop, E4
// the server-picked one.
class StoreHubTest : public store_testing::StoreTest {
 protected:
  // The base fixture comes first because the account, canvas and loop used below are its own. The
  // table rows are bound to each other by id, so a changed id has to change in the other tables
  // and in the tests' expectations.
  void SetUp() override {
    StoreTest::SetUp();
    ASSERT_TRUE(ItemStaticData::InitStaticData(
        "ID,TYPE,NAME,StarCount,STACK_LIMIT,Value\n"
        "1,0,Coins,,,\n50,0,Diamonds,,,\nore,16,Ore,,,\nticket,0,Ticket,,,\ncticket,0,Choice,,,\npt,0,Points,,,\n"
        "hero7,17,Card7,3,1,7\nskin8,13,Skin8,,1,S8\n",
        true));
    // "Rolled" names a drop and no item, so it offers nothing until the account holds a purchase
    // record with an item for it. "Sum" can be paid with a ticket and has no free use; "Free" and
    // "FreeSkin" have free uses and no ticket.
    ASSERT_TRUE(NewStoreStaticData::InitStaticData(
        "ID,Type,ItemIDs,Count,DropID,PriceItemID,Price,FreeInterval,FreeCumulative,FreeBuyLimit,FreeExchangeItemID,"
        "Value,Activity\n"
        "Gold,3,ore,1,,50,300,,,,,,\n"
        "Sum,4,,1,d1,50,100,,,,ticket,10,\n"
        "Free,4,,1,d1,50,100,480,2,1,,1,\n"
        "FreeSkin,20,skin8,1,,50,10,480,2,1,,,\n"
        "Ex1,5,ore,1,,pt,10,,,,,,E1\n"
        "Ch1,23,ore,1,,cticket,1,,,,,,E3\n"
        "Rolled,12,,1,d1,pt,5,,,,,,E4\n",
        true));
    // E4's currency "pt4" differs from "pt", which is what earns it a tab beside E1. K1 has no
    // store mark and another type and group, so it serves as the activity without a tab.
    ASSERT_TRUE(ActivityStaticData::InitStaticData(
        "ID,Type,Group,DKPItemID,IsAutoStoreUI,BannerImg,ShopName\n"
        "E1,Holiday,5,pt,1,Banner_Holiday,Shop_E1\n"
        "E2,Holiday,5,pt,1,,Shop_E2\n"
        "E3,Holiday,6,cticket,1,,Shop_E3\n"
        "E4,Holiday,7,pt4,1,,Shop_E4\n"
        "K1,NetPVP,9,kp,,,Shop_K1\n",
        true));
    // The costs are listed by refreshes already used: 10 for the first, 20 for the second, 50 for
    // the third. With three used there is no entry left, which is the limit the refresh test
    // reaches.
    ASSERT_TRUE(ShopResetStaticData::InitStaticData("ShopType,ResetType,ResetInterval,ResetCostsString\n3,0,1,10-20-50\n",
                                                    true));
    ASSERT_TRUE(PublicVariableStaticData::InitStaticData("VARIABLE,VALUE,SValue\nCostGoldRewardDays,3,\n", true));
    // An empty list switches the features off; a test turns on just the ones it names, and a later
    // call replaces the earlier list.
    Switches({});
    engine::GameObject* barObject = Child(mainCanvas->gameObject(), "LobbyToolBar");
    bar = barObject->AddComponent<LobbyToolBar>();
    bar->BackButton = Child(barObject, "Back");
    bar->PanelTitle = Child(barObject, "Title")->AddComponent<engine::Text>();
    Frames(1);
  }
  // The tables are static and outlive the test object, so rows left here would be seen by whatever
  // test runs next. The base, set up first, is torn down last.
  void TearDown() override {
    PublicVariableStaticData::s_StaticDataMap.clear();
    ShopResetStaticData::ClearStaticData();
    ActivityStaticData::ResetForTests();
    StoreTest::TearDown();
  }

  StoreUIControl* Hub() {
    return CanvasControl::Instance()->gameObject()->GetComponentInChildren<StoreUIControl>(true);
  }
  // The hub as a fresh scene has it: shown for the first time, no opener.
  StoreUIControl* OpenFresh() {
    // Showing the panel directly passes by the openers, so the mode is left as it was: fixed on a
    // new hub, dynamic on one that an opener has already used.
    StoreUIControl::ShowPanel();
    EXPECT_TRUE(Until([] { return StoreUIControl::IsShow(); }));
    return Hub();
  }
  // The hub as the tool bar's shop button opens it.
  StoreUIControl* OpenShop() {
    bar->OnShop();
    EXPECT_TRUE(Until([] { return StoreUIControl::IsShow(); }));
    Frames(1);
    return Hub();
  }
  // Runs the loop until the condition holds. The limit makes a condition that never comes true
  // return false and fail its assertion instead of hanging the test.
  bool Until(const std::function<bool()>& inDone) { return rt().RunUntil(inDone, 120, lobby_testing::kFrame); }

  // The ids of the activity tabs, in order, and whether each is shown.
  static std::vector<std::string> Tabs(const StoreUIControl* inHub) {
    std::vector<std::string> out;
    for (const auto& tab : inHub->DynamicStoreButtons) {
      if (!tab) continue;
      const ActivityStaticData* row = tab->ActivityStaticData();
      // The mark reads the tab's own active flag, not its parents', so tabs can be listed while
      // the whole hub is hidden without turning up as "(hidden)".
      out.push_back((row ? row->ID : std::string("?")) + (tab->gameObject()->activeSelf() ? "" : "(hidden)"));
    }
    return out;
  }
  // An empty reference counts as not shown, so callers need no null check of their own. Being
  // under a hidden parent makes no difference.
  static bool Shown(const engine::GameObject* inObject) { return inObject && inObject->activeSelf(); }
  template <class T>
  static bool Shown(const engine::Ref<T>& inRef) {
    // A reference to a game object goes to the pointer overload above; a component is judged by
    // the object it sits on. The choice is made at compile time, so the branch that does not fit
    // the type is never instantiated.
    if constexpr (std::is_same_v<T, engine::GameObject>)
      return Shown(inRef.get());
    else
      return inRef && inRef->gameObject()->activeSelf();
  }

  // Replaces the whole list with one record for shop type 3, the type of the "Gold" row. The count
  // is the number of refreshes already used, so 2 makes the next one the third.
  void ResetRecord(int inCount) {
    NewStoreReset record;
    record.Type = 3;
    record.ResetCount = inCount;
    account().StoreProducts->ResetCount = {record};
  }

  // Owned by its scene object, not by the fixture; set anew in SetUp for each test.
  LobbyToolBar* bar = nullptr;
};

TEST_F(StoreHubTest, AFreshHubOpensTheSummonPageAndTheShopButtonTheTabsAndTheShopPage) {
  StoreUIControl* hub = OpenFresh();
  ASSERT_NE(hub, nullptr);
  EXPECT_FALSE(hub->IsDynamicStore);
  EXPECT_EQ(hub->NowStoreType, StoreType::BuyBox);
  EXPECT_TRUE(Shown(hub->BuyBox));
  EXPECT_FALSE(Shown(hub->ShopPanel));
  ASSERT_EQ(hub->StoreButtons.size(), 2u) << "the summon and energy tabs, not the tab template";
  for (const auto& button : hub->StoreButtons) EXPECT_TRUE(Shown(button.get())) << button->name();
  EXPECT_THAT(Tabs(hub), ElementsAre("E1(hidden)")) << "fixed mode hides the activity tabs";
  EXPECT_FALSE(Shown(hub->UpArrow));
  EXPECT_FALSE(Shown(hub->DownArrow));

  // Hiding keeps the hub object with its tabs, so the second opening tests the change from fixed
  // to dynamic mode on a used hub rather than on a new one.
  hub->gameObject()->SetActive(false);
  Frames(1);
  hub = OpenShop();
  EXPECT_TRUE(hub->IsDynamicStore);
  EXPECT_EQ(hub->NowStoreType, StoreType::ShopPanel);
  EXPECT_TRUE(Shown(hub->ShopPanel));
  EXPECT_FALSE(Shown(hub->BuyBox));
  EXPECT_TRUE(Shown(hub->OnSelect)) << "the shop tab is lit";
  for (const auto& button : hub->StoreButtons) EXPECT_FALSE(Shown(button.get())) << button->name();
  EXPECT_THAT(Tabs(hub), ElementsAre("E1"));
  EXPECT_EQ(hub->ShopPanel->ItemList.size(), 1u) << "the diamond shop's one row";
  ASSERT_FALSE(bar->HistoryPanels.empty());
  EXPECT_EQ(bar->HistoryPanels.back().get(), hub->gameObject());
  const auto title = std::find_if(bar->PanelTitleMap.begin(), bar->PanelTitleMap.end(),
                                  [hub](const auto& entry) { return entry.first.get() == hub->gameObject(); });
  ASSERT_NE(title, bar->PanelTitleMap.end());
  EXPECT_EQ(title->second, "UI_Store_Shop_Title");
  // The hub has been shown twice by now, and an opener repeats the showing steps after setting the
  // mode, so a title that was added rather than replaced would be counted more than once here.
  EXPECT_EQ(std::count_if(bar->PanelTitleMap.begin(), bar->PanelTitleMap.end(),
                          [hub](const auto& entry) { return entry.first.get() == hub->gameObject(); }),
            1)
      << "each showing replaces the hub's title";
}

TEST_F(StoreHubTest, TabsAreOnePerCurrencyAndOnlyForShopsWithSomethingToShow) {
  StoreUIControl* hub = OpenShop();
  EXPECT_THAT(Tabs(hub), ElementsAre("E1"))
      << "E2 shares E1's currency; E3's ticket is not held; E4's shop has only server-picked rows";

  // One held ticket is what lets E3's shop have a tab; the record below does the same for E4, by
  // giving "Rolled" an item to show.
  Hold("c1", "cticket", 1);
  NewStoreProduct picked;
  picked.StoreID = "Rolled";
  picked.ItemID = "ore";
  account().StoreProducts->Products.push_back(picked);
  hub->ProcessActivityButton();
  EXPECT_THAT(Tabs(hub), ElementsAre("E1", "E3", "E4")) << "a later call only adds";
  hub->ProcessActivityButton();
  EXPECT_EQ(Tabs(hub).size(), 3u) << "no tab twice";
  const auto* e3 = hub->DynamicStoreButtons[1].get();
  EXPECT_EQ(e3->NameText->text, "Shop_E3");
  // A new tab sits beside the hidden template, under the same parent, so it takes its place in the
  // tab bar.
  EXPECT_EQ(e3->transform()->parent(), hub->DefaultItemPrefab->transform()->parent());
}

TEST_F(StoreHubTest, AChoiceTicketTabGoesWithItsLastTicketAndTheHubFallsBackToTheShopPage) {
  Hold("c1", "cticket", 1);
  StoreUIControl* hub = OpenShop();
  ASSERT_THAT(Tabs(hub), ElementsAre("E1", "E3"));
  engine::GameObject* e3 = hub->DynamicStoreButtons[1]->gameObject();
  // Pressed through the tab's own button, so the listener put on it when the tab was created is
  // covered as well as the page it opens.
  e3->GetComponent<engine::Button>()->onClick.Invoke(e3);
  EXPECT_EQ(hub->NowStoreType, StoreType::ActivityStore);
  EXPECT_EQ(hub->GuildStorePanel->ActivityID, "E3");
  EXPECT_TRUE(Shown(hub->GuildStorePanel));
  EXPECT_FALSE(Shown(hub->ShopPanel));

  hub->gameObject()->SetActive(false);
  Frames(1);
  hub = OpenShop();
  EXPECT_EQ(hub->NowStoreType, StoreType::ShopPanel) << "the tool bar's shop button opens the shop page";

  // Reopened by a mode window, the hub shows the page it showed last.
  hub->OnActivityStore(ActivityStaticData::GetStaticData("E3"));
  hub->gameObject()->SetActive(false);
  Frames(1);
  // No opener runs here, so the hub falls back on the remembered page. The shop button used above
  // had replaced that memory, which is why E3 is opened again first.
  StoreUIControl::ShowPanel();
  ASSERT_TRUE(Until([] { return StoreUIControl::IsShow(); }));
  EXPECT_EQ(hub->NowStoreType, StoreType::ActivityStore);

  // Spends the last ticket. The tabs are then rebuilt while the hub is hidden, so the next showing
  // finds both the tab and the remembered page gone and takes dynamic mode's default, the shop
  // page.
  items().CostItem("c1", 1);
  hub->gameObject()->SetActive(false);
  Frames(1);
  hub->ProcessActivityButton();
  Frames(1);
  EXPECT_THAT(Tabs(hub), ElementsAre("E1"));
  StoreUIControl::ShowPanel();
  ASSERT_TRUE(Until([] { return StoreUIControl::IsShow(); }));
  EXPECT_EQ(hub->NowStoreType, StoreType::ShopPanel) << "the removed tab took the remembered page with it";

  // E3's row is still in the table; it is the missing ticket that stops the opener, before it
  // changes the page.
  hub->OnActivityStore(ActivityStaticData::GetStaticData("E3"));
  EXPECT_EQ(hub->NowStoreType, StoreType::ShopPanel) << "no ticket: the page stays";
}

TEST_F(StoreHubTest, TheActivityPageLoadsItsBannerOnceTheHubIsShown) {
  StoreUIControl* hub = OpenShop();
  // The hub is hidden before the activity page is opened, which separates the two halves of the
  // work: the page and background switch at once, the banner load waits for the hub to be visible.
  hub->gameObject()->SetActive(false);
  hub->OnActivityStore(ActivityStaticData::GetStaticData("E1"));
  Frames(3);
  EXPECT_EQ(hub->DynamicBannerRawImage->texture, nullptr) << "the banner waits for the hub";
  EXPECT_TRUE(Shown(hub->DynamicBgBackground));

  hub->gameObject()->SetActive(true);
  ASSERT_TRUE(Until([hub] { return hub->DynamicBannerRawImage->texture != nullptr; }));
  // The texture is set before the banner task has finished, so one more frame is run before
  // looking at what it shows and hides at its end.
  Frames(1);
  EXPECT_TRUE(Shown(hub->DynamicBanner));
  EXPECT_FALSE(Shown(hub->Banner));
  EXPECT_TRUE(Shown(hub->Background)) << "the banner task ends showing the default background";
  EXPECT_FALSE(Shown(hub->DynamicBgBackground));

  // E2 has no banner: the default one shows.
  hub->OnActivityStore(ActivityStaticData::GetStaticData("E2"));
  Frames(2);
  EXPECT_EQ(hub->GuildStorePanel->ActivityID, "E2");
  EXPECT_FALSE(Shown(hub->DynamicBanner));
  EXPECT_TRUE(Shown(hub->Banner));
}

TEST_F(StoreHubTest, HighlightsFollowTheGroupAndOutsideSelectionNeedsAMatchingTab) {
  Hold("c1", "cticket", 1);
  StoreUIControl* hub = OpenShop();
  ASSERT_THAT(Tabs(hub), ElementsAre("E1", "E3"));
  // Writes the highlights as one string: "shop" or "-" for the shop tab, then "+" or "." per
  // activity tab in order. "-+." means shop off, E1 lit, E3 dark.
  const auto lit = [hub] {
    std::string out = Shown(hub->OnSelect) ? "shop" : "-";
    for (const auto& tab : hub->DynamicStoreButtons) out += Shown(tab->OnSelect) ? "+" : ".";
    return out;
  };
  EXPECT_EQ(lit(), "shop..");
  hub->ResetToggle(ActivityStaticData::GetStaticData("E2"), true);
  EXPECT_EQ(lit(), "-+.") << "E2 shares E1's group";

  // Puts the highlight back on the shop, so the failed selection of K1 can be seen to leave both
  // page and highlights untouched.
  hub->OnShop();
  hub->SetActivityStoreSelect(ActivityStaticData::GetStaticData("K1"));
  Frames(2);
  EXPECT_EQ(hub->NowStoreType, StoreType::ShopPanel) << "no tab of K1's type and group";
  EXPECT_EQ(lit(), "shop..");

  hub->SetActivityStoreSelect(ActivityStaticData::GetStaticData("E3"));
  Frames(2);
  EXPECT_EQ(hub->NowStoreType, StoreType::ActivityStore);
  EXPECT_EQ(hub->GuildStorePanel->ActivityID, "E3");
  EXPECT_EQ(lit(), "-.+");
}

TEST_F(StoreHubTest, AToggleTabActsWhenSwitchedOnAndOff) {
  // A tab built by hand without a hub, carrying a toggle where the hub's own tabs are pressed
  // through a button.
  engine::GameObject* object = Child(mainCanvas->gameObject(), "Tab");
  auto* toggle = object->AddComponent<engine::Toggle>();
  auto* tab = object->AddComponent<StoreActivityButtonUI>();
  tab->SetActivityStaticData(ActivityStaticData::GetStaticData("E1"));
  std::vector<std::string> clicked;
  tab->SetOnClick([&](const ActivityStaticData* inRow) { clicked.push_back(inRow ? inRow->ID : "none"); });
  toggle->onValueChanged.Invoke(object, true);
  // Switching off counts as a click too, hence E1 twice in the list; a handler must expect both
  // calls.
  toggle->onValueChanged.Invoke(object, false);
  EXPECT_THAT(clicked, ElementsAre("E1", "E1"));
  tab->SetOnClick([&](const ActivityStaticData*) { clicked.push_back("again"); });
  toggle->onValueChanged.Invoke(object, true);
  EXPECT_THAT(clicked, ElementsAre("E1", "E1", "again")) << "the earlier listener went";
}

// The steps share one counter, so each expected count includes the earlier ones: 1 after the
// unknown row, still 1 after the refused condition, 2 after the shortage, 3 after the purchase.
TEST_F(StoreHubTest, TheBuyEntryChecksWhatItMustAndRunsTheCallerAsSpecified) {
  StoreUIControl* hub = OpenShop();
  int called = 0;
  const auto callback = [&called] { ++called; };

  hub->OnBuyBoxItem("nothing", false, callback);
  EXPECT_EQ(called, 1) << "an unknown row closes the caller's window";

  FreeRecord("FreeSkin");
  hub->OnBuyBoxItem("FreeSkin", false, callback);
  EXPECT_THAT(Boxes(), ElementsAre(Box{"UI_MsgBox_Msg", "UI_Store_BuyConditionNoRole"}))
      << "a free use skips the cost check, never the condition";
  EXPECT_EQ(called, 1) << "a refused condition leaves the caller's window open";
  CloseBoxes();

  // The stack exists but is empty, so the price falls back to diamonds, which the account lacks.
  // The callback still runs in this case, unlike after a refused condition.
  Hold("t0", "ticket", 0);
  hub->OnBuyBoxItem("Sum", false, callback);
  EXPECT_THAT(Boxes(), ElementsAre(Box{"UI_MsgBox_Confirm", "UI_MsgBox_GoldNotEnoughConfirmBuy"}))
      << "a ticket stack at 0 pays nothing";
  EXPECT_EQ(called, 2);
  CloseBoxes();
  // None of the three attempts so far may have reached the server; the count of 1 further down
  // relies on this.
  EXPECT_EQ(Sent("NewStoreHandler.BuyItem"), 0u);

  FreeRecord("Free");
  Answer("NewStoreHandler.BuyItem",
         R"({"NowGold":0,"NowMoney":0,"Items":[{"_id":"c1","_StaticID":"hero7","Count":1}]})");
  hub->OnBuyBoxItem("Free", true, callback);
  // The reveal opens at the end of a frame and not inside the call, so the checks have to wait for
  // it.
  ASSERT_TRUE(Until([] { return Reveal() != nullptr; }));
  EXPECT_EQ(Sent("NewStoreHandler.BuyItem"), 1u);
  EXPECT_EQ(called, 3) << "after the reveal opened";
  EXPECT_FALSE(ConnectionUI::IsShow());
  EXPECT_EQ(Reveal()->Title, "UI_BuyItemResult");
  EXPECT_TRUE(Reveal()->IsFree);
  // The use came from the free record and not from a ticket; the two are reported separately to
  // the reveal.
  EXPECT_FALSE(Reveal()->IsFreeExchange);
  EXPECT_TRUE(Reveal()->IsCallByStoreUI);
  EXPECT_EQ(Reveal()->RoleItems.size(), 1u) << "hero 7 is owned";
}

TEST_F(StoreHubTest, AFailedPurchaseLeavesTheCallerAlone) {
  StoreUIControl* hub = OpenShop();
  // A free use gets the purchase past the cost check, so that the request is sent and the failure
  // comes from the server.
  FreeRecord("Free");
  http->errors["NewStoreHandler.BuyItem"] = "ErrorNoFree";
  int called = 0;
  hub->OnBuyBoxItem("Free", false, [&called] { ++called; });
  Frames(3);
  EXPECT_EQ(Sent("NewStoreHandler.BuyItem"), 1u);
  EXPECT_EQ(called, 0);
  EXPECT_EQ(Reveal(), nullptr);
  EXPECT_FALSE(ConnectionUI::IsShow());
}

TEST_F(StoreHubTest, TheDiamondShopRefreshShowsItsNextCostAndStopsAtItsLimit) {
  StoreUIControl* hub = OpenShop();
  EXPECT_FALSE(Shown(hub->ResetMoneyShopButton)) << "no refresh record";

  ResetRecord(2);
  // The button and its cost are worked out when the shop page opens, so the page is opened again
  // after the record changes. Two refreshes used picks the third cost, 50.
  hub->OnShop();
  EXPECT_TRUE(Shown(hub->ResetMoneyShopButton));
  EXPECT_EQ(hub->ResetMoneyShopCostText->text, "50");

  // One diamond short of the cost of 50; the later step with exactly 50 shows that the limit
  // itself is enough.
  info().SetGold(49);
  hub->OnResetMoneyShop();
  EXPECT_THAT(Boxes(), ElementsAre(Box{"UI_MsgBox_Confirm", "UI_MsgBox_GoldNotEnoughConfirmBuy"}));
  OpenBoxes().back()->OnOKButtonClick();
  Frames(1);
  EXPECT_EQ(Sent("NewStoreHandler.ResetDropByType"), 0u) << "the shortage's Yes does nothing";
  CloseBoxes();

  info().SetGold(50);
  hub->OnResetMoneyShop();
  ASSERT_THAT(Boxes(), ElementsAre(Box{"UI_MsgBox_Confirm", "UI_Store_ShopResetConfrim"}));
  // The reply raises the used count from 2 to 3. The costs have entries 0 to 2, so there is no
  // next cost: the button hides and a further press asks nothing.
  Answer("NewStoreHandler.ResetDropByType", R"({"Gold":0,"Products":[],"ResetCount":[{"Type":3,"ResetCount":3}]})");
  OpenBoxes().back()->OnOKButtonClick();
  Frames(2);
  ASSERT_EQ(Sent("NewStoreHandler.ResetDropByType"), 1u);
  EXPECT_FALSE(ConnectionUI::IsShow());
  EXPECT_EQ(hub->NowStoreType, StoreType::ShopPanel);
  EXPECT_FALSE(Shown(hub->ResetMoneyShopButton)) << "a fourth refresh costs nothing listed: hidden";
  CloseBoxes();

  hub->OnResetMoneyShop();
  EXPECT_THAT(Boxes(), IsEmpty()) << "the third refresh was the last";
}

TEST_F(StoreHubTest, AnAccountExactlyAsOldAsTheNewAccountPeriodAsksTheNewAccountRecord) {
  StoreUIControl* hub = OpenShop();
  // Both spend events have to be on for this part; the end of the test switches them off and
  // expects no query at all.
  Switches({133, 138});
  const struct {
    int hours;
    // The period is 3 days, set by CostGoldRewardDays. 72 hours is exactly that and still asks the
    // new-account record; 97 hours is past it and asks the ordinary one. The unforced query
    // follows in both cases.
    std::vector<std::string> queries;
  } cases[] = {
      {3 * 24, {"[NewAccountCostGoldRewardManager] QueryRecord force=true", "[CostGoldRewardManager] QueryRecord force=false"}},
      {4 * 24 + 1, {"[CostGoldRewardManager] QueryRecord force=true", "[CostGoldRewardManager] QueryRecord force=false"}},
  };
  for (const auto& c : cases) {
    info().CreateTime = TimeHelper::NowTime() - std::chrono::hours(c.hours);
    // Drops the lines of the case before, which would otherwise be counted again.
    log->Clear();
    hub->OnCostGoldReward();
    std::vector<std::string> seen;
    // Keeps just the query lines and cuts whatever the log puts before the first bracket, so that
    // manager, order and force flag are compared.
    for (const auto& line : log->Lines())
      if (line.text.find("] QueryRecord force=") != std::string::npos) seen.push_back(line.text.substr(line.text.find('[')));
    EXPECT_EQ(seen, c.queries) << c.hours << " hours old";
  }
  Switches({});
  log->Clear();
  hub->OnCostGoldReward();
  EXPECT_FALSE(log->Contains("QueryRecord")) << "both spend events switched off";
}

TEST_F(StoreHubTest, TheRewardButtonsFollowTheLobbyOnlyInFixedModeAndTheCardButtonInBothWhileTheLobbyExists) {
  StoreUIControl* hub = OpenFresh();
  Frames(1);
  EXPECT_TRUE(Shown(hub->GrowthPlan)) << "no lobby main screen: the template's states stay";
  EXPECT_FALSE(Shown(hub->ExchangeCardObject));

  // From here on a lobby main screen exists, and the hub copies its button flags on the next
  // frame. The growth plan flag was not set, so that button hides.
  auto* home = Child(mainCanvas->gameObject(), "LobbyMainUIControl")->AddComponent<LobbyMainUIControl>();
  home->IsShowExchangeCard_Button = true;
  Frames(1);
  EXPECT_FALSE(Shown(hub->GrowthPlan));
  EXPECT_FALSE(Shown(hub->LittleMaryButton));
  EXPECT_TRUE(Shown(hub->ExchangeCardObject));
  EXPECT_FALSE(Shown(hub->Remind_ExchangeCard));

  hub->IsDynamicStore = true;
  // Switched on by hand against the lobby's flag: were the hub still following the lobby in
  // dynamic mode, the next frame would hide it.
  hub->GrowthPlan->SetActive(true);
  home->IsShowExchangeCard_Button = false;
  Frames(1);
  EXPECT_TRUE(Shown(hub->GrowthPlan)) << "dynamic mode leaves the reward buttons alone";
  EXPECT_FALSE(Shown(hub->ExchangeCardObject)) << "no card held: no way into the card window";
  home->IsShowExchangeCard_Button = true;
  home->IsShowExchangeCard_Remind = true;
  Frames(1);
  EXPECT_TRUE(Shown(hub->ExchangeCardObject)) << "a held card's window is reached from the dynamic hub too";
  EXPECT_TRUE(Shown(hub->Remind_ExchangeCard));
}

TEST_F(StoreHubTest, RewardButtonsAskTheirEventOnlyWhileItsSwitchIsOn) {
  StoreUIControl* hub = OpenShop();
  const struct {
    void (StoreUIControl::*press)();
    int versionID;
    // Counts when called, not when the table is built. Each case has a request name of its own, so
    // the total goes from 0 with the switch off to 1 with it on.
    std::function<int()> asked;
  } cases[] = {
      {&StoreUIControl::OnAccumulateAddGold_A, 130, [this] { return static_cast<int>(Sent("AddGoldReward_A_Handler.QueryTable")); }},
      {&StoreUIControl::OnAccumulateAddGold_B, 131, [this] { return static_cast<int>(Sent("AddGoldReward_B_Handler.QueryTable")); }},
      {&StoreUIControl::OnAccumulateAddGold_C, 132, [this] { return static_cast<int>(Sent("AddGoldReward_C_Handler.QueryTable")); }},
      {&StoreUIControl::OnAccumulateAddGold_Step, 175,
       [this] { return static_cast<int>(Sent("AddGoldReward_Step_Handler.QueryTable")); }},
      {&StoreUIControl::OnGrowthPlan, 121, [this] { return static_cast<int>(Sent("GrowthPlanHandler.QueryRecord")); }},
  };
  for (const auto& c : cases) {
    Switches({});
    (hub->*c.press)();
    EXPECT_EQ(c.asked(), 0) << c.versionID << " off";
    Switches({c.versionID});
    (hub->*c.press)();
    EXPECT_EQ(c.asked(), 1) << c.versionID << " on";
  }

  hub->OnExchangeCardButton();
  // Waits for the panel to exist and not for it to show, because with no card held it is hidden
  // again as soon as it is filled.
  ASSERT_TRUE(Until([] { return CanvasControl::Instance()->ContainPanel(FreeChooseCardUIControl::Name); }));
  EXPECT_FALSE(FreeChooseCardUIControl::IsShow()) << "filled at once: with no card held it hides itself";
}

}  // namespace
