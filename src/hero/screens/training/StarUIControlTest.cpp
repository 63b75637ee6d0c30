/*
 * Tests the star chart screen against small star tables and canned server replies. The fixture
 * fills the tables and the account first and then calls Init, because Init draws from both at
 * once. The tests click icons and buttons as a player would, then read labels, line objects,
 * message box text and the requests sent. They cover the first display, the choice of chart by
 * character type, refusals, a successful unlock, and the lines and paging.
 */
#include "hero/screens/training/StarUIControl.h"

#include "engine/testing/LogCapture.h"
#include "hero/model/CharacterStaticData.h"
#include "hero/model/StarStaticData.h"
#include "hero/screens/HeroScreens.h"
#include "foundation/ui/MessageBoxControl.h"
#include "hero/screens/testing/HeroScreensFixture.h"
#include "startup/model/LevelEventStaticData.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using hero_testing::Fill;

constexpr const char* kUpgrade = "StarHandler.StarUpgrade";

// The shipped chart screen over a two-page chart of the empty role type.
// Page 1: root 1, node 2 under it, node 3 at place 32 (level 5, 9999999
// points by default), closing node 4. Page 2: node 5 whose parent is node 3
// on page 1, a root 6 whose parent row is missing, closing node 7. The
// account has 20 star points and node 1 open.
class StarChartTest : public hero_screens_testing::HeroScreensTest {
 protected:
  void SetUp() override {
    HeroScreensTest::SetUp();
    HeroScreens::RegisterTypes();
    Fill<StarStaticData>(
        "StarID,RoleID,Page,Level,StarPosition,Junction,NeedDKP,NeedCount,AttributeID,Frame,Base,VERSION_SWITCH\n"
        "1,,1,1,1,-1,,10,,1,0,\n"
        "2,,1,1,2,1,,15,,1,0,\n"
        "3,,1,5,32,2,,,,1,0,\n"
        "4,,1,1,99,3,,,,2,0,\n"
        "5,,2,1,1,3,,5,,1,0,\n"
        "6,,2,1,2,60,,5,,1,0,\n"
        "7,,2,1,99,6,,,,2,0,\n");
    // 20 points cover node 2 at 15 but not node 3 at its default price, which the refusal cases
    // rely on.
    Account().StarInfo.DKP = 20;
    Account().StarInfo.SaveData("", StarStaticData::GetStarData("", "1"));
    chart = Make<StarUIControl>(std::string(StarUIControl::Name));
    ASSERT_NE(chart, nullptr);
    chart->Init(nullptr);
  }

  // The index equals the row's StarPosition, so Slot(2) is the node at place 2 of the page now
  // shown. An index past the grid throws.
  StarItemIcon* Slot(int position) const { return chart->StarItemIcons.at(static_cast<size_t>(position)).get(); }
  static bool Shows(const engine::Ref<engine::GameObject>& part) { return part && part->activeSelf(); }
  std::string Caption() const { return chart->OpenButtonText->text; }

  StarUIControl* chart = nullptr;
};

TEST_F(StarChartTest, AfterInitTheClosingNodeIsSelectedAndCannotBeBought) {
  // Slot(32) is used below, so the grid needs at least 33 icons.
  ASSERT_GT(chart->StarItemIcons.size(), 32u);
  EXPECT_EQ(chart->SelectStarItemIcon.get(), chart->StarLastItemIcon.get());
  EXPECT_TRUE(Shows(chart->StarLastItemIcon->SelectObj));
  EXPECT_EQ(Caption(), "UI_Star_NeedAllOpen");
  EXPECT_FALSE(chart->OpenButton->interactable);
  // Page 1 has four rows; the last is left out, and only node 1 of the other three is open.
  EXPECT_EQ(chart->LastStarTotalCount->text, "1/3");
  EXPECT_EQ(chart->DKPText->text, "20");
  chart->OnItemClick(Slot(32));
  EXPECT_EQ(chart->NeedDKPText->text, "0") << "the unpriced default shows as nothing";
  EXPECT_EQ(Caption(), "UI_Star_Open");
  chart->OnItemClick(Slot(1));
  EXPECT_EQ(Caption(), "UI_Star_IsOpen");
  EXPECT_FALSE(chart->OpenButton->interactable);
}

// The screen's unlocks must reach the heroes: it shows and buys the chart of
// the heroes' own character type, not the empty one.
TEST_F(StarChartTest, ShowsAndUnlocksTheChartOfTheHeroesType) {
  // With this row RoleType gives "3" instead of the empty type.
  Fill<CharacterStaticData>("ID,TYPE\n2,3\n");
  Fill<StarStaticData>(
      "StarID,RoleID,Page,Level,StarPosition,Junction,NeedDKP,NeedCount,AttributeID,Frame,Base,VERSION_SWITCH\n"
      "1,,1,1,1,-1,,10,,1,0,\n"
      "1,3,1,1,1,-1,,10,,1,0,\n"
      "2,3,1,1,2,1,,15,,1,0,\n"
      "3,3,1,1,99,2,,,,2,0,\n");
  // Node 2 can be bought only once its parent, node 1, is open in the same chart.
  Account().StarInfo.SaveData("3", StarStaticData::GetStarData("3", "1"));
  Reply(kUpgrade, R"({"NowDKP":5})");
  // The icons point at table rows, so they are bound again after the refill and before any click.
  chart->Init(nullptr);
  EXPECT_EQ(chart->LastStarTotalCount->text, "1/2");
  chart->OnItemClick(Slot(2));
  chart->ClickOpenButton();
  const auto sent = http->Routes(kUpgrade);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].body.at("RoleID").as_string(), "3");
  EXPECT_TRUE(Account().StarInfo.IsEquip("3", "2"));
  // Node 2 must open under type "3" alone; the same StarID under the empty type stays closed.
  EXPECT_FALSE(Account().StarInfo.IsEquip("", "2"));
}

TEST_F(StarChartTest, RefusalsComeInTheirOrderAndSendNothing) {
  struct Case {
    int position;  // 99 for the closing node
    int accountLevel;
    const char* text;
  };
  // Several cases break more than one rule, which proves the order. Node 3 at account level 1
  // lacks level, points and an open parent, yet reports the level; at level 10 it reports the
  // points, although node 2 is still closed.
  for (const Case& c : {Case{1, 10, "UI_Star_IsOpen"}, Case{99, 10, "UI_Star_ErrMsg_UpgradeError"},
                        Case{32, 1, "UI_Star_ErrMsg_LevelError"}, Case{32, 10, "UI_Star_ErrMsg_DKPError"}}) {
    Account().Info->Level = c.accountLevel;
    // Both account levels get a row, since a missing one would cause the level refusal by itself.
    Fill<LevelEventStaticData>("Level,RoleLvRestric\n1,4\n10,4\n");
    chart->OnItemClick(c.position == 99 ? chart->StarLastItemIcon.get() : Slot(c.position));
    chart->ClickOpenButton();
    EXPECT_EQ(BoxText(), std::string("UI_MsgBox_Confirm|") + c.text) << c.position;
    // Hides the box before the next case shows its own message.
    if (MessageBoxControl* box = Box()) box->gameObject()->SetActive(false);
  }
  // Node 5 on page 2 waits for node 3.
  chart->OnRightButton();
  // Place 1 is now node 5, which needs level 1 and 5 points, so just the parent check can refuse
  // it.
  chart->OnItemClick(Slot(1));
  chart->ClickOpenButton();
  EXPECT_EQ(BoxText(), "UI_MsgBox_Confirm|UI_Star_ErrMsg_ParenError");
  EXPECT_TRUE(http->Routes(kUpgrade).empty());
}

TEST_F(StarChartTest, UnlockingThePagesLastOpenNodeOpensTheClosingNodeAndHidesTheCounter) {
  // Opens node 3 directly in the account, leaving node 2 as the one still closed before the
  // closing node.
  Account().StarInfo.SaveData("", StarStaticData::GetStarData("", "3"));
  Reply(kUpgrade, R"({"NowDKP":5})");
  // The account was changed behind the screen's back, so the counter needs a redraw to read 2/3.
  chart->Refresh();
  EXPECT_EQ(chart->LastStarTotalCount->text, "2/3");
  chart->OnItemClick(Slot(2));
  chart->ClickOpenButton();
  EXPECT_EQ(BoxText(), "UI_MsgBox_Confirm|UI_Star_IsOpen");
  EXPECT_FALSE(chart->LastStarTotalCount->gameObject()->activeSelf());
  EXPECT_FALSE(Shows(chart->StarLastItemIcon->LockObj));
  EXPECT_EQ(chart->SelectStarItemIcon.get(), Slot(2)) << "the selection stays on the unlocked node";
  EXPECT_EQ(Caption(), "UI_Star_IsOpen");
  // The points come from the reply's NowDKP, which matches 20 less the price of 15.
  EXPECT_EQ(chart->DKPText->text, "5");
}

TEST_F(StarChartTest, LinesJoinNeighboursAndLeadOnToTheNextPage) {
  EXPECT_FALSE(Shows(Slot(1)->Up_LineObj) || Shows(Slot(1)->Left_LineObj)) << "the start node has no parent line";
  // Node 2 lights this half: its parent's place minus its own is 1 - 2 = -1, which is Up, and the
  // opposite half goes to node 1.
  EXPECT_TRUE(Shows(Slot(1)->Down_LineObj)) << "towards its child below";
  EXPECT_TRUE(Shows(Slot(2)->Up_LineObj));
  EXPECT_TRUE(Shows(Slot(32)->Right_LineObj)) << "on to page 2";
  EXPECT_FALSE(Shows(chart->LeftButton));
  EXPECT_TRUE(Shows(chart->RightButton));

  // Capture starts before the page turn, because the line error is logged while page 2 is drawn.
  engine::testing::LogCapture log;
  chart->OnRightButton();
  chart->OnRightButton();
  EXPECT_EQ(chart->PageIndex, 2) << "never past the last page";
  EXPECT_FALSE(Shows(chart->RightButton));
  EXPECT_TRUE(Shows(Slot(1)->Left_LineObj)) << "its parent is on page 1";
  // Node 6 sits right below node 5, but lines follow the Junction and not the place, and its
  // parent row 60 doesn't exist.
  EXPECT_FALSE(Shows(Slot(2)->Up_LineObj) || Shows(Slot(2)->Left_LineObj));
  EXPECT_TRUE(log.Contains("Star LineError StarID: 6 JunctionID : 60"));
  EXPECT_EQ(chart->SelectStarItemIcon.get(), chart->StarLastItemIcon.get());
  chart->OnLeftButton();
  // The second press has no page to go to and must stay on page 1.
  chart->OnLeftButton();
  EXPECT_EQ(chart->PageIndex, 1);
}

}  // namespace
