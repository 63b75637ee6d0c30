/*
 * Runs the bulk sale panel against a scripted server reply: what it offers, what the toggles
 * select, and what a sale or a refusal leaves behind. The fixture fills the tables and an account
 * whose runes differ in part, colour, level and state. Tests open the panel through its real
 * ShowPanel, tick toggles so that their events drive the panel, and read its lists, texts,
 * requests and toasts. The last test needs no panel and looks only at the shipped text files.
 */
#include "items/screens/runes/RuneSellPanel.h"

#include "engine/testing/ShippedContent.h"
#include "items/model/RuneBasicStaticData.h"
#include "items/model/RuneData.h"
#include "items/model/RuneLevelGroupStaticData.h"
#include "items/testing/ItemScreensFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using item_testing::Fill;
using Ids = std::vector<std::string>;

// Bag runes of every quality on parts 1 and 3, in an inventory order that is
// not the order of their UIDs, beside a worn, a locked and a bare rune and a
// stack of ore. The level group sells level 1 at 1.25, level 2 at 0.5 and
// level 3 at 0.333 of the table price.
class RuneSellPanelTest : public item_testing::ItemScreensTest {
 protected:
  // The tables come before the items, and the order of the Rune calls is the inventory order that
  // the tests expect to see again.
  void SetUp() override {
    ItemScreensTest::SetUp();
    Fill<ItemStaticData>(
        "ID,TYPE,EQUIP_PART,Color,SOLD_MONEY\n"
        "blue3,10,3,2,100\ngold1,10,1,4,101\nwhite3,10,3,0,100\nred3,10,3,5,100\nore,16,,,5\n");
    Fill<RuneBasicStaticData>("ID,LevelGroup\nR,G\n");
    Fill<RuneLevelGroupStaticData>("GroupID,Level,SellRate\nG,1,1.25\nG,2,0.5\nG,3,0.333\n");
    // Short texts with the same placeholders, so that counts and sums can be compared exactly.
    Texts({{"UI_Equip_SellCount", "{0} runes"}, {"UI_Rune_SellMsg", "sold {0} for {1}"}});
    Rune("zb", "blue3", 1);
    Rune("ab", "blue3", 1);
    Rune("worn", "blue3", 1).EquipRoleID = "7";
    Rune("lock", "blue3", 1).IsLock = true;
    // Same item as zb and ab but at level 3, so the sum depends on the level's rate.
    Rune("mb", "blue3", 3);
    Rune("red", "red3", 1);
    Rune("g", "gold1", 2);
    Rune("w", "white3", 1);
    // Has a rune's item row but no RuneData, which is enough to keep it out of the offer.
    Own("bare", "blue3");
    Own("ore", "ore", 9);
  }

  // Returns the account's own item, so a caller can still mark it worn or locked.
  static ItemData& Rune(const std::string& uid, const std::string& id, int level) {
    ItemData& item = Own(uid, id);
    item.RuneData = std::make_shared<RuneData>();
    item.RuneData->RuneID = "R";
    item.RuneData->Level = level;
    return item;
  }
  // Showing is asynchronous, so it waits until the panel is up and then asks the canvas for the
  // instance. A null callback leaves an earlier onSell in place.
  RuneSellPanel* Open(std::function<void()> callback) {
    RuneSellPanel::ShowPanel(std::move(callback));
    EXPECT_TRUE(Until([] { return RuneSellPanel::IsShow(); }, 2));
    RuneSellPanel* panel = nullptr;
    CanvasControl::Instance()->GetPanelAsync<RuneSellPanel>(std::string(RuneSellPanel::Name),
                                                            [&](RuneSellPanel* p) { panel = p; });
    EXPECT_TRUE(Until([&] { return panel != nullptr; }, 2));
    return panel;
  }
  // Ticks through the toggles' own change events, as a tap does.
  static void On(const std::vector<engine::Toggle*>& toggles) {
    // SetIsOn raises the change event, which leads to Refresh; the silent setter would leave the
    // selection as it was.
    for (engine::Toggle* toggle : toggles) toggle->SetIsOn(true);
  }
  static std::vector<engine::Toggle*> All(RuneSellPanel* p) {
    return {p->Part_1.get(), p->Part_2.get(), p->Part_3.get(), p->Part_4.get(), p->Part_5.get(), p->Part_6.get(),
            p->White.get(),  p->Green.get(),  p->Blue.get(),   p->Purple.get(), p->Gold.get()};
  }
  static bool AnyOn(RuneSellPanel* p) {
    for (engine::Toggle* toggle : All(p))
      if (toggle->isOn()) return true;
    return false;
  }
  static Ids UIDs(const std::vector<ItemData>& items) {
    Ids ids;
    for (const ItemData& item : items) ids.push_back(item.UID());
    return ids;
  }

  // Counts the runs of onSell.
  int afterwards = 0;
};

// Moves from no ticks to a part alone, then a part with a quality, then everything, checking the
// selection at each step.
TEST_F(RuneSellPanelTest, OnlyBagRunesMatchingATickedPartAndATickedQualityAreSelected) {
  RuneSellPanel* panel = Open([&] { ++afterwards; });
  ASSERT_NE(panel, nullptr);
  // The source list still holds the red rune, since colour is judged only when the toggles are
  // applied.
  EXPECT_EQ(UIDs(panel->_SourceItemDatas), (Ids{"zb", "ab", "mb", "red", "g", "w"}))
      << "worn, locked and bare runes and other items stay out";
  EXPECT_TRUE(panel->_SellItemDatas.empty());
  EXPECT_EQ(panel->Count->text, "0 runes");
  EXPECT_EQ(panel->TotalMoney->text, "0");

  On({panel->Part_3.get()});
  EXPECT_TRUE(panel->_SellItemDatas.empty()) << "a part without a quality selects nothing";
  On({panel->Blue.get()});
  EXPECT_EQ(UIDs(panel->_SellItemDatas), (Ids{"zb", "ab", "mb"}));
  EXPECT_EQ(panel->Count->text, "3 runes");
  // 125 + 125 at level 1, and 100 * 0.333 truncated to 33 at level 3.
  EXPECT_EQ(panel->TotalMoney->text, "283");

  // Even with all eleven toggles on, the red rune has no quality to match. The sum grows from 283
  // by 50 and 125.
  On(All(panel));
  EXPECT_EQ(UIDs(panel->_SellItemDatas), (Ids{"zb", "ab", "mb", "g", "w"})) << "red is never sold in bulk";
  // The gold rune's 101 * 0.5 adds 50, the white one's 100 * 1.25 adds 125.
  EXPECT_EQ(panel->TotalMoney->text, "458");
}

// Covers the whole path of a sale: the request, the toast, the account's money, the callback and
// the reset panel.
TEST_F(RuneSellPanelTest, ASaleSendsTheSelectionInOrderThenStartsAgainWithNothingTicked) {
  Reply("ItemHandler.SellItems", R"({"CostItemInfo": {"zb": 1, "ab": 1, "mb": 1}, "GetMoney": 283})");
  Account().Info->Money = 1000;
  RuneSellPanel* panel = Open([&] { ++afterwards; });
  // Shows the panel again with no callback, so the count of 1 further down proves that the first
  // opener's was kept.
  RuneSellPanel::ShowPanel(nullptr);
  Frames(2);
  On({panel->Part_3.get(), panel->Blue.get()});
  panel->OnSell();
  // zb stands before ab, which sorting by UID would have turned round.
  EXPECT_EQ(boost::json::serialize(*http->Last("ItemHandler.SellItems")), R"({"SellItemInfo":{"zb":1,"ab":1,"mb":1}})");
  // The reply arrives later, so the checks on its effects wait for the toast.
  ASSERT_TRUE(Until([] { return !Toasts().empty(); }, 2));
  EXPECT_EQ(Toasts(), Ids{"sold 3 for 283"});
  EXPECT_EQ(afterwards, 1) << "a later showing without a callback keeps the opener's";
  // 1000 from before plus the 283 of the reply.
  EXPECT_EQ(Account().Info->Money, 1283);
  EXPECT_FALSE(AnyOn(panel));
  EXPECT_TRUE(panel->_SellItemDatas.empty());
  EXPECT_EQ(panel->Count->text, "0 runes");
  EXPECT_EQ(panel->TotalMoney->text, "0");
  // The three sold runes are gone from the account, and the copies were read from it again. The
  // red, gold and white ones remain.
  EXPECT_EQ(UIDs(panel->_SourceItemDatas), (Ids{"red", "g", "w"}));
}

// A refused sale gives a null result, so neither the reset nor onSell runs.
TEST_F(RuneSellPanelTest, AFailedSaleKeepsEverythingAndTheNextShowingStartsUnticked) {
  Refuse("ItemHandler.SellItems", "Error NoItem");
  RuneSellPanel* panel = Open([&] { ++afterwards; });
  // Nothing is ticked yet, so this press sends an empty map; the second press, after the ticks,
  // sends the gold rune.
  panel->OnSell();
  EXPECT_EQ(http->Routes("ItemHandler.SellItems").size(), 1u) << "an empty selection is still sent";
  On({panel->Part_1.get(), panel->Gold.get()});
  panel->OnSell();
  Frames(3);
  EXPECT_EQ(http->Routes("ItemHandler.SellItems").size(), 2u);
  EXPECT_TRUE(panel->Part_1->isOn() && panel->Gold->isOn());
  EXPECT_EQ(UIDs(panel->_SellItemDatas), Ids{"g"});
  EXPECT_EQ(panel->Count->text, "1 runes");
  // Level 2 sells at half price: 101 * 0.5 is 50.5, cut to 50.
  EXPECT_EQ(panel->TotalMoney->text, "50");
  EXPECT_EQ(afterwards, 0);
  EXPECT_TRUE(Toasts().empty());
  EXPECT_NE(Items().GetItemByUID("g"), nullptr);

  panel->OnClose();
  // Changed while the panel is closed, so w can drop out only if the next showing reads the
  // account anew.
  Items().GetItemByUID("w")->IsLock = true;
  // The same instance comes back, so what it held before has to be cleared by the showing itself.
  ASSERT_EQ(Open(nullptr), panel);
  EXPECT_FALSE(AnyOn(panel));
  EXPECT_TRUE(panel->_SellItemDatas.empty());
  EXPECT_EQ(panel->Count->text, "0 runes");
  EXPECT_EQ(UIDs(panel->_SourceItemDatas), (Ids{"zb", "ab", "mb", "red", "g"})) << "read anew on every showing";
}

TEST_F(RuneSellPanelTest, TheShippedTextsHoldThePanelsCountAndMessage) {
  for (const char* language : {"ENG", "CHS"}) {
    const std::string texts = engine::testing::ShippedText(std::string("StaticData/Text/") + language + ".txt");
    for (const char* key : {"UI_Equip_SellCount", "UI_Rune_SellMsg"}) {
      // The newline before and the "@" after make this match a whole key at the start of a line,
      // not a longer key that contains it.
      const size_t at = texts.find(std::string("\n") + key + "@");
      ASSERT_NE(at, std::string::npos) << language << " " << key;
      // Cuts out the one line. With the newline before the key at 10 and the next at 50, it takes
      // 39 characters from 11. On a last line without a newline, substr stops at the end of the
      // text.
      const std::string line = texts.substr(at + 1, texts.find('\n', at + 1) - at - 1);
      EXPECT_NE(line.find("{0}"), std::string::npos) << line;
    }
  }
}

}  // namespace
