/*
 * Runs the chapter list panel inside a built lobby: opening it, the area strip, the list per area,
 * the countdown, the row marks, taps and the replay of saved re-openers. Progress that decides the
 * starting chapter is recorded before the panel opens, because the list reads it while being
 * built; progress added later needs a Refresh of the row before its marks are checked. Panels open
 * asynchronously, so frames are run between an action and the checks on it.
 */
#include "lobby/stages/AdventureListUIControl.h"

#include "engine/runtime/Time.h"
#include "events/ActivityManager.h"
#include "foundation/core/TimeHelper.h"
#include "lobby/stages/testing/StageListFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

namespace {

using stages_testing::StageListTest;

class AdventureListUIControlTest : public StageListTest {
 protected:
  // The row bound to the chapter, by its object name.
  AdventureListObject* Row(AdventureListUIControl* panel, const std::string& id) {
    // Searches the bound rows only, so a chapter whose cell the list has not filled gives null.
    for (auto& [index, row] : panel->ObjectMap)
      if (row && row->gameObject()->name() == "StageClass_" + id) return row.get();
    return nullptr;
  }
  // An unset reference reads as hidden, so only a true result shows that the mark exists.
  static bool Shows(const engine::Ref<engine::GameObject>& mark) { return mark && mark->activeSelf(); }
};

TEST_F(AdventureListUIControlTest, TheStartButtonOpensTheMainAreaThroughTheToolBarWithAReOpener) {
  BuildLobby();
  Account();
  home->OnStartButtonClick();
  Frames(4);
  ASSERT_TRUE(CanvasControl::Instance()->IsPanelShow(AdventureListUIControl::Name));
  AdventureListUIControl* panel = nullptr;
  // The panel is loaded by now, so the callback is expected to run within the call: the pointer is
  // read next without another frame.
  AdventureListUIControl::GetPanel([&panel](AdventureListUIControl* p) { panel = p; });
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(bar->NowPanel(), panel->gameObject());
  EXPECT_EQ(LobbyToolBar::SaveLoadActions().size(), 1u);
  EXPECT_EQ(panel->gameObject()->name(), "AdventureListUIControl");
  EXPECT_FALSE(panel->CenterScrollRect->gameObject()->activeSelf());
  EXPECT_EQ(panel->CenterScrollRect->gameObject()->name(), "ScrollView_Prefab");
  // The empty id comes first. It is the training chapter, whose row is looked up below as "C".
  EXPECT_EQ(panel->ClassDataList, (std::vector<std::string>{"", "1", "2", "3"}));
  EXPECT_TRUE(panel->SelectButtonGroup->gameObject()->activeSelf()) << "two areas: the strip shows";
  ASSERT_NE(Row(panel, "C"), nullptr) << "the training chapter's row";
  ASSERT_NE(Row(panel, "1"), nullptr);
  EXPECT_EQ(panel->CenterScrollRectMap.at("")->gameObject()->name(), "ScrollView");
}

TEST_F(AdventureListUIControlTest, OneActiveAreaHidesTheStrip) {
  ASSERT_TRUE(SceneAreaStaticData::InitStaticData("AreaID,TitleKey,VersionControls\n,A_Main,\n1,A_Side,63\n", true));
  BuildLobby();
  BaseBitData bits;
  bits.Bytes.assign(8, 0);
  // Has to be set before the panel opens, since Start builds the area list from it. The side area
  // carries a version control and the main area has none, which leaves one area in the list.
  Account().VersionControlInfo = bits.GetBitString();
  AdventureListUIControl* panel = OpenChapters();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->AreaDataList, std::vector<std::string>{""});
  EXPECT_FALSE(panel->SelectButtonGroup->gameObject()->activeSelf());
}

TEST_F(AdventureListUIControlTest, AnotherAreaRebuildsItsListCentredOnTheFurthestChapterWithTheCountdown) {
  BuildLobby();
  Reach("201");
  AdventureListUIControl* panel = OpenChapters();
  ASSERT_NE(panel, nullptr);
  // The list is "", "1", "2", "3", so chapter 2 sits at index 2 only because the empty id takes
  // index 0.
  EXPECT_EQ(panel->GetStartIndex(), 2) << "chapter 2 is the furthest reached";
  EXPECT_EQ(panel->CenterScrollRectMap.at("")->_NowTargetIndex, 2);
  AdventureListObject* second = Row(panel, "2");
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(second->Select());

  ::CenterScrollRect* mainList = panel->CenterScrollRectMap.at("").get();
  // The first listed chapter already belongs to the area with the empty id, so this tap ends at
  // the guard and no second list is made.
  panel->OnClickAreaButton({"", "Main", nullptr});
  EXPECT_EQ(panel->CenterScrollRectMap.size(), 1u) << "the area shown: nothing happens";
  EXPECT_FALSE(Shows(panel->ResetTimeObj));

  // Ninety seconds read as 01:30, and the text keeps its "01:" until fewer than 60 are left, which
  // gives the check below 30 seconds of room.
  Game()->AccountManager->ActivityManager->OutcastEndTimeList["1"] = TimeHelper::NowTime() + std::chrono::duration_cast<DateTime::Ticks>(std::chrono::seconds(90));
  panel->OnClickAreaButton({"1", "Side", nullptr});
  EXPECT_EQ(panel->ClassDataList, std::vector<std::string>{"7"});
  EXPECT_TRUE(panel->isOutcast);
  EXPECT_TRUE(Shows(panel->ResetTimeObj));
  // The area's id is empty, so nothing follows the underscore in the name of the hidden list.
  EXPECT_EQ(mainList->gameObject()->name(), "ScrollView_");
  EXPECT_FALSE(mainList->gameObject()->activeSelf());
  EXPECT_EQ(panel->CenterScrollRectMap.at("1")->gameObject()->name(), "ScrollView");
  // Update has not set its time mark so far, because isOutcast was false. One frame is therefore
  // enough for the first text.
  Frames(1);
  const std::string first = panel->ResetTime->text;
  EXPECT_EQ(first.substr(0, 3), "01:") << first;
  Frames(5);
  EXPECT_EQ(panel->ResetTime->text, first) << "rebuilt at most once a second";

  panel->OnClickAreaButton({"", "Main", nullptr});
  EXPECT_FALSE(panel->isOutcast);
  EXPECT_FALSE(Shows(panel->ResetTimeObj));
  EXPECT_EQ(panel->CenterScrollRectMap.at("")->gameObject()->name(), "ScrollView");
}

TEST_F(AdventureListUIControlTest, RowsShowLockNewClearedStarsAndTheRewardDot) {
  BuildLobby();
  Reach("103");  // chapter 1: only its story stage, no stars
  AdventureListUIControl* panel = OpenChapters();
  ASSERT_NE(panel, nullptr);
  AdventureListObject* one = Row(panel, "1");
  AdventureListObject* two = Row(panel, "2");
  AdventureListObject* training = Row(panel, "C");
  ASSERT_TRUE(one && two && training);
  EXPECT_FALSE(Shows(one->LockObj));
  EXPECT_TRUE(Shows(one->NewObj));
  // Four stages at three stars each make the 12. The only record is the story stage's, so the row
  // is unlocked and new with nothing earned.
  EXPECT_EQ(one->StarText->text, "0/12") << "four normal stages, the story stage counting nothing";
  EXPECT_TRUE(Shows(two->LockObj));
  for (const auto& mark : {training->LockObj, training->NewObj, training->ClearObj, training->Star, training->RemindObj})
    EXPECT_FALSE(Shows(mark));

  // Gives stage 101 three stars. With a normal record present the story record no longer decides
  // the new mark, and 3 earned turns it off.
  Reach("101", "111");
  // A row does not watch the account; its marks change only when it is redrawn.
  one->Refresh();
  EXPECT_FALSE(Shows(one->NewObj));
  EXPECT_EQ(one->StarText->text, "3/12");
  EXPECT_TRUE(Shows(one->RemindObj)) << "step 1 needs 3 stars and is not claimed";
  // With step 1 claimed, the dot can go out only because steps 2 and 3 need more than the 3 stars
  // earned so far.
  Account().ClassStarGetStepReward("1", 1, 1);
  one->Refresh();
  EXPECT_FALSE(Shows(one->RemindObj)) << "every reached step claimed";

  // Three more stages at three stars add 9 to the 3 already earned, which reaches the total of 12
  // and with it the two steps left.
  for (const char* id : {"102", "104", "106"}) Reach(id, "111");
  one->Refresh();
  EXPECT_EQ(one->StarText->text, "12/12");
  EXPECT_TRUE(Shows(one->ClearObj));
  EXPECT_TRUE(Shows(one->RemindObj)) << "steps 2 and 3 reached";
}

TEST_F(AdventureListUIControlTest, ALockedRowIgnoresTapsAndAnOpenOneOpensItsStageList) {
  BuildLobby();
  Reach("101");
  AdventureListUIControl* panel = OpenChapters();
  ASSERT_NE(panel, nullptr);
  // Chapter 2 has no record, so its lock is active and the tap ends in OnClick before the panel
  // hears of it.
  Row(panel, "2")->OnClick();
  Frames(1);
  EXPECT_FALSE(CanvasControl::Instance()->ContainPanel(AdventureSubListUIControl::Name));
  Row(panel, "1")->OnClick();
  Frames(4);
  EXPECT_TRUE(CanvasControl::Instance()->IsPanelShow(AdventureSubListUIControl::Name));
  // One re-opener comes from the chapter list and one from the stage list opened on top of it.
  EXPECT_EQ(LobbyToolBar::SaveLoadActions().size(), 2u);
}

TEST_F(AdventureListUIControlTest, AfterABattleTheReplayBringsBackTheChapterListUnderTheStageList) {
  BuildLobby();
  Reach("101");
  Reach("102");
  AdventureListUIControl* panel = OpenChapters();
  ASSERT_NE(panel, nullptr);
  Row(panel, "1")->OnClick();
  Frames(4);
  ASSERT_EQ(LobbyToolBar::SaveLoadActions().size(), 2u);
  AdventureSubListUIControl* stages = nullptr;
  CanvasControl::Instance()->GetPanelAsync<AdventureSubListUIControl>(
      std::string(AdventureSubListUIControl::Name), [&stages](AdventureSubListUIControl* p) { stages = p; });
  ASSERT_NE(stages, nullptr);
  // Stage 101 is chosen although 102 was reached after it, so the last check can tell the chosen
  // stage from the last one reached.
  stages->ProcessInfo(SceneStaticData::GetStaticData("101"), false);

  // The re-openers are copied here and put back once the new lobby stands, so the replay starts
  // from a known list whatever the scene change does to the old one.
  std::vector<LobbyToolBar::ReOpener> saved = LobbyToolBar::SaveLoadActions();
  CanvasControl::OnChangeScene();
  Frames(1);
  BuildLobby();
  LobbyToolBar::SaveLoadActions() = saved;
  bool done = false;
  bar->LoadPrePanel([&done] { done = true; });
  rt().RunUntil([&done] { return done; }, 60);
  ASSERT_TRUE(done);
  // The order matters as well as the count: the chapter list has to lie under the stage list.
  ASSERT_EQ(bar->HistoryPanels.size(), 2u);
  EXPECT_NE(bar->HistoryPanels[0]->GetComponent<AdventureListUIControl>(), nullptr);
  AdventureSubListUIControl* again = bar->HistoryPanels[1]->GetComponent<AdventureSubListUIControl>();
  ASSERT_NE(again, nullptr);
  ASSERT_NE(again->SelectStaticData(), nullptr);
  EXPECT_EQ(again->SelectStaticData()->ID, "101") << "the stage last chosen, not the last reached";
}

TEST_F(AdventureListUIControlTest, AReOpenerFinishesAlsoWhenThePanelCannotBeHad) {
  BuildLobby();
  ASSERT_NE(OpenChapters(), nullptr);
  ASSERT_EQ(LobbyToolBar::SaveLoadActions().size(), 1u);
  // Taken as a copy, because the clear that follows destroys the stored element.
  LobbyToolBar::ReOpener reopen = LobbyToolBar::SaveLoadActions().back();
  LobbyToolBar::SaveLoadActions().clear();

  // A new scene whose content has lost the template.
  CanvasControl::OnChangeScene();
  Frames(1);
  std::filesystem::remove(root_ / "content" / "UI" / "Stage" / "AdventureListUIControl.prefab");
  // The cache is emptied along with the file; a template still held there could let the panel open
  // after all.
  FileSystem::Instance().GameObjectCacheMap.clear();
  bool finished = false;
  reopen([&finished] { finished = true; });
  rt().RunUntil([&finished] { return finished; }, 30);
  EXPECT_TRUE(finished);
  // A failed opening returns before it appends, so the replay leaves no re-opener behind.
  EXPECT_TRUE(LobbyToolBar::SaveLoadActions().empty());
}

}  // namespace
