/*
 * Tests the daily trial window and the element trial window against small in-memory activity and
 * stage tables, on top of the items UI fixture. SetUp loads both tables, registers the window
 * types and sets the switches; a test then sets a level where it matters, opens a window and reads
 * its public fields and cells. Windows draw over several frames, so the helpers that open them run
 * frames before handing them back. TearDown empties the shared tables and the tool bar's list.
 */
#include "events/screens/activities/DayActivityPanel.h"

#include "events/model/ActivityStaticData.h"
#include "events/screens/activities/ActivityScreens.h"
#include "events/screens/activities/ElementActivityPanel.h"
#include "items/testing/ItemUIFixture.h"
#include "lobby/navigation/LobbyToolBar.h"
#include "online/screens/rooms/ActivityUIControl.h"
#include "tables/catalogue/SceneStaticData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The game clock of the fixture stands on a Wednesday (3).
constexpr int kToday = 3;

// A daily trial of six stages (levels 5 to 30, two attempts a day), an
// unlimited co-op activity with one stage, and the element trial's two
// rows: Monday, Wednesday and Friday, and the other days. Each element row
// has a stage every account can play and one asking an unreachable fight
// value. On the game's templates.
class TrialWindowsTest : public item_testing::ItemUITest {
 protected:
  void SetUp() override {
    ItemUITest::SetUp();
    InitActivities(true);
    // The Activity column ties stages to rows: D1 to D6 belong to 202, C1 to 301, the X stages to
    // 201 and the Y stages to 204.
    ASSERT_TRUE(SceneStaticData::InitStaticData("ID,SceneType,Activity,MinLevel,MaxLevel,MinFightValue\n"
                                                "D1,10,202,5,99,0\nD2,10,202,10,99,0\nD3,10,202,15,99,0\n"
                                                "D4,10,202,20,99,0\nD5,10,202,25,99,0\nD6,10,202,30,99,0\n"
                                                "C1,5,301,1,99,0\n"
                                                "X1,10,201,1,99,0\nX2,10,201,1,99,999999\n"
                                                "Y1,10,204,1,99,0\nY2,10,204,1,99,999999\n",
                                                true));
    ActivityScreens::RegisterTypes();
    // With no texts loaded a lookup gives back its key, so labels can be compared with keys such
    // as UI_Battle_Start.
    UseTexts({});
    // Rows without a switch of their own are offered under any switch text,
    // never under an empty one.
    SetSwitches({1});
  }
  void TearDown() override {
    // Each window shown through ShowPanel leaves a re-opener in this shared list, which would
    // otherwise carry over into the next test.
    LobbyToolBar::SaveLoadActions().clear();
    SceneStaticData::ResetForTests();
    ActivityStaticData::ResetForTests();
    ItemUITest::TearDown();
  }
  // Weeks holds weekday numbers joined by dashes, with 0 for Sunday, so the fixture's day 3 falls
  // to row 201. Without row 204, days 0, 2, 4 and 6 have no element row.
  void InitActivities(bool IsWithOtherDays) {
    std::string rows = "ID,Type,Count,Weeks,CanPVE\n202,Holiday,2,,0\n301,NetPVE,-1,,1\n201,Element,3,1-3-5,0\n";
    if (IsWithOtherDays) rows += "204,Element,3,0-2-4-6,0\n";
    ASSERT_TRUE(ActivityStaticData::InitStaticData(rows, true));
    ASSERT_TRUE(ActivityStaticData::OnStaticDataLoaded());
  }
  static void SetLevel(int inLevel) { Account().Info->Level = inLevel; }

  // The window showing the activity, after its delayed redraw.
  DayActivityPanel* Open(const std::string& inActivity) {
    bool called = false;
    DayActivityPanel::ShowPanel(ActivityStaticData::GetStaticData(inActivity), [&] { called = true; });
    EXPECT_TRUE(Until([&] { return called; }));
    // The callback comes with the showing, while Start puts its redraw off by 0.1 seconds; the
    // extra frames let that redraw happen.
    Frames(6);
    DayActivityPanel* found = nullptr;
    // The result is read straight after the call, which relies on an existing window being handed
    // over at once. Otherwise null goes back and the caller's ASSERT_NE ends the test.
    CanvasControl::Instance()->GetPanelAsync<DayActivityPanel>(std::string(DayActivityPanel::Name), false,
                                                               [&](DayActivityPanel* panel) { found = panel; });
    return found;
  }
  static std::string Shown(const SceneStaticData* inScene) { return inScene ? inScene->ID : "none"; }
  using ItemUITest::Shown;
};

TEST_F(TrialWindowsTest, TheChosenStageIsTheHardestTheLevelReachesAndTheListStartsThreeAboveIt) {
  struct Case {
    int level;
    const char* chosen;
    int start;
  };
  // Level 1 reaches no stage and falls back to D1. Level 20 reaches D4 at index 3, which still
  // starts at the top; level 25 reaches D5 at index 4 and starts at 1; level 99 takes D6 at index
  // 5 and starts at 2.
  for (const Case& c : {Case{1, "D1", 0}, Case{20, "D4", 0}, Case{25, "D5", 1}, Case{99, "D6", 2}}) {
    SetLevel(c.level);
    DayActivityPanel* panel = Open("202");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(Shown(panel->NowSelectScene), c.chosen) << "level " << c.level;
    EXPECT_EQ(Shown(panel->NowDayActivitySceneUI->SceneStaticData()), c.chosen) << "level " << c.level;
    EXPECT_EQ(panel->SceneLoopScrollRect->requestedIndex(), c.start) << "level " << c.level;
    // Exactly one shown cell has to hold the chosen stage, which also proves that the start index
    // leaves it in view.
    int selected = 0;
    for (engine::Transform* cell : panel->SceneLoopScrollRect->ShownCells()) {
      const bool isChosen = cell->gameObject()->GetComponent<DayActivitySceneUI>()->SceneStaticData() ==
                            panel->NowSelectScene;
      selected += isChosen;
      EXPECT_EQ(cell->localScale().x, isChosen ? DayActivityPanel::SelectScale : 1.0f);
    }
    EXPECT_EQ(selected, 1) << "level " << c.level;
  }
}

TEST_F(TrialWindowsTest, ACoopStageOffersRoomsInPlaceOfTheSoloStartAndHasNoResetCountdown) {
  struct Case {
    const char* activity;
    bool rooms;
    const char* label;
    bool countdown;
  };
  // The co-op row comes first, so the second case also checks that the room buttons give way to
  // the solo start again.
  for (const Case& c : {Case{"301", true, "UI_Room_SingleBattle", false}, Case{"202", false, "UI_Battle_Start", true}}) {
    SetLevel(50);
    DayActivityPanel* panel = Open(c.activity);
    ASSERT_NE(panel, nullptr);
    StepFor(1.5f);
    const DayActivitySceneUI& card = *panel->NowDayActivitySceneUI;
    EXPECT_EQ(Shown(card.NetButton), c.rooms) << c.activity;
    EXPECT_EQ(Shown(card.CreateRoomButton), c.rooms) << c.activity;
    EXPECT_EQ(Shown(card.StartButton), !c.rooms) << c.activity;
    EXPECT_EQ(card.StartText->text, c.label) << c.activity;
    EXPECT_EQ(Shown(card.ResetCountDownTime), c.countdown) << c.activity;
    if (c.countdown) {
      EXPECT_EQ(card.ResetCountDownTime->text.rfind("UI_ResetTime", 0), 0u);
    }
  }
}

TEST_F(TrialWindowsTest, ACardBelowTheAccountsLevelAndFightValueIsMarked) {
  // Level 10 chooses D2, whose minimum is 10, so meeting the minimum exactly must not mark the
  // card. D3 asks for 15 and must.
  SetLevel(10);
  DayActivityPanel* panel = Open("202");
  ASSERT_NE(panel, nullptr);
  DayActivitySceneUI& card = *panel->NowDayActivitySceneUI;
  EXPECT_EQ(card.Level->text, "10");
  EXPECT_FALSE(Shown(card.LevelCheckMask));
  card.SetSceneStaticData(SceneStaticData::GetStaticData("D3"));
  EXPECT_EQ(card.Level->text, "15");
  EXPECT_EQ(card.Level->color.g, 0.0f) << "red";
  EXPECT_TRUE(Shown(card.LevelCheckMask));
  // A null stage has to clear what D3 left behind: the texts, the mask and the icon.
  card.SetSceneStaticData(nullptr);
  EXPECT_EQ(card.Name->text, "");
  EXPECT_EQ(card.Level->text, "");
  EXPECT_FALSE(Shown(card.LevelCheckMask));
  EXPECT_FALSE(Shown(card.SceneIcon));
}

class ElementTrialTest : public TrialWindowsTest {
 protected:
  ElementActivityPanel* OpenElement() {
    ElementActivityPanel* panel = Make<ElementActivityPanel>(std::string(ElementActivityPanel::Name));
    // The panel draws today's row in its Start, which needs frames to run.
    Frames(3);
    return panel;
  }
  // Gives each card as its stage ID, with a suffix while its lock is shown, so one comparison
  // covers content, order and locks.
  static std::vector<std::string> Cards(const ElementActivityPanel& inPanel) {
    std::vector<std::string> ids;
    for (const auto& card : inPanel.ElementActivitySceneUIList)
      ids.push_back(card->Scene->ID + (Shown(card->Lock) ? "-locked" : ""));
    return ids;
  }
};

TEST_F(ElementTrialTest, TodaysRowIsShownAndAnotherDaysStagesAreAllLocked) {
  ElementActivityPanel* panel = OpenElement();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->DayOfWeekToggles[kToday]->isOn());
  EXPECT_EQ(Cards(*panel), (std::vector<std::string>{"X1", "X2-locked"}));
  ASSERT_TRUE(panel->NowElementActivitySceneUI);
  EXPECT_EQ(panel->NowElementActivitySceneUI->Scene->ID, "X1");
  EXPECT_TRUE(Shown(panel->StartButton));

  // Day 4 belongs to row 204. Y1 asks for no fight value, so its lock can come only from the day.
  panel->DayOfWeekToggles[kToday + 1]->SetIsOn(true);
  Frames(2);
  EXPECT_EQ(Cards(*panel), (std::vector<std::string>{"Y1-locked", "Y2-locked"}));
  ASSERT_TRUE(panel->NowElementActivitySceneUI);
  EXPECT_EQ(panel->NowElementActivitySceneUI->Scene->ID, "Y1") << "nothing playable: the first card stays chosen";
  EXPECT_FALSE(Shown(panel->StartButton));
}

TEST_F(ElementTrialTest, ADayWithoutARowChoosesNothing) {
  InitActivities(false);
  ElementActivityPanel* panel = OpenElement();
  ASSERT_NE(panel, nullptr);
  // A card must be chosen before the switch to Sunday, or the last checks would pass without
  // anything having been cleared.
  ASSERT_TRUE(panel->NowElementActivitySceneUI);
  panel->DayOfWeekToggles[0]->SetIsOn(true);
  Frames(2);
  EXPECT_TRUE(panel->ElementActivitySceneUIList.empty());
  EXPECT_FALSE(panel->NowElementActivitySceneUI);
  EXPECT_FALSE(Shown(panel->StartButton));
}

}  // namespace
