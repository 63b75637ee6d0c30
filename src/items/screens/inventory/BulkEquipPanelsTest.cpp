/*
 * Drives the bulk sale and bulk break panels through the fixture's scripted server replies and
 * checks what they select, send and show. SetUp gives the account seven pieces that differ in
 * part, quality, break item, lock and wearer. A test then opens a panel with Open, ticks toggles
 * with On and compares UIDs in list order. Replies have to be scripted before OnSell or OnBreak
 * sends the request.
 */
#include "items/screens/inventory/BreakEquipUI.h"
#include "items/screens/inventory/SellEquipUI.h"

#include "items/model/EquipData.h"
#include "items/testing/ItemScreensFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using item_testing::Fill;
using Ids = std::vector<std::string>;

class BulkEquipPanelsTest : public item_testing::ItemScreensTest {
 protected:
  void SetUp() override {
    ItemScreensTest::SetUp();
    // Color runs from 0 for white to 4 for gold, matching the quality toggles. Each row sits on
    // its own side of a rule: the gold weapon passes both panels, the ring and the coat are white,
    // and the blue weapon "plain" can be sold but has no break item.
    Fill<ItemStaticData>(
        "ID,TYPE,EQUIP_PART,Color,STACK_LIMIT,SOLD_MONEY,BreakItem,BreakCount\n"
        "gweapon,2,6,4,1,40,ore,2\n"
        "wring,2,7,0,1,10,ore,1\n"
        "pshoes,2,5,3,1,30,ore,1\n"
        "wcoat,2,3,0,1,5,ore,1\n"
        "plain,2,6,2,1,20,,\n"
        "ore,16,,,,,,\n");
    Texts({{"UI_Equip_SellCount", "{0} pieces"},
           {"UI_Equip_SellMsg", "sold {0} for {1}"},
           {"UI_Equip_BreakMsg", "broke {0}"}});
    Piece("gw", "gweapon");
    Piece("wr", "wring");
    Piece("ps", "pshoes");
    Piece("wc", "wcoat");
    Piece("pl", "plain");
    // These two share the gold weapon's row, so if they appeared in a list it could only be
    // because the wearer or the lock was ignored.
    Piece("fit", "gweapon").EquipRoleID = "7";
    Piece("lock", "gweapon").IsLock = true;
  }

  ItemData& Piece(const std::string& uid, const std::string& id) {
    ItemData& item = Own(uid, id);
    // Without equipment data SourceItems would drop the piece before any toggle mattered.
    item.EquipData = std::make_shared<EquipData>();
    return item;
  }
  // Dereferences the lookup directly, so the uid must be one the account still holds.
  static ItemData& Find(const std::string& uid) { return *Items().GetItemByUID(uid); }
  template <class Panel>
  Panel* Open() {
    // The asynchronous lookup writes to this local by reference, so the wait below has to see the
    // panel before the function returns. A timeout fails the test but still returns null.
    Panel* panel = nullptr;
    Panel::ShowPanel([&] { ++afterwards; });
    EXPECT_TRUE(Until([&] { return CanvasControl::Instance()->IsPanelShow(Panel::Name); }, 2));
    CanvasControl::Instance()->GetPanelAsync<Panel>(std::string(Panel::Name), [&](Panel* p) { panel = p; });
    EXPECT_TRUE(Until([&] { return panel != nullptr; }, 2));
    return panel;
  }
  static void On(std::initializer_list<engine::Toggle*> toggles) {
    // SetIsOn notifies, unlike the panels' own reset, so the selection follows without the tests
    // calling RefreshUI.
    for (engine::Toggle* toggle : toggles) toggle->SetIsOn(true);
  }
  template <class List>
  static Ids UIDs(const List& items) {
    Ids ids;
    for (const ItemData& item : items) ids.push_back(item.UID());
    return ids;
  }

  // Counts runs of the callback given to ShowPanel, which should happen once after a success and
  // not at all after a failure.
  int afterwards = 0;
};

TEST_F(BulkEquipPanelsTest, TheSaleSelectsOnlyPiecesWhosePartAndQualityAreBothTicked) {
  SellEquipUI* panel = Open<SellEquipUI>();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(UIDs(panel->_SourceItemDatas), (Ids{"gw", "wr", "ps", "wc", "pl"})) << "no fitted or locked piece";
  On({panel->WeaponToggle.get()});
  EXPECT_TRUE(panel->_SellItemDatas.empty()) << "a part without a quality selects nothing";
  EXPECT_EQ(panel->TotalCountText->text, "0 pieces");
  // Now weapon and jewelry are crossed with gold and white. The gold weapon and the white ring
  // match on both sides; "pl" is a blue weapon and "wc" a white coat, so each matches on one side
  // and stays out.
  On({panel->JewelryToggle.get(), panel->GoldToggle.get(), panel->WhiteToggle.get()});
  EXPECT_EQ(UIDs(panel->_SellItemDatas), (Ids{"gw", "wr"}));
  EXPECT_EQ(panel->TotalCountText->text, "2 pieces");
  // 40 for the gold weapon plus 10 for the ring.
  EXPECT_EQ(panel->SellMoneyText->text, "50");
}

TEST_F(BulkEquipPanelsTest, ASaleSendsEveryPieceOnceAndStartsAgainWithNothingTicked) {
  Reply("ItemHandler.SellItems", R"({"CostItemInfo": {"gw": 1, "wr": 1}, "GetMoney": 50})");
  SellEquipUI* panel = Open<SellEquipUI>();
  On({panel->WeaponToggle.get(), panel->JewelryToggle.get(), panel->GoldToggle.get(), panel->WhiteToggle.get()});
  panel->OnSell();
  EXPECT_EQ(boost::json::serialize(*http->Last("ItemHandler.SellItems")), R"({"SellItemInfo":{"gw":1,"wr":1}})");
  EXPECT_TRUE(Until([] { return !Toasts().empty(); }, 2));
  EXPECT_EQ(Toasts(), Ids{"sold 2 for 50"});
  EXPECT_EQ(afterwards, 1);
  EXPECT_FALSE(panel->WeaponToggle->isOn());
  EXPECT_TRUE(panel->_SellItemDatas.empty());
  EXPECT_EQ(panel->TotalCountText->text, "0 pieces");
  // The source list was read again after the sale, so the two sold pieces are gone from it.
  EXPECT_EQ(UIDs(panel->_SourceItemDatas), (Ids{"ps", "wc", "pl"}));
}

TEST_F(BulkEquipPanelsTest, AnEmptySelectionStillSendsAndAFailureKeepsTheSelection) {
  Refuse("ItemHandler.SellItems", "Error NoItem");
  SellEquipUI* panel = Open<SellEquipUI>();
  // Nothing is ticked yet, and the request still goes out.
  panel->OnSell();
  EXPECT_EQ(http->Routes("ItemHandler.SellItems").size(), 1u);
  On({panel->WeaponToggle.get(), panel->GoldToggle.get()});
  panel->OnSell();
  // Lets a few frames pass so that the refusal is handled before the unchanged state is checked.
  Frames(3);
  EXPECT_EQ(UIDs(panel->_SellItemDatas), Ids{"gw"});
  EXPECT_TRUE(panel->WeaponToggle->isOn());
  EXPECT_EQ(afterwards, 0);
  EXPECT_TRUE(Toasts().empty());
}

TEST_F(BulkEquipPanelsTest, TheBreakNeverTakesWhiteJewelryOrASocketedPiece) {
  // One open hole and one filled: a single gem is enough to keep the shoes out.
  Find("ps").EquipData->GemItemIDList = {"", "gem"};
  BreakEquipUI* panel = Open<BreakEquipUI>();
  // The blue weapon and the purple shoes have both their toggles ticked here, so the missing break
  // item and the gem are what exclude them.
  On({panel->WeaponToggle.get(), panel->ClothesToggle.get(), panel->ShoesToggle.get(), panel->GoldToggle.get(),
      panel->PurpleToggle.get(), panel->BlueToggle.get(), panel->GreenToggle.get()});
  // The white coat, the ring, the piece without a break item and the
  // socketed shoes stay out.
  EXPECT_EQ(UIDs(panel->_BreakItemDatas), Ids{"gw"});
  Find("ps").EquipData->GemItemIDList = {"", ""};
  // Init switches all toggles off again, so the gold weapon does not come back into the selection
  // below.
  panel->Init();
  On({panel->ShoesToggle.get(), panel->PurpleToggle.get()});
  EXPECT_EQ(UIDs(panel->_BreakItemDatas), Ids{"ps"}) << "eligible once the gem is out";
}

TEST_F(BulkEquipPanelsTest, ABreakSendsThePiecesAndResetsAfterSuccess) {
  Reply(
      "ItemExchangeHandler.BreakItemList",
      R"({"CostItemInfo": {"gw": 1}, "CreateItemResult": {"Items": [{"_id": "o1", "_StaticID": "ore", "Count": 2}]}})");
  BreakEquipUI* panel = Open<BreakEquipUI>();
  On({panel->WeaponToggle.get(), panel->GoldToggle.get()});
  panel->OnBreak();
  EXPECT_EQ(boost::json::serialize(http->Last("ItemExchangeHandler.BreakItemList")->at("CostItemInfo")),
            R"({"gw":1})");
  // The break shows its message first and resets in the same callback, so once the message is
  // there the state below can be checked.
  EXPECT_TRUE(Until([] { return !Toasts().empty(); }, 2));
  EXPECT_EQ(Toasts(), Ids{"broke 1"});
  EXPECT_EQ(afterwards, 1);
  EXPECT_TRUE(panel->_BreakItemDatas.empty());
  EXPECT_FALSE(panel->GoldToggle->isOn());
  // The account has taken over the reply: the created stack is in and the broken weapon is out.
  EXPECT_EQ(Items().GetItemByID("ore")->Count, 2);
  EXPECT_EQ(Items().GetItemByUID("gw"), nullptr);
}

}  // namespace
