/*
 * Checks which items RuneUIPanel lists, in what order, and how the grid's icons show them. The
 * fixture fills the static tables and builds a panel with just a filter box and a caption. Each
 * test then adds account items through Rune or Own, sets the panel's mode fields or calls its sort
 * handlers, and reads the result back as UIDs. The UID lists are compared whole, so one
 * expectation covers both membership and order.
 */
#include "items/model/RuneBasicStaticData.h"
#include "items/model/RuneMainAttrRefrenceStaticData.h"
#include "items/model/RuneMajorAttrGroupStaticData.h"
#include "items/model/RuneSubAttrGroupStaticData.h"
#include "items/screens/runes/RuneUIPanel.h"
#include "items/testing/ItemScreensFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using item_testing::Fill;
using Ids = std::vector<std::string>;
using Sort = RuneUIPanel::eSortType;

// Runes of sets A and B on parts 1 and 3 in colours 2 to 5, one behind
// feature switch 4, and rune essences of colours 3 and 1. Every rune's
// main attribute adds nothing; attack and critical rate come from its sub
// attributes.
class RuneListTest : public item_testing::ItemScreensTest {
 protected:
  // The base SetUp runs first, then the tables, then the panel. An empty last column in the item
  // table means the row hangs on no switch; only "late" names one.
  void SetUp() override {
    ItemScreensTest::SetUp();
    Fill<ItemStaticData>(
        "ID,TYPE,EQUIP_PART,Color,STACK_LIMIT,VersionControl\n"
        "c2,10,1,2,1,\nc3,10,3,3,1,\nc4,10,1,4,1,\nc5,10,3,5,1,\nlate,10,1,2,1,4\n"
        "ess3,20,0,3,999,\ness1,20,0,1,999,\n");
    Fill<RuneBasicStaticData>("ID,SetID\nRA,A\nRB,B\n");
    Fill<AttributeStaticData>("ID,ATTACK,CRT_RATE\nMAIN,,\nATK1,1,\nCRT1,,1\n");
    Fill<RuneMajorAttrGroupStaticData>("ID,GroupID,MainAttrRefrence\nM,MG,REF\n");
    std::string refs = "ID,Level,AttributeID,AttributeRate\n";
    // One row for each level from 1 to 9, which covers the levels the tests give their runes.
    for (int level = 1; level <= 9; ++level) refs += "REF," + std::to_string(level) + ",MAIN,1\n";
    Fill<RuneMainAttrRefrenceStaticData>(refs);
    Fill<RuneSubAttrGroupStaticData>("ID,GroupID,AttributeID\nS_ATK,SG,ATK1\nS_CRT,SG,CRT1\n");
    // Switch 4 is left off, so runes of the item "late" start out unlisted.
    SetSwitches({1});
    panel = engine::GameObject::Create("RuneUIPanel")->AddComponent<RuneUIPanel>();
    panel->FilterBox = engine::GameObject::Create("FilterBox");
    panel->FilterBox->transform()->SetParent(panel->transform(), false);
    // Starts hidden, so a test can see OnSortClick open it.
    panel->FilterBox->SetActive(false);
    engine::GameObject* caption = engine::GameObject::Create("FilterText");
    caption->transform()->SetParent(panel->transform(), false);
    panel->FilterText = caption->AddComponent<engine::Text>();
  }

  // Puts a rune in the account and returns a reference to it. The set letter picks the table row:
  // "A" gives RuneID "RA". A critical or attack of 0 writes no sub attribute at all, and a
  // non-empty hero makes the rune a worn one.
  static ItemData& Rune(const std::string& uid, const std::string& id, int level, const std::string& set = "A",
                        float critical = 0, const std::string& hero = "", float attack = 0) {
    ItemData& item = Own(uid, id);
    item.RuneData = std::make_shared<RuneData>();
    item.RuneData->RuneID = "R" + set;
    item.RuneData->Level = level;
    item.RuneData->MainAttrID = "M";
    if (critical != 0) item.RuneData->SubAttrMap.Set("S_CRT", critical);
    if (attack != 0) item.RuneData->SubAttrMap.Set("S_ATK", attack);
    item.EquipRoleID = hero;
    return item;
  }
  static Ids Uids(const std::vector<ItemData>& items) {
    Ids ids;
    for (const ItemData& item : items) ids.push_back(item.UID());
    return ids;
  }
  // Reads the panel's own list, so it shows what the latest rebuild or sort left there.
  Ids Listed() const { return Uids(panel->_RuneItems); }

  RuneUIPanel* panel = nullptr;
};

// The bag holds one item for each reason to be left out: "worn" has a hero, "off" waits for a
// switch and "e" is an essence. The other three have colours 2, 3 and 5, so the default order is
// a1, b3, a3.
TEST_F(RuneListTest, TheGridListsBagRunesOfTheTabSetAndPartWithTheirSwitchOn) {
  Rune("a1", "c2", 1);
  Rune("b3", "c3", 1, "B");
  Rune("worn", "c4", 1, "A", 0, "7");
  Rune("a3", "c5", 1);
  Rune("off", "late", 1);
  Own("e", "ess1", 5);
  struct Case {
    const char* name;
    RuneUIPanel::eTabMode tab;
    std::optional<std::string> set;
    std::string part;
    Ids listed;
  };
  // Part "0" stands for every part. The set counts only on the Kind tab, where having none chosen
  // lists nothing, while the Position tab lists runes of both sets.
  const Case cases[] = {
      {"every bag rune", RuneUIPanel::eTabMode::Position, std::nullopt, "0", {"a1", "b3", "a3"}},
      {"part 3", RuneUIPanel::eTabMode::Position, std::nullopt, "3", {"b3", "a3"}},
      {"set A", RuneUIPanel::eTabMode::Kind, "A", "0", {"a1", "a3"}},
      {"set A on part 3", RuneUIPanel::eTabMode::Kind, "A", "3", {"a3"}},
      {"no set chosen", RuneUIPanel::eTabMode::Kind, std::nullopt, "0", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    panel->_NowTabMode = c.tab;
    panel->_NowSetID = c.set;
    panel->_NowPartID = c.part;
    panel->ShwoRuneItems();
    // Colour ascending: the default order.
    EXPECT_EQ(Listed(), c.listed);
  }
  // With switch 4 on, "off" joins a1 on part 1. The set is still unset from the last case, which
  // the Position tab ignores.
  SetSwitches({1, 4});
  panel->_NowTabMode = RuneUIPanel::eTabMode::Position;
  panel->_NowPartID = "1";
  panel->ShwoRuneItems();
  EXPECT_EQ(Listed(), (Ids{"a1", "off"}));
}

// The three runes differ so that each key and its tie-breaks show. Default takes the lower colour
// first and Color the higher, and both then put level 9 before level 3. By attack, 30 leads and
// the two at 20 fall through equal colours to level.
TEST_F(RuneListTest, EachSortOrdersByItsKeyThenItsTieBreaks) {
  std::vector<ItemData> runes = {Rune("c2l5", "c2", 5, "A", 0, "", 30), Rune("c4l3", "c4", 3, "A", 0, "", 20),
                                 Rune("c4l9", "c4", 9, "A", 0, "", 20)};
  struct Case {
    Sort sort;
    Ids order;
  };
  const Case cases[] = {
      {Sort::Default, {"c2l5", "c4l9", "c4l3"}},
      {Sort::Color, {"c4l9", "c4l3", "c2l5"}},
      {Sort::Level, {"c4l9", "c2l5", "c4l3"}},
      {Sort::Attack, {"c2l5", "c4l9", "c4l3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.sort));
    // A fresh copy for each case, so no order is inherited from the sort before it.
    std::vector<ItemData> items = runes;
    RuneUIPanel::SortRuneItems(items, c.sort);
    EXPECT_EQ(Uids(items), c.order);
  }

  // Rates: the greater first; only exact equality falls to colour, then level.
  std::vector<ItemData> rates = {Rune("c3", "c3", 2, "A", 0.5f), Rune("c5", "c5", 2, "A", 0.5f),
                                 Rune("c2up", "c2", 2, "A", 0.50001f), Rune("none", "c4", 2)};
  // 0.50001 beats 0.5 although its colour is only 2. The two at exactly 0.5 share level 2, so
  // colour 5 goes before colour 3. The rune without the attribute counts as 0 and comes last
  // despite its colour 4.
  RuneUIPanel::SortRuneItems(rates, Sort::Critical);
  EXPECT_EQ(Uids(rates), (Ids{"c2up", "c5", "c3", "none"}));
}

// The first half sorts with an empty account, the second adds runes and rebuilds the list after
// the sort was chosen.
TEST_F(RuneListTest, ASortHidesTheMenuCaptionsItselfAndOutlivesRebuilds) {
  Texts({{"UI_Rune_Sort_Color", "By colour"}, {"UI_Rune_Sort_Level", "By level"}});
  panel->OnSortClick();
  EXPECT_TRUE(Shown(panel->FilterBox));
  panel->OnSortByColor();
  EXPECT_FALSE(Shown(panel->FilterBox));
  EXPECT_EQ(panel->FilterText->text, "By colour") << "even with nothing listed";
  EXPECT_TRUE(panel->_RuneItems.empty());

  Rune("c2l5", "c2", 5);
  Rune("c4l3", "c4", 3);
  panel->OnSortClick();
  panel->OnSortByLevel();
  panel->ShwoRuneItems();
  // The default order would also put c2l5 first, as its colour is lower, so the sort type itself
  // has to be checked beside the list.
  EXPECT_EQ(panel->_SortType, Sort::Level);
  EXPECT_EQ(Listed(), (Ids{"c2l5", "c4l3"}));
  EXPECT_EQ(panel->FilterText->text, "By level");
}

// The account order mixes runes and essences, so the essences can lead only if the panel moves
// them there, ess1 before ess3 by colour.
TEST_F(RuneListTest, FeedingListsTheEssencesFirstAndShowsWhatIsPicked) {
  Rune("c2l5", "c2", 5);
  Own("ess3", "ess3", 20);
  Rune("c4l3", "c4", 3);
  Own("ess1", "ess1", 4);
  auto* grid = Make<ItemGridListUIControl>("UI/Item/ItemGridList");
  ASSERT_NE(grid, nullptr);
  panel->ItemGridListUIControl = grid;
  panel->_NowOperationMode = RuneUIPanel::eOperationMode::AddExp;
  // Picks are set directly by UID: 3 of the 20 ess3, and the one rune c4l3.
  panel->_OperationSelectItems->Set("ess3", 3);
  panel->_OperationSelectItems->Set("c4l3", 1);
  panel->ShwoRuneItems();
  EXPECT_EQ(Listed(), (Ids{"ess1", "ess3", "c2l5", "c4l3"}));
  panel->OnSortByColor();
  EXPECT_EQ(Listed(), (Ids{"ess1", "ess3", "c4l3", "c2l5"})) << "the essences stay ahead of any order";
  EXPECT_EQ(Uids(grid->Items()), Listed());

  ItemIconControl* icon = NewIcon();
  // Index 1 is ess3, of which 3 of 20 are picked; index 0 is ess1 with none of its 4. The same
  // icon is used again for each index, so every call must also undo what the last one showed.
  panel->RuneItemDisplay(icon, 1);
  EXPECT_EQ(icon->Count->text, "3/20");
  EXPECT_EQ(icon->_NowMode, ItemIconControl::Mode::Mode_Trigger);
  EXPECT_TRUE(Shown(icon->Select));
  EXPECT_EQ(icon->gameObject()->name(), "1");
  panel->RuneItemDisplay(icon, 0);
  EXPECT_EQ(icon->Count->text, "0/4");
  EXPECT_FALSE(Shown(icon->Select));
  // After the colour sort c4l3 stands at index 2. A rune shows no count, even when picked.
  panel->RuneItemDisplay(icon, 2);
  EXPECT_TRUE(Shown(icon->Select)) << "a rune picked as material";
  EXPECT_EQ(icon->Count->text, "");
  EXPECT_EQ(icon->_NowMode, ItemIconControl::Mode::Mode_Normal);
  // Four items are listed, so the last valid index is 3 and the icon keeps the name from the call
  // before.
  panel->RuneItemDisplay(icon, 4);
  EXPECT_EQ(icon->gameObject()->name(), "2") << "past the end: untouched";

  // Back in normal mode the essences leave the list, while the colour sort chosen during feeding
  // still holds.
  panel->_NowOperationMode = RuneUIPanel::eOperationMode::Normal;
  panel->ShwoRuneItems();
  EXPECT_EQ(Listed(), (Ids{"c4l3", "c2l5"}));
}

}  // namespace
