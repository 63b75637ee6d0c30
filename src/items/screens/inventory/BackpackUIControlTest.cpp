/*
 * Drives the backpack panel against small item, gem, rune and price tables and an account filled
 * with one of nearly each kind. Each test opens the panel, uses its toggles or changes the
 * account, and reads the result from _ShowItemList, the shown objects, the message box or the
 * toasts. Opening a second time reuses the same panel, which is how kept state and new marks are
 * tested.
 */
#include "items/screens/inventory/BackpackUIControl.h"

#include "items/model/EquipData.h"
#include "items/model/RuneData.h"
#include "items/model/RuneSetStaticData.h"
#include "items/testing/ItemScreensFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using item_testing::Fill;
using Tab = BackpackUIControl::eBackpackType;

// SetUp loads the tables before it gives the account its items. Tests change those items through
// Find, which returns the account's own entry rather than a copy.
class BackpackUIControlTest : public item_testing::ItemScreensTest {
 protected:
  void SetUp() override {
    ItemScreensTest::SetUp();
    // Parts 6, 3, 7 and 8 are the weapon, the clothes and the two jewelry parts. "gsword" has a
    // row but is not owned at first; the order test adds it.
    Fill<ItemStaticData>(
        "ID,TYPE,EQUIP_PART,Color,STACK_LIMIT,Value\n"
        "sword,2,6,2,1,\n"
        "gsword,2,6,4,1,\n"
        "coat,2,3,1,1,\n"
        "ring1,2,7,1,1,\n"
        "ring2,2,8,1,1,\n"
        "ruby,1,,,,g1\n"
        "sapphire,1,,,,g2\n"
        "runeA,10,1,2,1,\n"
        "runeB,10,2,2,1,\n"
        "potion,16,,,,\n"
        "emptypotion,16,,,,\n"
        "anyhero,23,,,,\n"
        "equipshard,24,,,,\n"
        "petshard,15,,,,\n"
        "heroshard,18,,,,\n"
        "1,0,,,,\n"
        "pet,4,,,1,\n"
        "ticket,22,,,,\n"
        "free,11,,,,\n");
    Fill<GemStaticData>("GemID,Color\ng1,1\ng2,2\n");
    Fill<RuneBasicStaticData>("ID,SetID\nRA,A\nRB,B\n");
    // No rune belongs to set C, and its version condition is not active, so it serves both the
    // hidden entry and the empty list.
    Fill<RuneSetStaticData>("SetID,VersionControl\nA,\nB,\nC,77\n");
    // The bag starts at 100 slots and grows by 10. The three prices are for the first, second and
    // third expansion.
    Fill<PublicVariableStaticData>("VARIABLE,VALUE,SValue\nBagMaxSize,100,\nAddBagSize,10,\nAddBagSizeGold,,50-100-200\n");
    Texts({{"UI_MsgBox_Msg", "Note"},
           {"UI_MsgBox_Confirm", "Confirm"},
           {"UI_BackpackBuyMsg", "buy #{0} for {1}?"},
           {"UI_BackpackBuyFull", "bag is at its largest"},
           {"UI_MsgBox_GoldNotEnough", "too few diamonds"},
           {"UI_BackpackBuyOK", "bag grown"},
           {"Error Gold not enough", "the server says too few diamonds"}});
    for (const char* id : {"sword", "coat", "ring1", "ring2", "ruby", "sapphire", "potion", "anyhero", "equipshard",
                           "petshard", "heroshard", "1", "pet", "ticket", "free"})
      Own(std::string("u-") + id, id);
    // Owned with a count of 0, so it would appear beside "potion" on the Normal tab if Items() let
    // empty stacks through.
    Own("u-empty", "emptypotion", 0);
    Own("u-runeA", "runeA").RuneData = Rune("RA", 1);
    Own("u-runeB", "runeB").RuneData = Rune("RB", 1);
    Find("u-sword")->EquipData = std::make_shared<EquipData>();
  }
  void TearDown() override {
    RuneSetStaticData::ClearStaticData();
    ItemScreensTest::TearDown();
  }

  static std::shared_ptr<RuneData> Rune(const std::string& id, int level) {
    auto data = std::make_shared<RuneData>();
    data->RuneID = id;
    data->Level = level;
    return data;
  }
  static ItemData* Find(const std::string& uid) {
    for (ItemData& item : Account().Items)
      if (item.UID() == uid) return &item;
    return nullptr;
  }
  // The first call creates the panel and later calls switch the same one on again, so OnEnable
  // runs each time while tab and sub-choices survive.
  BackpackUIControl* Open() {
    if (!panel) {
      panel = Make<BackpackUIControl>(std::string(BackpackUIControl::Name));
    } else {
      panel->gameObject()->SetActive(true);
    }
    return panel;
  }
  void Close() { panel->gameObject()->SetActive(false); }
  std::vector<std::string> Shown() const {
    std::vector<std::string> ids;
    for (const ItemData& item : panel->_ShowItemList) ids.push_back(item.StaticID());
    // Sorted by ID, so these comparisons test what is listed and not its order. The order test
    // reads _ShowItemList itself.
    std::sort(ids.begin(), ids.end());
    return ids;
  }
  using ItemScreensTest::Shown;

  BackpackUIControl* panel = nullptr;
};

using Ids = std::vector<std::string>;

TEST_F(BackpackUIControlTest, EachTabAndSubChoiceListsItsKindAndNeverAnEmptyStack) {
  Open();
  EXPECT_EQ(panel->_eBackpackType, Tab::Normal) << "the first opening";
  // The owned pet is missing here and from the lists below: the Normal filter leaves pets out and
  // no other tab takes them.
  EXPECT_EQ(Shown(), (Ids{"anyhero", "equipshard", "potion"}));
  panel->OnTicket(true);
  EXPECT_EQ(Shown(), (Ids{"free", "ticket"}));
  panel->OnFragment(true);
  EXPECT_EQ(Shown(), (Ids{"heroshard", "petshard"}));
  panel->OnDKP(true);
  EXPECT_EQ(Shown(), (Ids{"1"}));
  panel->OnTicket(false);
  EXPECT_EQ(panel->_eBackpackType, Tab::DKP) << "a toggle switched off does nothing";

  panel->OnEquip(true);
  EXPECT_TRUE(Shown(panel->EquipTabObject));
  EXPECT_FALSE(Shown(panel->GemTabObject));
  // "Jewelry" and "Jewelry_1" list both rings while "Jewelry_2" lists one, which pins down the
  // substring rule of the part filter.
  const struct {
    const char* part;
    Ids ids;
  } parts[] = {{"", {"coat", "ring1", "ring2", "sword"}},
               {"Jewelry", {"ring1", "ring2"}},
               {"Jewelry_1", {"ring1", "ring2"}},
               {"Jewelry_2", {"ring2"}},
               {"Weapon", {"sword"}},
               {"Clothes", {"coat"}}};
  for (const auto& c : parts) {
    panel->OnClickEquip(c.part);
    EXPECT_EQ(Shown(), c.ids) << c.part;
  }

  panel->OnGem(true);
  EXPECT_EQ(Shown(), (Ids{"ruby", "sapphire"}));
  panel->OnClickGemColor(2);
  EXPECT_EQ(Shown(), (Ids{"sapphire"}));

  panel->OnRune(true);
  EXPECT_TRUE(Shown(panel->SellAllButton));
  EXPECT_EQ(Shown(), (Ids{"runeA", "runeB"}));
  panel->OnClickRunePart("2");
  EXPECT_EQ(Shown(), (Ids{"runeB"}));
  panel->OnRuneTab_Type(true);
  panel->OnClickRuneSet("A");
  EXPECT_EQ(Shown(), (Ids{"runeA"}));
  EXPECT_FALSE(Shown(panel->NoItemInfoObject));
  // The filter takes any set ID, even one without an entry in the set list; here it finds no rune,
  // so the empty notice appears.
  panel->OnClickRuneSet("C");
  EXPECT_TRUE(Shown(panel->NoItemInfoObject));
}

TEST_F(BackpackUIControlTest, TheBetterColourComesFirstAndWithinAColourTheHigherLevel) {
  // Added last but expected first: colour 4 beats colour 2 whatever the level. The two plain
  // swords then follow by level, 9 before 3.
  Own("g", "gsword").EquipData = std::make_shared<EquipData>();
  Own("lv9", "sword").EquipData = std::make_shared<EquipData>();
  Find("lv9")->EquipData->Level = 9;
  Find("u-sword")->EquipData->Level = 3;
  Open();
  panel->OnEquip(true);
  panel->OnClickEquip("Weapon");
  std::vector<std::string> uids;
  for (const ItemData& item : panel->_ShowItemList) uids.push_back(item.UID());
  EXPECT_EQ(uids, (Ids{"g", "lv9", "u-sword"}));
}

TEST_F(BackpackUIControlTest, TheSetModeAndSetOfTheRuneTabAreKeptAcrossReopening) {
  Open();
  panel->OnRune(true);
  panel->OnRuneTab_Type(true);
  panel->OnClickRuneSet("B");
  // One entry per listed set; set C waits for a feature switch.
  std::vector<std::string> sets;
  for (RuneSetItem* entry : panel->RuneSetItemTransform->gameObject()->GetComponentsInChildren<RuneSetItem>(false))
    sets.push_back(entry->SetID);
  EXPECT_EQ(sets, (Ids{"A", "B"}));
  Close();
  Open();
  EXPECT_EQ(panel->_eBackpackType, Tab::Rune);
  EXPECT_EQ(panel->_eRuneMode, BackpackUIControl::eRuneMode::Type);
  EXPECT_EQ(Shown(), (Ids{"runeB"}));
  // Switching the rune tab on again must lead to the kept set mode and not fall back to the slot
  // view.
  panel->OnRune(true);
  EXPECT_TRUE(Shown(panel->RuneTabObject_Type));
  EXPECT_FALSE(Shown(panel->RuneTabObject_Pos));
}

TEST_F(BackpackUIControlTest, NewMarksClearOnlyForTheListsARefreshShowed) {
  Find("u-sword")->IsNew = true;
  Find("u-runeA")->IsNew = true;
  Find("u-potion")->IsNew = true;
  Open();
  // OnEquip lists the sword without going through Refresh, so _IsViewedEquip stays false and
  // closing leaves the mark.
  panel->OnEquip(true);
  Close();
  EXPECT_TRUE(Find("u-sword")->IsNew) << "a tab toggle is no refresh";
  // Reopening on the Equip tab does run Refresh, so this close clears the sword. The rune and
  // potion keep their marks, as neither was refreshed as a viewed kind.
  Open();
  Close();
  EXPECT_FALSE(Find("u-sword")->IsNew);
  EXPECT_TRUE(Find("u-runeA")->IsNew);
  EXPECT_TRUE(Find("u-potion")->IsNew);
}

TEST_F(BackpackUIControlTest, TheBagTextTurnsToTheOverCapacityColourOnlyAboveTheSize) {
  Open();
  // Exactly at capacity, the last count that still gets the normal colour. A frame must pass after
  // each change because Update writes the text.
  Account().Info->BagItemCount = 100;
  Frames(1);
  EXPECT_EQ(panel->BagSizeText->text, "100/100");
  ASSERT_EQ(panel->_TextColors.size(), 2u);
  EXPECT_EQ(panel->BagSizeText->color, panel->_TextColors[0]);
  Account().Info->BagItemCount = 101;
  Frames(1);
  EXPECT_EQ(panel->BagSizeText->color, panel->_TextColors[1]);
}

TEST_F(BackpackUIControlTest, TheExpansionDialogOffersTheNextPriceAndRefusesWhenFullOrPoor) {
  Open();
  AccountInfo& info = *Account().Info;
  // 30 slots at 10 each are three expansions, which uses up the three prices in the table.
  info.AddBagCount = 30;
  panel->OnAddBagSize();
  EXPECT_EQ(BoxText(), "Note|bag is at its largest");
  Box()->OnOKButtonClick();

  info.AddBagCount = 10;
  // One below the second price of 100, so the offer still appears and the refusal comes only after
  // the player confirms.
  info.SetGold(99);
  panel->OnAddBagSize();
  EXPECT_EQ(BoxText(), "Confirm|buy #2 for 100?");
  Box()->OnOKButtonClick();
  EXPECT_EQ(BoxText(), "Note|too few diamonds");
  EXPECT_TRUE(http->Routes("AccountHandler.AddBagSize").empty()) << "nothing sent";
}

TEST_F(BackpackUIControlTest, OnlyASuccessfulPurchaseSaysSoAndAFailureShowsTheServersReason) {
  Open();
  AccountInfo& info = *Account().Info;
  info.SetGold(500);
  // The player has gold enough for the local check, so the request is sent and the refusal comes
  // from the server.
  Refuse("AccountHandler.AddBagSize", "Error Gold not enough");
  panel->OnAddBagSize();
  Box()->OnOKButtonClick();
  EXPECT_EQ(BoxText(), "Note|the server says too few diamonds");
  EXPECT_EQ(Account().Info->AddBagCount, 0);
  Box()->OnOKButtonClick();
  // Gives a toast a few frames to appear before its absence is checked.
  Frames(3);
  EXPECT_TRUE(Toasts().empty());

  http->errors.clear();
  // The reply carries the new totals: 10 slots added, and 450 gold left of 500 after the first
  // price of 50.
  Reply("AccountHandler.AddBagSize", R"({"_id": "a1", "AddBagCount": 10, "FreeGold": 450})");
  panel->OnAddBagSize();
  EXPECT_EQ(BoxText(), "Confirm|buy #1 for 50?");
  Box()->OnOKButtonClick();
  EXPECT_TRUE(Until([] { return !Toasts().empty(); }, 2));
  EXPECT_EQ(Toasts(), Ids{"bag grown"});
  EXPECT_EQ(Account().Info->AddBagCount, 10);
  EXPECT_EQ(Account().Info->Gold(), 450);
}

}  // namespace
