/*
 * Tests the drop contents popup, the rate list, the treasure box with its store buttons and the
 * button that opens a box. The fixture fills small item, drop and store tables before each test,
 * and the expected counts and texts come from those rows. Panels arrive asynchronously, so the
 * tests step frames with Until before they look at one. Purchases are answered by a canned reply
 * and counted by route.
 */
#include "items/screens/drops/BoxUIControl.h"
#include "items/screens/drops/DropInfoControl.h"
#include "items/screens/drops/DropListPanel.h"
#include "items/screens/drops/TreasureBoxPanel.h"

#include "items/screens/inventory/ItemControl.h"
#include "items/testing/ItemScreensFixture.h"
#include "store/model/NewStoreStaticData.h"
#include "store/screens/NewStoreDropInfoUIControl.h"
#include "store/screens/StoreUIControl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using item_testing::Fill;
using Ids = std::vector<std::string>;

class DropPanelsTest : public item_testing::ItemScreensTest {
 protected:
  void SetUp() override {
    ItemScreensTest::SetUp();
    // The chest's Value, d3, is the id of its drop in the next table; the last test expects it
    // back in _DropID.
    Fill<ItemStaticData>(
        "ID,TYPE,NAME,Value,STACK_LIMIT\n"
        "1,0,Coins,,\n"
        "ore,16,Ore,,\n"
        "gem,16,Gem,,\n"
        "herb,16,Herb,,\n"
        "chest,9,Chest,d3,\n"
        "ticket,22,Ticket,,\n"
        "50,0,Diamonds,,\n");
    // Min equals Max in each row, so the amounts are fixed: d3 gives 100 of item 1, two ore and
    // one gem. The drop "empty" names ghost, an id the item table lacks, and so has nothing to
    // show.
    Fill<DropMainStaticData>(
        "ID,DropType,DropRefrence,Rate,Count,Min,Max\n"
        "d3,Item,1,1,,100,100\n"
        "d3,Item,ore,1,,2,2\n"
        "d3,Item,gem,1,,1,1\n"
        "d1,Item,herb,1,,1,1\n"
        "empty,Item,ghost,1,,1,1\n");
    // Row a groups two items at 25%, row b one item at 50%, so a list wrongly built from b would
    // differ in both rate and item count.
    Fill<DropManagerStaticData>("ID,DescKey\na,[25%ore-gem]\nb,[50%herb]\n");
    // Cleared before and after each test, so that store rows filled by one test do not reach the
    // next.
    NewStoreStaticData::ClearStaticData();
  }
  void TearDown() override {
    NewStoreStaticData::ClearStaticData();
    ItemScreensTest::TearDown();
  }

  // Asks for the panel and steps frames until the callback has stored it. The wait uses EXPECT
  // because ASSERT cannot be used in a function that returns a value; a timeout records a failure
  // and returns null.
  template <class Panel>
  Panel* Get() {
    Panel* panel = nullptr;
    CanvasControl* canvas = Panel::Canvas();
    canvas->GetPanelAsync<Panel>(std::string(Panel::Name), [&](Panel* p) { panel = p; });
    EXPECT_TRUE(Until([&] { return panel != nullptr; }, 2)) << Panel::Name;
    return panel;
  }
  // The false argument leaves hidden icons out, so icons that wait for reuse are not counted.
  static std::vector<ItemIconControl*> ShownIcons(const DropInfoControl* panel) {
    return panel->ItemParent->gameObject()->GetComponentsInChildren<ItemIconControl>(false);
  }
  // Built on the first call and registered with the canvas under its panel name; later calls
  // return the same one.
  StoreUIControl* Store() {
    if (!store) {
      engine::GameObject* go = engine::GameObject::Create("Store");
      go->transform()->SetParent(CanvasControl::Instance()->transform(), false);
      store = go->AddComponent<StoreUIControl>();
      CanvasControl::Instance()->AddPanel(std::string(StoreUIControl::Name), store);
    }
    return store;
  }
  TreasureBoxPanel* Box() { return Get<TreasureBoxPanel>(); }

  StoreUIControl* store = nullptr;
};

TEST_F(DropPanelsTest, AnEmptyDropShowsNoIconAndASmallerOneHidesTheLeftovers) {
  DropInfoControl::ShowPanel("Drops", "empty");
  ASSERT_TRUE(Until([] { return DropInfoControl::IsShow(); }, 2));
  DropInfoControl* panel = Get<DropInfoControl>();
  EXPECT_EQ(panel->Title->text, "Drops");
  EXPECT_TRUE(ShownIcons(panel).empty());
  panel->Show("Drops", "d3");
  ASSERT_EQ(ShownIcons(panel).size(), 3u);
  // Icon 1 is the ore, whose row gives exactly 2.
  EXPECT_EQ(ShownIcons(panel)[1]->ItemData()->Count, 2);
  panel->Show("Less", "d1");
  const std::vector<ItemIconControl*> icons = ShownIcons(panel);
  ASSERT_EQ(icons.size(), 1u);
  EXPECT_EQ(icons[0]->gameObject()->name(), "herb");
  // Three icons were made for d3 and d1 uses one, so 3 - 1 = 2 are left in the cache.
  EXPECT_EQ(panel->CacheList.size(), 2u) << "the icons left over wait for reuse";
}

TEST_F(DropPanelsTest, TheRateListUsesOnlyTheFirstDropAndAnUnknownOneChangesNothing) {
  DropListPanel* panel = nullptr;
  DropListPanel::ShowPanel([&](DropListPanel* p) { panel = p; });
  ASSERT_TRUE(Until([&] { return panel != nullptr; }, 2));
  panel->SetData("a-b");
  ASSERT_EQ(panel->DropInfoList.size(), 1u);
  // The text "[25%ore-gem]" of row a is read as one group with rate 25 and two items.
  EXPECT_FLOAT_EQ(panel->DropInfoList[0].Rate, 25.0f);
  const std::vector<engine::Transform*> cells = panel->DropListScroll->ShownCells();
  ASSERT_EQ(cells.size(), 1u);
  EXPECT_EQ(cells[0]->gameObject()->GetComponent<NewStoreDropInfoUIControl>()->ShownItems.size(), 2u);
  // SetData returns before it touches DropInfoList when the id has no row, so the group of "a"
  // stays.
  panel->SetData("nothing");
  EXPECT_EQ(panel->DropInfoList.size(), 1u);
  int disabled = 0;
  panel->onDisable = [&] { ++disabled; };
  // Closing disables the panel, and OnDisable runs the opener's callback.
  panel->OnClose();
  EXPECT_EQ(disabled, 1);
}

TEST_F(DropPanelsTest, ABoxWithMoneyAndTwoItemsShowsOneCurrencyLineAndTwoIcons) {
  ItemControl::ShowItemInfo(ItemData(ItemStaticData::GetStaticData("chest")));
  ASSERT_TRUE(Until([] { return TreasureBoxPanel::IsShow(); }, 2));
  TreasureBoxPanel* panel = Box();
  EXPECT_EQ(panel->TreasureBoxName->text, "Chest");
  const std::vector<DropDKPItem*> lines = panel->DKPItemAnchor->gameObject()->GetComponentsInChildren<DropDKPItem>(false);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]->DKPName->text, "Coins");
  EXPECT_EQ(lines[0]->DKPCount->text, "100");
  // The money of d3 went to the currency line, which leaves ore and gem for the icon list. The box
  // was opened for an item and not for a store row, so neither button shows.
  EXPECT_EQ(panel->ItemListUIControl->Items().size(), 2u);
  EXPECT_FALSE(Shown(panel->GetButton));
  EXPECT_FALSE(Shown(panel->FreeButton));
  // Showing again rebuilds the lines.
  panel->SetData("d3", "Chest");
  Frames(1);
  EXPECT_EQ(panel->DKPItemAnchor->gameObject()->GetComponentsInChildren<DropDKPItem>(false).size(), 1u);
}

TEST_F(DropPanelsTest, TheStoreButtonsFollowTheFreeIntervalTheTicketAndThePrice) {
  // The rows sell the same chest for 30 of item 50 and differ only in what can make it free: an
  // interval, a ticket item or nothing.
  Fill<NewStoreStaticData>(
      "ID,Type,ItemIDs,FreeInterval,FreeExchangeItemID,PriceItemID,Price\n"
      "free,4,chest,10,,50,30\n"
      "ticketed,4,chest,,ticket,50,30\n"
      "paid,4,chest,,,50,30\n");
  TreasureBoxPanel::ShowPanel(nullptr);
  TreasureBoxPanel* panel = Box();
  // Puts both buttons into one text, so that each check covers the two together: "get/-" means
  // only the buy button is visible.
  const auto buttons = [&] {
    return std::string(Shown(panel->GetButton) ? "get" : "-") + "/" + (Shown(panel->FreeButton) ? "free" : "-");
  };
  panel->SetData(NewStoreStaticData::GetStaticData("free"), true, true);
  EXPECT_EQ(buttons(), "-/free");
  EXPECT_EQ(panel->TreasureBoxName->text, "Chest");
  // With the first flag false the row with an interval offers neither button, not even the priced
  // one.
  panel->SetData(NewStoreStaticData::GetStaticData("free"), false, true);
  EXPECT_EQ(buttons(), "-/-");
  panel->SetData(NewStoreStaticData::GetStaticData("ticketed"), true, true);
  EXPECT_EQ(buttons(), "get/-") << "no ticket owned: the price";
  EXPECT_EQ(panel->Cost->text, "30");
  // One owned ticket turns the same row from priced to free, even with both flags false.
  Own("t1", "ticket");
  panel->SetData(NewStoreStaticData::GetStaticData("ticketed"), false, false);
  EXPECT_EQ(buttons(), "-/free");

  // The hub's free-summon dot tells whether the box asked it to refresh.
  Store();
  engine::GameObject* dot = engine::GameObject::Create("Remind_Box");
  dot->transform()->SetParent(store->transform(), false);
  store->Remind_Box = dot;
  Reply("NewStoreHandler.BuyItem", R"({"NowGold":0,"NowMoney":0,"Items":[{"_id":"o9","_StaticID":"ore","Count":2}]})");
  // The panel still keeps the "ticketed" row from the last SetData, and that is the StoreID the
  // request must carry.
  panel->OnFreeClick();
  ASSERT_TRUE(Until([] { return !TreasureBoxPanel::IsShow(); }, 4)) << "the purchase done, the panel closes";
  ASSERT_EQ(http->Routes("NewStoreHandler.BuyItem").size(), 1u);
  EXPECT_EQ(http->Last("NewStoreHandler.BuyItem")->at("StoreID").as_string(), "ticketed");
  // The dot was active before the click, so finding it active means that no refresh hid it.
  EXPECT_TRUE(dot->activeSelf()) << "a ticket purchase is the buy button's";

  // Closing only hid the panel, so the same object can be brought back for the next case.
  panel->gameObject()->SetActive(true);
  panel->SetData(NewStoreStaticData::GetStaticData("free"), true, true);
  panel->OnFreeClick();
  ASSERT_TRUE(Until([] { return !TreasureBoxPanel::IsShow(); }, 4)) << "no diamonds: the box closes at once";
  // Still the single request of the ticket purchase: this click sent none.
  EXPECT_EQ(http->Routes("NewStoreHandler.BuyItem").size(), 1u);
  EXPECT_FALSE(dot->activeSelf()) << "the free button refreshes the hub's dots";

  // Opened for an item, the buttons do nothing... until a store row is kept.
  panel->gameObject()->SetActive(true);
  // Without a kept store row a click must neither send a request nor close the box; the two frames
  // give a wrong request time to show up.
  panel->NowStoreData = nullptr;
  panel->OnButtonClick();
  Frames(2);
  EXPECT_EQ(http->Routes("NewStoreHandler.BuyItem").size(), 1u);
  EXPECT_TRUE(TreasureBoxPanel::IsShow());
}

TEST_F(DropPanelsTest, ABoxButtonOpensItsContents) {
  engine::GameObject* go = engine::GameObject::Create("BoxButton");
  go->transform()->SetParent(CanvasControl::Instance()->transform(), false);
  BoxUIControl* button = go->AddComponent<BoxUIControl>();
  // The first click comes before SetBoxItem and covers the button without an item. Panels open
  // asynchronously, so two frames pass before the check that none is up.
  button->OnClickBox();
  Frames(2);
  EXPECT_FALSE(TreasureBoxPanel::IsShow()) << "no box yet";
  button->SetBoxItem(ItemStaticData::GetStaticData("chest"));
  button->OnClickBox();
  ASSERT_TRUE(Until([] { return TreasureBoxPanel::IsShow(); }, 2));
  EXPECT_EQ(Box()->_DropID, "d3");
}

}  // namespace
