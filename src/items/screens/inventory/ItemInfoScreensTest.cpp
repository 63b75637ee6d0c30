/*
 * Shows items through the static entry points of the full-screen host and checks which view
 * appears, what it offers and what happens when it closes. The host is a single object kept in a
 * static pointer, so successive shows within a test act on the same host and its views. Sales run
 * through the whole path: the confirm box, a prepared server reply, the message and the rebuilt
 * equipment screen.
 */
#include "items/screens/inventory/ItemInfo_FullScreen.h"

#include "hero/model/RoleData.h"
#include "items/model/EquipData.h"
#include "items/model/RuneData.h"
#include "items/screens/equipment/EquipmentPanel.h"
#include "items/screens/inventory/ItemControl.h"
#include "items/testing/ItemScreensFixture.h"
#include "store/screens/OpenBoxUIControl.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using item_testing::Fill;

class ItemInfoScreensTest : public item_testing::ItemScreensTest {
 protected:
  void SetUp() override {
    ItemScreensTest::SetUp();
    // The static pointer outlives a test, so it is cleared both here and in TearDown; otherwise a
    // test could pick up the host of the one before.
    ItemInfo_FullScreen::s_ItemInfo_FullScreen = nullptr;
    // An empty STACK_LIMIT is used for kinds held as one stack, such as potion, and 1 for kinds
    // held as separate entries, such as shard. The skin's Value S9 leads to hero 7 through the
    // fashion table. The potion is the row with a shop link, and its price of 5 appears in the
    // sale tests.
    Fill<ItemStaticData>(
        "ID,TYPE,NAME,EQUIP_PART,STACK_LIMIT,Value,IsLink,SOLD_MONEY\n"
        "1,0,Coins,,,,,\n"
        "sword,2,Sword,6,1,,,30\n"
        "potion,16,Potion,,,,1,5\n"
        "shard,16,Shard,,1,,,\n"
        "rune,10,Rune,,1,,,\n"
        "box,9,Box,,,d1,,\n"
        "skin,13,Skin,,1,S9,,\n");
    Fill<FashionStaticData>("ID,Role\nS9,7\n");
    Texts({{"UI_Store_NotOwned", "not owned"},
              {"UI_Equip_SellCheckMsg", "sell {0} for {1}?"},
              {"UI_Equip_SellMsg", "sold {0} for {1}"},
              {"UI_MsgBox_Confirm", "Confirm"}});
  }
  void TearDown() override {
    ItemInfo_FullScreen::s_ItemInfo_FullScreen = nullptr;
    ItemScreensTest::TearDown();
  }

  static ItemInfo_FullScreen* Host() { return ItemInfo_FullScreen::s_ItemInfo_FullScreen.get(); }
  // Builds an item that is not in the account. Its UID gets the prefix x-, so it does not match
  // the UIDs that the tests pass to Own.
  static ItemData Item(const std::string& id, int count = 1) {
    ItemData item;
    item._id = "x-" + id;
    item._StaticID = id;
    item.Count = count;
    return item;
  }
  static ItemData Rune(const std::string& uid, int level) {
    ItemData item = Item("rune");
    item._id = uid;
    item.RuneData = std::make_shared<RuneData>();
    item.RuneData->Level = level;
    return item;
  }
  // The generic view's total after showing the item.
  std::string TotalOf(const ItemData& item) {
    ItemInfo_FullScreen::ShowItemInfo(&item, nullptr);
    ItemInfoProps* view = Host()->ItemInfoProps.get();
    if (!Shown(view->TotalCount)) return "(hidden)";
    return view->TotalCount->text;
  }
};

TEST_F(ItemInfoScreensTest, AnEquipmentItemThenAPotionSwapsTheViewsAndTheHostStaysOnTop) {
  ItemData& sword = Own("u1", "sword");
  sword.EquipData = std::make_shared<EquipData>();
  ItemControl::ShowItemInfo(sword);
  ASSERT_NE(Host(), nullptr);
  EXPECT_EQ(Host()->_Inited, ItemInfo_FullScreen::eInitUI::Equip);
  EXPECT_TRUE(Shown(Host()->EquipInfo));
  ASSERT_TRUE(Host()->EquipInfo->ShownItem());
  EXPECT_EQ(Host()->EquipInfo->ShownItem()->UID(), "u1");

  // A panel opened meanwhile on the same canvas.
  engine::GameObject* panel = engine::GameObject::Create("Other");
  // The new panel is added after the host and so lies above it. The next show must move the host
  // to the end of its siblings again, which the index comparison below checks.
  panel->transform()->SetParent(CanvasControl::TopCanva()->transform(), false);
  ItemControl::ShowItemInfo(Item("potion", 3));
  EXPECT_EQ(Host()->_Inited, ItemInfo_FullScreen::eInitUI::Item);
  EXPECT_FALSE(Shown(Host()->EquipInfo));
  EXPECT_TRUE(Shown(Host()->ItemInfoProps));
  EXPECT_TRUE(Shown(Host()));
  EXPECT_GT(Host()->transform()->GetSiblingIndex(), panel->transform()->GetSiblingIndex());
  EXPECT_EQ(Host()->ItemInfoProps->ItemNameText->text, "Potion");
  EXPECT_TRUE(Shown(Host()->ItemInfoProps->ShopButton)) << "the potion is sold in a shop";
  EXPECT_FALSE(Shown(Host()->ItemInfoProps->SellButton));
}

// Three conditions are turned on and off one at a time around the same sword: the switch, no hero
// wearing it, and the fourth argument, which says that the view was opened from the backpack.
TEST_F(ItemInfoScreensTest, FromTheBackpackAnUnfittedPieceWithABreakItemOffersBreakingWhileSwitchedOn) {
  ItemData& sword = Own("u1", "sword");
  sword.EquipData = std::make_shared<EquipData>();
  // The break item is written into the loaded table row, as the table text above has no column for
  // it.
  ItemStaticData::GetStaticData("sword")->BreakItem = "potion";
  const auto breakOffered = [&] {
    ItemInfo_FullScreen::ShowEquipInfo(&sword, nullptr, false, true, nullptr, nullptr);
    return Shown(Host()->EquipInfo->BreakButton);
  };
  EXPECT_FALSE(breakOffered()) << "breaking switched off";
  SetSwitches({1001});
  EXPECT_TRUE(breakOffered());
  sword.EquipRoleID = "7";
  EXPECT_FALSE(breakOffered()) << "fitted to a hero";
  sword.EquipRoleID.clear();
  ItemInfo_FullScreen::ShowEquipInfo(&sword, nullptr, false, false, nullptr, nullptr);
  EXPECT_FALSE(Shown(Host()->EquipInfo->BreakButton)) << "not from the backpack";
}

// Closing can start at the view or at the host, and each one then hides the other. Both orders are
// tried, and after each the callback count may rise by just one: to 1 in the first part and to 2
// in the second.
TEST_F(ItemInfoScreensTest, ClosingTheViewHidesTheHostAndRunsTheCallerOnceAndALaterShowReplacesIt) {
  int first = 0, second = 0;
  const ItemData potion = Item("potion");
  ItemInfo_FullScreen::ShowItemInfo(&potion, [&] { ++first; });
  // The second show comes while the first is still open, so it replaces the callback without
  // running the first one.
  ItemInfo_FullScreen::ShowItemInfo(&potion, [&] { ++second; });
  Host()->ItemInfoProps->OnClose();
  EXPECT_FALSE(Shown(Host()));
  Host()->onDisable();
  Frames(2);
  EXPECT_EQ(first, 0) << "replaced by the later show";
  EXPECT_EQ(second, 1);

  // Hiding the host with the view open closes the view the same once.
  ItemInfo_FullScreen::ShowItemInfo(&potion, [&] { ++second; });
  Host()->onDisable();
  Host()->ItemInfoProps->OnClose();
  EXPECT_EQ(second, 2);
}

TEST_F(ItemInfoScreensTest, ARuneIsComparedOnlyWithARuneOfAnotherLevel) {
  const ItemData shown = Rune("r1", 3);
  const ItemData same = Rune("r2", 3);
  const ItemData other = Rune("r3", 5);
  // Both runes have level 3, so no comparison is set up. The later call passes a rune of level 5
  // and true as the last argument, which brings the decompose button.
  ItemInfo_FullScreen::ShowRuneInfo(&shown, "2", nullptr, &same, false);
  RuneInfoUI* view = Host()->RuneInfoUI.get();
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(Shown(view));
  EXPECT_FALSE(view->CompareItem);
  EXPECT_FALSE(Shown(view->Button_Decompose));
  ItemInfo_FullScreen::ShowRuneInfo(&shown, "2", nullptr, &other, true);
  ASSERT_TRUE(view->CompareItem);
  EXPECT_EQ(view->CompareItem->UID(), "r3");
  EXPECT_EQ(view->_NowRoleGenre, "2");
  EXPECT_TRUE(Shown(view->Button_Decompose)) << "the backpack offers decomposing";
  EXPECT_FALSE(Shown(view->Button_Upgrade));
}

// The potion is one stack of 12, the shards are two entries and the rune has none. Box and coins
// give no total at all, even with 500 coins in the account, so hidden and "not owned" are
// different results.
TEST_F(ItemInfoScreensTest, TheOwnedTotalFollowsTheKind) {
  Own("p", "potion", 12);
  Own("s1", "shard");
  Own("s2", "shard");
  Own("c", "1", 500);
  EXPECT_EQ(TotalOf(Item("potion")), "12");
  EXPECT_EQ(TotalOf(Item("shard")), "2");
  EXPECT_EQ(TotalOf(Item("rune")), "not owned");
  EXPECT_EQ(TotalOf(Item("box")), "(hidden)");
  EXPECT_EQ(TotalOf(Item("1")), "(hidden)");
  // A skin counts once its hero has it; a hero not owned has none.
  EXPECT_EQ(TotalOf(Item("skin")), "not owned");
  // The skin is not added to the inventory. Its total becomes 1 once the set of skins on hero 7
  // contains S9.
  RoleData& hero = Account().RoleMap["7"];
  hero.StaticID = "7";
  hero.SkinIDs.insert("S9");
  EXPECT_EQ(TotalOf(Item("skin")), "1");
}

TEST_F(ItemInfoScreensTest, SellingFromTheViewSendsOneUnitAfterYesAndRefreshesTheEquipmentScreen) {
  ItemData& potion = Own("u7", "potion", 4);
  Account().Info->Money = 0;
  // The reply is prepared before the sale and names the UID u7 with one unit, which takes the
  // stack from 4 to 3.
  Reply("ItemHandler.SellItems", R"({"CostItemInfo": {"u7": 1}, "GetMoney": 5})");
  ItemInfo_FullScreen::ShowItemInfo(&potion, nullptr);
  ItemInfoProps* view = Host()->ItemInfoProps.get();
  view->OnSell();
  EXPECT_EQ(BoxText(), "Confirm|sell Potion for 5?");
  ASSERT_NE(Box(), nullptr);
  Box()->OnOKButtonClick();
  ASSERT_TRUE(http->Last("ItemHandler.SellItems"));
  // The request carries the UID and not the static ID, and one unit although the stack holds four.
  EXPECT_EQ(boost::json::serialize(*http->Last("ItemHandler.SellItems")), R"({"SellItemInfo":{"u7":1}})");
  EXPECT_TRUE(Until([] { return !Toasts().empty(); }, 2));
  EXPECT_EQ(Toasts(), std::vector<std::string>{"sold 1 for 5"});
  EXPECT_FALSE(Shown(view));
  EXPECT_TRUE(Until([] { return CanvasControl::Instance()->ContainPanel(EquipmentPanel::Name); }, 2));
  // The panel is asked for through the same call that the sale uses, so what is read is the grid
  // that the sale rebuilt.
  CanvasControl::Instance()->GetPanelAsync<EquipmentPanel>(std::string(EquipmentPanel::Name), [](EquipmentPanel* panel) {
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->_ShowItemList.size(), 1u) << "the grid was rebuilt from the inventory after the sale";
    EXPECT_EQ(panel->_ShowItemList[0].Count, 3);
  });
}

// The view closes in the callback that a successful sale runs. A refused sale must not reach it,
// so there is no sold message either.
TEST_F(ItemInfoScreensTest, AFailedSaleLeavesTheViewOpen) {
  ItemData& potion = Own("u7", "potion", 4);
  Refuse("ItemHandler.SellItems", "Error NoItem");
  ItemInfo_FullScreen::ShowItemInfo(&potion, nullptr);
  Host()->ItemInfoProps->OnSell();
  Box()->OnOKButtonClick();
  Frames(3);
  EXPECT_TRUE(Shown(Host()->ItemInfoProps));
  EXPECT_TRUE(Toasts().empty());
}

TEST_F(ItemInfoScreensTest, TheShopButtonClosesTheViewAndAnOpenRevealBeforeLeavingForTheShop) {
  engine::GameObject* go = engine::GameObject::Create("Reveal");
  go->transform()->SetParent(CanvasControl::Instance()->transform(), false);
  // The shop button looks for this component among the children of the canvas, so the object has
  // to be placed under it first.
  OpenBoxUIControl* reveal = go->AddComponent<OpenBoxUIControl>();
  int revealClosed = 0, closed = 0;
  reveal->CloseCallback = [&] { ++revealClosed; };
  const ItemData potion = Item("potion");
  ItemInfo_FullScreen::ShowItemInfo(&potion, [&] { ++closed; });
  Host()->ItemInfoProps->OnShopButton();
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(Shown(Host()));
  EXPECT_EQ(revealClosed, 1);
  EXPECT_FALSE(Shown(go));
  // The shop call reads ItemID after the view has closed, so closing must leave it in place.
  EXPECT_EQ(Host()->ItemInfoProps->ItemID, "potion");
}

// Asking for the skill view changes the recorded kind but does not hide the item view. A later
// show without an item returns before it touches either.
TEST_F(ItemInfoScreensTest, TheSkillViewLeavesTheShownViewAsItWas) {
  const ItemData potion = Item("potion");
  ItemInfo_FullScreen::ShowItemInfo(&potion, nullptr);
  ItemInfo_FullScreen::ShowSkillInfo(nullptr, nullptr);
  EXPECT_EQ(Host()->_Inited, ItemInfo_FullScreen::eInitUI::Skill);
  EXPECT_TRUE(Shown(Host()->ItemInfoProps));
  ItemInfo_FullScreen::ShowItemInfo(nullptr, nullptr);
  EXPECT_EQ(Host()->_Inited, ItemInfo_FullScreen::eInitUI::Skill) << "a missing item changes nothing";
}

}  // namespace
