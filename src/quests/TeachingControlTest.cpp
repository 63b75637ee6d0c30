/*
 * Drives the tutorial driver through small tables that each test loads itself. Tests mark earlier
 * tutorials as finished, offer ids through StartTeach or ask ActiveCheck directly, then let frames
 * or seconds pass so that the panel loads and the cover check runs. Results are read from the
 * driver's state, the panel and the save requests. The cover tests share a helper that starts one
 * step with a target.
 */
#include "quests/testing/TeachingFixture.h"

#include "app/AppServices.h"
#include "battle/model/SceneData.h"
#include "items/model/ItemData.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using quest_testing::TeachingTest;
using Cols = std::map<std::string, std::string>;

// A one-step tutorial that needs no target.
Cols Talk(int inID, Cols inMore = {}) {
  // These columns are written after the caller's, so they win over the same names in inMore.
  inMore["ID"] = std::to_string(inID);
  inMore["ShowType"] = "1";
  inMore["Info2"] = "Teach_Talk";
  return inMore;
}

TEST_F(TeachingTest, OfLobbyOffersOnlyTheFirstThatPassesStartsAndNothingIsSaved) {
  Load({Talk(10), Talk(11), Talk(12)});
  Finished({10});
  // 10 is refused as finished and 11 takes the running id at once, so 12 is refused although its
  // own conditions hold. The id is set before a single frame has passed.
  for (const char* id : {"10", "11", "12"}) TeachingControl::StartTeach(id);
  EXPECT_EQ(control->_NowTeachingID, 11);
  EXPECT_TRUE(control->IsInTeaching());
  Frames(5);
  ASSERT_TRUE(PanelShown());
  EXPECT_EQ(Panel()->NowTeachingID, 11);
  EXPECT_EQ(control->TeachingUIPanel.get(), Panel());
  EXPECT_TRUE(http->Routes(std::string(TeachingManager::SaveTeachingRoute)).empty());
}

TEST_F(TeachingTest, ADisabledTutorialIsSavedOnceAndNeverShown) {
  Load({Talk(20, {{"Condition_TeachID_Disable", "5"}})});
  Finished({5});
  TeachingControl::StartTeach("20");
  // The first offer has already set the finished bit, so this one is refused earlier and posts
  // nothing.
  TeachingControl::StartTeach("20");
  Frames(5);
  EXPECT_EQ(Saves(20), 1);
  EXPECT_FALSE(control->IsInTeaching());
  EXPECT_FALSE(PanelShown());
}

TEST_F(TeachingTest, AFirstFailureTutorialWaitsForTheFlag) {
  Load({Talk(30, {{"FisrtFail", "1"}})});
  bool flag = false;
  LoginServices::Current().BusinessActivityManager.FirstFailGameRecord = [&flag] { return flag; };
  // ActiveCheck is asked directly because it leaves the running id at 0, so the same tutorial can
  // be tested again once the flag changes.
  EXPECT_FALSE(control->ActiveCheck(30));
  flag = true;
  EXPECT_TRUE(control->ActiveCheck(30));
}

TEST_F(TeachingTest, TheStartConditionsOfTheFirstRow) {
  struct Case {
    const char* name;
    Cols columns;
    std::function<void(::AccountData&)> setup;
    bool starts;
  };
  const auto item = [](const char* id, int count) {
    return [id, count](::AccountData& a) {
      ItemData owned;
      owned._StaticID = id;
      owned.Count = count;
      a.Items.push_back(owned);
    };
  };
  const auto scene = [](const char* stars) {
    return [stars](::AccountData& a) { a.Scenes.push_back(SceneData{"101", stars}); };
  };
  // A '-' is not part of an id: "-3001" is met by owning 3001, and a lone '-' asks for nothing.
  // For stages a scene record alone is not enough, as "000" fails where "100" passes.
  const Case cases[] = {
      {"no condition", {}, {}, true},
      {"an item list of '-' is none", {{"Condition_Item", "-"}}, {}, true},
      {"a missing item", {{"Condition_Item", "3001"}}, {}, false},
      {"an owned item, whatever its count", {{"Condition_Item", "-3001"}}, item("3001", 0), true},
      {"an item that must not be owned", {{"Condition_NoItem", "3001"}}, item("3001", 4), false},
      {"a hero not owned", {{"Condition_Role", "2"}}, {}, false},
      {"an uncleared stage", {{"Condition_Stage", "101"}}, scene("000"), false},
      {"a cleared stage", {{"Condition_Stage", "101"}}, scene("100"), true},
      {"an unfinished earlier tutorial", {{"Condition_TeachID", "7"}}, {}, false},
      {"a feature switch that is off", {{"Version", "3"}}, {}, false},
  };
  for (const Case& c : cases) {
    Load({Talk(40, c.columns)});
    // Items and scenes are emptied for each case, so that what one setup adds cannot satisfy the
    // next.
    account().Items.clear();
    account().Scenes.clear();
    if (c.setup) c.setup(account());
    EXPECT_EQ(control->ActiveCheck(40), c.starts) << c.name;
  }
}

TEST_F(TeachingTest, TheEndOffersTheFollowUpWithItsStartTest) {
  Load({Talk(50, {{"ContinueTeachID", "51"}}), Talk(51), Talk(52, {{"ContinueTeachID", "53"}}), Talk(53)});
  Finished({53});
  TeachingControl::StartTeach("50");
  Frames(3);
  ASSERT_TRUE(PanelShown());
  // Each tutorial here has one step, so OnNext ends it, and the follow-up holds the running id
  // before the call returns.
  Panel()->OnNext();
  EXPECT_EQ(control->_NowTeachingID, 51) << "the follow-up runs";
  Frames(3);
  EXPECT_TRUE(PanelShown()) << "on the same panel, left up";
  EXPECT_EQ(Panel()->NowTeachingID, 51);
  Panel()->OnNext();
  EXPECT_FALSE(control->IsInTeaching());
  // 53 is already finished, so the end of 52 offers it in vain and the driver becomes idle.
  TeachingControl::StartTeach("52");
  Frames(3);
  Panel()->OnNext();
  EXPECT_FALSE(control->IsInTeaching()) << "a finished follow-up starts nothing";
  EXPECT_EQ(Saves(50), 1);
  EXPECT_EQ(Saves(52), 1);
}

class TeachingCover : public TeachingTest {
 protected:
  void StartOn(const std::string& inFocus) {
    Load({{{"ID", "60"}, {"ShowType", "0"}, {"Focus", inFocus}, {"Info2", "Teach_Tap"}}});
    TeachingControl::StartTeach("60");
    Frames(3);
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_TRUE(PanelShown());
    ASSERT_NE(Panel()->FocusObject(), nullptr);
  }
  int StepsShown(const engine::testing::LogCapture& inLog) const { return inLog.Count("[TeachingUIPanel] tutorial 60 step:"); }
};

TEST_F(TeachingCover, AModalPanelPausesWithinHalfASecondAndItsClosingReplaysTheStep) {
  Target("Target");
  StartOn("Target");
  // Created after the step was first shown, so the count covers replays alone.
  engine::testing::LogCapture log;
  engine::GameObject* modal = Panel("Modal");
  // Slightly longer than the 0.5 s between cover checks, so at least one check has run.
  Seconds(0.6f);
  EXPECT_TRUE(control->_IsPause);
  EXPECT_FALSE(PanelShown());
  EXPECT_EQ(StepsShown(log), 0);
  modal->SetActive(false);
  Seconds(0.6f);
  EXPECT_FALSE(control->_IsPause);
  EXPECT_TRUE(PanelShown());
  EXPECT_EQ(StepsShown(log), 1) << "the step shows again from its beginning";
}

TEST_F(TeachingCover, APanelHoldingAControlNamedLikeTheTargetIsNoCover) {
  Target("Target");
  StartOn("Target");
  engine::GameObject* modal = Panel("Modal");
  // This button is the sole difference from the modal panel that pauses the step in the test
  // above.
  Child(modal, "Target")->AddComponent<engine::Button>();
  Seconds(1);
  EXPECT_FALSE(control->_IsPause);
}

TEST_F(TeachingCover, AStepOnTheToolBarIsNeverPaused) {
  // The name contains "LobbyToolBar", which exempts the step before the canvas is searched at all.
  Child(bar->gameObject(), "LobbyToolBarShop")->AddComponent<engine::Button>();
  StartOn("LobbyToolBarShop");
  Panel("Modal");
  Seconds(1);
  EXPECT_FALSE(control->_IsPause);
  EXPECT_TRUE(PanelShown());
}

TEST_F(TeachingCover, AboveThePanelOnTheDialogCanvasCoversInTheLobbyOnly) {
  Target("Target");
  StartOn("Target");
  Child(dialogCanvas->gameObject(), "Popup");
  bool inBattle = true;
  // The lambda reads the local by reference, so the test can leave the battle without restarting
  // the tutorial.
  services().BattleStageControl.Exists = [&inBattle] { return inBattle; };
  Seconds(1);
  EXPECT_FALSE(control->_IsPause) << "in battle";
  inBattle = false;
  Seconds(0.6f);
  EXPECT_TRUE(control->_IsPause) << "in the lobby";
}

}  // namespace
