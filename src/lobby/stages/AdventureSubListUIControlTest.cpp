/*
 * Drives the stage list panel against a built lobby, checking which stages a chapter lists, which
 * stage is selected, and what entering, resetting, reading a story or reopening leads to. Each
 * test builds the lobby, records stages as reached, opens the panel by chapter or by stage, calls
 * the panel's handlers directly and reads the widgets, message boxes, scripted requests or
 * captured log. Opening, entering and re-opening can finish in a later frame, so tests advance
 * frames or wait for a callback before such checks. The tests share the fixture's tables and
 * account, so the stage ids, limits and prices they expect come from that data.
 */
#include "lobby/stages/AdventureSubListUIControl.h"

#include "battle/stage/StageControl.h"
#include "engine/testing/LogCapture.h"
#include "lobby/stages/testing/StageListFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using eType = SceneStaticData::eType;
using stages_testing::StageListTest;

class AdventureSubListUIControlTest : public StageListTest {
 protected:
  // The shown rows' stage ids, in list order.
  static std::vector<std::string> RowIDs(AdventureSubListUIControl* panel) {
    // Reads the cells on screen, not the panel's data, so it checks the drawn rows separately from
    // StaticDataList.
    std::vector<std::string> ids;
    for (engine::Transform* cell : panel->StageList->ShownCells()) ids.push_back(cell->gameObject()->name());
    return ids;
  }
  // A missing selection becomes "none", so a comparison fails with readable text instead of
  // dereferencing null.
  static std::string Selected(AdventureSubListUIControl* panel) {
    const SceneStaticData* stage = panel->SelectStaticData();
    return stage ? stage->ID : std::string("none");
  }
  // A description being played, whose function key the lobby reads.
  void PlayFrom(const std::string& inFunction) {
    StageControl* stages = StageControl::Current();
    // A failed ASSERT here leaves only this helper; the calling test carries on.
    ASSERT_NE(stages, nullptr);
    stages->CurrentLevelInfo = std::make_shared<LoadLevelInfo>("lobby", true);
    stages->SetOpenUIFunction(inFunction);
  }
};

// The empty chapter id names the training chapter. It has no normal and elite lists to choose
// between, so the toggles are hidden, and entering its first stage raises a confirm box first.
TEST_F(AdventureSubListUIControlTest, TheTrainingChapterListsTheTutorialAndTheSkillTestAndAsksBeforeBattle) {
  BuildLobby();
  AdventureSubListUIControl* panel = OpenStages("");
  ASSERT_NE(panel, nullptr);
  // The data keeps bare ids, while the rows carry the "SceneID_" prefix; both must be in the same
  // order.
  EXPECT_EQ(panel->StaticDataList, (std::vector<std::string>{"1", "9"}));
  EXPECT_EQ(RowIDs(panel), (std::vector<std::string>{"SceneID_1", "SceneID_9"}));
  EXPECT_EQ(Selected(panel), "1");
  EXPECT_FALSE(Active(panel->TapModeObj));
  EXPECT_TRUE(Active(panel->TeachingInfo));
  EXPECT_TRUE(Active(panel->BattleButton));
  EXPECT_EQ(bar->NowPanel(), panel->gameObject());
  EXPECT_EQ(LobbyToolBar::SaveLoadActions().size(), 1u);

  panel->OnEnterScene();
  EXPECT_EQ(Boxes(), (std::vector<std::pair<std::string, std::string>>{{"UI_MsgBox_Confirm", "UI_MsgBox_PlayFirstScene"}}));
}

// Story stage 103 sits among the normal stages, and the elite list holds 105 alone. Opening on the
// story stage itself gives a third list of only that type, where neither toggle is on.
TEST_F(AdventureSubListUIControlTest, TheNormalListTakesTheStoryStagesAndTheEliteListDoesNot) {
  BuildLobby();
  struct Case {
    bool normal;
    std::vector<std::string> ids;
    bool normalOn, eliteOn;
  };
  for (const Case& c : {Case{true, {"101", "102", "103", "104", "106"}, true, false},
                        Case{false, {"105"}, false, true}}) {
    AdventureSubListUIControl* panel = OpenStages("1", c.normal);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->StaticDataList, c.ids) << c.normal;
    EXPECT_TRUE(Active(panel->TapModeObj));
    EXPECT_EQ(panel->NormalToggle->isOn(), c.normalOn);
    EXPECT_EQ(panel->EliteToggle->isOn(), c.eliteOn);
    EXPECT_TRUE(panel->NormalToggle->interactable && panel->EliteToggle->interactable);
    EXPECT_EQ(panel->StaticDataList, c.ids) << "setting the toggles does not list again";
  }
  AdventureSubListUIControl* story = OpenOnStage("103");
  ASSERT_NE(story, nullptr);
  EXPECT_EQ(story->StaticDataList, std::vector<std::string>{"103"});
  EXPECT_FALSE(story->NormalToggle->isOn() || story->EliteToggle->isOn());
}

// The choice is made anew on each opening by chapter: with nothing reached it falls to 101, and
// once 101 and 106 are reached it moves to 106, the later one in the list.
TEST_F(AdventureSubListUIControlTest, WithoutASelectionTheLastReachedStageIsChosenOrElseTheFirstWithoutBattle) {
  BuildLobby();
  AdventureSubListUIControl* panel = OpenStages("1");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(Selected(panel), "101");
  EXPECT_FALSE(Active(panel->BattleButton)) << "a stage not yet reached cannot be entered";
  EXPECT_TRUE(Active(panel->BattleInfo));
  EXPECT_EQ(panel->BattleInfo_ToDayCountText->text, "0");

  Reach("101", "111");
  // The third argument is the number of attempts made today: one used of a limit of two leaves the
  // "1/2" expected below.
  Reach("106", "100", 1);
  panel = OpenStages("1");
  EXPECT_EQ(Selected(panel), "106");
  EXPECT_TRUE(Active(panel->BattleButton));
  EXPECT_EQ(panel->BattleInfo_ToDayCountText->text, "1/2") << "attempts left, then the limit";
  EXPECT_EQ(panel->StageList->requestedIndex(), 1) << "index 4 of 5, lowered to count - 4";
  // Exactly one shown row may be marked, so every row is compared, not just the chosen one.
  for (engine::Transform* cell : panel->StageList->ShownCells()) {
    AdventureSubListObject* row = cell->gameObject()->GetComponent<AdventureSubListObject>();
    EXPECT_EQ(row->Select(), row->SceneID() == "106") << row->SceneID();
  }

  panel->ProcessInfo(SceneStaticData::GetStaticData("103"), false);
  EXPECT_TRUE(Active(panel->StoryInfo));
  EXPECT_TRUE(Active(panel->StoryButton));
  EXPECT_FALSE(Active(panel->BattleButton));
  EXPECT_EQ(panel->StoryInfo_Text->text, "D_103");
}

TEST_F(AdventureSubListUIControlTest, AStoryThatNamesNoSceneTellsThePlayerInsteadOfLoading) {
  BuildLobby();
  Reach("103");
  AdventureSubListUIControl* panel = OpenOnStage("103");
  ASSERT_NE(panel, nullptr);
  // The capture starts after the panel is open, so only what OnLookStory logs is judged.
  engine::testing::LogCapture log;
  panel->OnLookStory();
  EXPECT_EQ(Boxes(), (std::vector<std::pair<std::string, std::string>>{{"UI_MsgBox_Msg", "UI_MsgBox_StageNoScene"}}));
  EXPECT_FALSE(log.Contains("LoadLevel!!!")) << log.Text();

  // Edits the table row in place. The panel finds its stage by id on each call, so the second
  // OnLookStory sees the new scene name without reopening.
  SceneStaticData::GetStaticData("103")->LevelName = "battle_forest";
  panel->OnLookStory();
  EXPECT_TRUE(log.Contains("LoadLevel!!! ID:103, Name:battle_forest")) << log.Text();
  // The box from the first call is still open, so a count of one means the second call added none.
  EXPECT_EQ(Boxes().size(), 1u) << "a story with its scene asks nothing";
}

// The area's chapters form a ring whose first entry is the training chapter "" and whose last is
// "3". Going left twice from "1" passes "" and lands on "3"; one step right returns to "".
TEST_F(AdventureSubListUIControlTest, TheArrowsWrapBothWaysWithinTheArea) {
  BuildLobby();
  Reach("101");
  AdventureSubListUIControl* panel = OpenStages("1");
  ASSERT_NE(panel, nullptr);
  panel->OnClickChangeClassLeft();
  Frames(1);
  EXPECT_EQ(panel->SelectClassID, "") << "left of chapter 1 is the training chapter";
  panel->OnClickChangeClassLeft();
  Frames(1);
  EXPECT_EQ(panel->SelectClassID, "3") << "left of the first wraps to the last";
  panel->OnClickChangeClassRight();
  Frames(1);
  EXPECT_EQ(panel->SelectClassID, "") << "right of the last wraps to the first";
  EXPECT_EQ(LobbyToolBar::SaveLoadActions().size(), 1u) << "each arrow swaps this panel's re-opener";
}

TEST_F(AdventureSubListUIControlTest, ABattlesFunctionKeyOpensItsStageAndStartsTheReturnTutorialsOnlyWithoutAStar) {
  BuildLobby();
  Reach("102", "000");
  // Names tutorial 9 as the one started on return to a stage; the log line "StartTeach 9" is the
  // evidence looked for below.
  TeachingStaticData::GetStaticDataList_BackToStage() = {9};
  AdventureSubListUIControl* panel = OpenStages("1");
  ASSERT_NE(panel, nullptr);
  PlayFrom("Equip");
  EXPECT_FALSE(panel->OpenFunction("Equip"));
  EXPECT_EQ(StageControl::Current()->OpenUIFunction(), "Equip") << "not ours: left for its owner";
  // The stage control still holds "Equip" from the call before. It is emptied because the key
  // passed in has the NextStage prefix, even though no stage 777 exists.
  EXPECT_FALSE(panel->OpenFunction("NextStage-777"));
  EXPECT_EQ(StageControl::Current()->OpenUIFunction(), "") << "an unknown stage is cleared and ignored";

  struct Case {
    std::string stars;
    bool teaches;
  };
  // A single star in any place counts: "010" has missed the first star and still starts no
  // tutorial.
  for (const Case& c : {Case{"000", true}, Case{"010", false}}) {
    Reach("102", c.stars);
    PlayFrom("NextStage-102");
    // A fresh capture for each case keeps the first case's tutorial line from being found in the
    // second.
    engine::testing::LogCapture log;
    EXPECT_TRUE(panel->OpenFunction("NextStage-102"));
    EXPECT_EQ(Selected(panel), "102");
    EXPECT_EQ(StageControl::Current()->OpenUIFunction(), "");
    bool taught = false;
    for (const auto& line : log.Lines()) taught |= line.text.find("StartTeach 9") != std::string::npos;
    EXPECT_EQ(taught, c.teaches) << c.stars;
  }
}

// Without a daily limit the text shows attempts made, here 7, rather than attempts left. Entering
// hands the stage id to the entry panel, which becomes the current one, provided the energy covers
// the cost.
TEST_F(AdventureSubListUIControlTest, AnUnlimitedStageCountsTodayAndEntersAfterTheEnergyCheck) {
  BuildLobby();
  Reach("101", "111", 7);
  EnterSceneUIControl* entry = PlaceEnterScene();
  AdventureSubListUIControl* panel = OpenOnStage("101");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->BattleInfo_ToDayCountText->text, "7");
  panel->OnEnterScene();
  Frames(1);
  EXPECT_EQ(entry->EnterSceneID, "101");
  EXPECT_EQ(bar->NowPanel(), entry->gameObject());

  Account().Info->Energy = 5;  // the eighth attempt costs 10
  // Drops the id left by the first entry, so an empty value afterwards proves the refused attempt
  // handed nothing over.
  entry->EnterSceneID.clear();
  panel->OnEnterScene();
  Frames(1);
  EXPECT_EQ(entry->EnterSceneID, "") << "short of energy";
  EXPECT_EQ(Boxes().back(), (std::pair<std::string, std::string>{"UI_MsgBox_Msg", "UI_MsgBox_EnergyNotEnough"}));
}

// Stage 104 allows three attempts and two resets, priced 10 and then 20; a third reset is refused.
// Stage 106 allows two attempts and offers no reset, so it gets a different text. In none of these
// cases may the entry panel receive a stage.
TEST_F(AdventureSubListUIControlTest, AUsedUpLimitOffersItsResetsInOrderAndThenRefuses) {
  BuildLobby();
  EnterSceneUIControl* entry = PlaceEnterScene();
  struct Case {
    std::string stage;
    int resets;
    std::pair<std::string, std::string> box;
    std::string gold;
  };
  const std::vector<Case> cases = {
      {"104", 0, {"UI_MsgBox_Confirm", "UI_MsgBox_TimesNotEnough"}, "10"},
      {"104", 1, {"UI_MsgBox_Confirm", "UI_MsgBox_TimesNotEnough"}, "20"},
      {"104", 2, {"UI_MsgBox_ResetTimesNotEnough", "UI_MsgBox_ResetTimesNotEnough"}, ""},
      {"106", 0, {"UI_MsgBox_Confirm", "UI_MsgBox_TimesUsedUp"}, ""},
  };
  for (const Case& c : cases) {
    // Boxes of the previous case must be gone, frame included, because exactly one box is expected
    // below.
    MessageBoxControl::DestroyAllBox();
    Frames(1);
    // Uses up the limit exactly: three attempts for 104, two for 106. The last argument is the
    // number of resets already bought today.
    Reach(c.stage, "111", c.stage == "104" ? 3 : 2, c.resets);
    AdventureSubListUIControl* panel = OpenOnStage(c.stage);
    ASSERT_NE(panel, nullptr);
    panel->OnEnterScene();
    Frames(1);
    ASSERT_EQ(Boxes().size(), 1u) << c.stage << " " << c.resets;
    EXPECT_EQ(Boxes().front(), c.box) << c.stage << " " << c.resets;
    MessageBoxControl* box = CanvasControl::TopCanva()->gameObject()->GetComponentsInChildren<MessageBoxControl>(false).back();
    // An empty price marks a case whose box shows no price to check.
    if (!c.gold.empty()) {
      EXPECT_EQ(box->GoldText->text, c.gold);
    }
    EXPECT_TRUE(entry->EnterSceneID.empty());
  }

  // Yes on a price the diamonds pay buys the reset; the answer's record
  // gives new attempts.
  MessageBoxControl::DestroyAllBox();
  Frames(1);
  // Exactly the first reset's price, so the purchase passes at the boundary.
  Account().Info->SetGold(10);
  Reach("104", "111", 3, 0);
  // The reply sets today's attempts back to 0, which turns the text into "3/3" once the panel
  // takes over the record.
  scripted->replies["StageHandler.ResetPassLimit"] = {{"SceneID", "104"}, {"StarString", "111"}, {"ToDayTimes", 0},
                                                      {"ResetTimes", 1}};
  AdventureSubListUIControl* panel = OpenOnStage("104");
  panel->OnEnterScene();
  Frames(1);
  CanvasControl::TopCanva()->gameObject()->GetComponentsInChildren<MessageBoxControl>(false).back()->OnGoldButtonClick();
  Frames(1);
  ASSERT_EQ(scripted->Routes("StageHandler.ResetPassLimit").size(), 1u);
  EXPECT_EQ(scripted->Routes("StageHandler.ResetPassLimit")[0].body.at("SceneID").as_string(), "104");
  EXPECT_EQ(panel->BattleInfo_ToDayCountText->text, "3/3");
}

TEST_F(AdventureSubListUIControlTest, TheReOpenerFollowsTheSelectionAndFinishesAlsoWithoutThePanel) {
  BuildLobby();
  Reach("101");
  Reach("102");
  AdventureSubListUIControl* panel = OpenStages("1");
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(LobbyToolBar::SaveLoadActions().size(), 1u);
  // Opening had chosen 102, the last reached stage. Moving to 101 makes the replay meaningful: a
  // re-opener that ignored the selection would end on 102.
  panel->ProcessInfo(SceneStaticData::GetStaticData("101"), false);
  LobbyToolBar::ReOpener reopen = LobbyToolBar::SaveLoadActions().back();
  ASSERT_EQ(LobbyToolBar::SaveLoadActions().size(), 1u);

  // Replayed in a new lobby scene, it opens the list on the stage last chosen.
  LobbyToolBar::SaveLoadActions().clear();
  // The copied re-opener has to work without the old scene's panel, since the lobby is built again
  // before it is replayed.
  CanvasControl::OnChangeScene();
  Frames(1);
  BuildLobby();
  bool finished = false;
  reopen([&finished] { finished = true; });
  // Reopening is asynchronous; its completion callback is the signal to wait for.
  rt().RunUntil([&finished] { return finished; }, 30);
  ASSERT_TRUE(finished);
  AdventureSubListUIControl* again = nullptr;
  CanvasControl::Instance()->GetPanelAsync<AdventureSubListUIControl>(
      std::string(AdventureSubListUIControl::Name), [&again](AdventureSubListUIControl* p) { again = p; });
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(Selected(again), "101");

  // Without its template the re-opener still finishes.
  reopen = LobbyToolBar::SaveLoadActions().back();
  CanvasControl::OnChangeScene();
  Frames(1);
  BuildLobby();
  std::filesystem::remove(root_ / "content" / "UI" / "Stage" / "AdventureSubListUIControl.prefab");
  // The template may still be cached, so deleting the file alone would not make the panel
  // unavailable.
  FileSystem::Instance().GameObjectCacheMap.clear();
  finished = false;
  reopen([&finished] { finished = true; });
  rt().RunUntil([&finished] { return finished; }, 30);
  EXPECT_TRUE(finished);
}

TEST_F(AdventureSubListUIControlTest, TheDeveloperPassWorksOnlyUnderItsSwitch) {
  BuildLobby();
  Reach("101");
  BaseBitData bits;
  bits.Bytes.assign(8, 0);
  Account().VersionControlInfo = bits.GetBitString();
  AdventureSubListUIControl* panel = OpenOnStage("101");
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(Active(panel->GmPassButton));
  // Calls the handler directly, past the hidden button, to show that the handler checks the switch
  // itself.
  panel->OnGmPassStage();
  EXPECT_TRUE(scripted->Routes("StageHandler.EndGame").empty()) << "switch off: nothing is sent";
}

// The table accepts paths containing "..", so the refusal has to come when the boss picture and
// the background are loaded.
TEST_F(AdventureSubListUIControlTest, ATablePathThatLeavesTheResourceRootLoadsNothing) {
  ASSERT_TRUE(SceneStaticData::InitStaticData("ID,ClassID,Name,BossPicture,BgPicture,SceneType\n"
                                              "101,1,S_101,../../Canvas,../../../UI/Canvas,1\n",
                                              true));
  BuildLobby();
  Reach("101");
  AdventureSubListUIControl* panel = OpenOnStage("101");
  ASSERT_NE(panel, nullptr);
  // Gives the asynchronous loads time to finish; checked at once, the empty picture and background
  // would prove nothing.
  Frames(5);
  EXPECT_EQ(panel->MonsterImage->sprite, nullptr);
  EXPECT_EQ(panel->BgParent->transform()->childCount(), 0);
}

}  // namespace
