/*
 * Opens the story-end prompt and the continue-fight countdown in the end-game scene and checks
 * their answers. A test passes a callback that writes into an optional, polls until the registry
 * holds the panel, then presses a button or lets time run. An empty optional means no answer yet,
 * which keeps it apart from a false one. The last test leaves the callback to the reward screen
 * and watches the log instead.
 */
#include "app/AppServices.h"
#include "battle/hud/results/ContinueFightPanel.h"
#include "battle/hud/results/StoryEndGameUIControl.h"
#include "battle/hud/results/testing/EndGameFixture.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Time.h"
#include "engine/testing/LogCapture.h"
#include "foundation/core/TextSource.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

class StoryEndAndContinueFight : public endgame_testing::EndGameTest {
 protected:
  // The callback keeps a reference to answer, so the caller's optional must live as long as the
  // panel can still call. Null means the panel had not registered when the wait ran out.
  ContinueFightPanel* Countdown(std::optional<bool>& answer) {
    ContinueFightPanel::ShowPanel([&answer](bool goOn) { answer = goOn; });
    Until([&] { return Registered<ContinueFightPanel>() != nullptr; }, 60);
    return Registered<ContinueFightPanel>();
  }
};

TEST_F(StoryEndAndContinueFight, ABattleStoryWithoutANextStageOffersOnlyTheLobby) {
  std::optional<bool> answer;
  StoryEndGameUIControl::ShowPanel(true, true, [&](bool goOn) { answer = goOn; });
  ASSERT_TRUE(Until([&] { return Registered<StoryEndGameUIControl>() != nullptr; }, 60));
  StoryEndGameUIControl* panel = Registered<StoryEndGameUIControl>();
  EXPECT_EQ(panel->Title->text, TextSource::Get("UI_EndGame_Select"));
  // OKText is just the label; ShowNextButton switches its parent, so the parent's own flag is the
  // one to read.
  EXPECT_FALSE(panel->OKText->transform()->parent()->gameObject()->activeSelf()) << "no Next button";

  // The back key presses Lobby.
  EndGameScreens::Install();
  game->SetCurrentGameState(GameControl::GameState::BattleState);
  game->ProcessBackspace();
  EXPECT_EQ(answer, std::optional<bool>(false));
  EXPECT_FALSE(panel->gameObject()->activeSelf());
  // Answer emptied the stored callback on the first press; otherwise this press would turn the
  // answer to true.
  panel->OnNext();
  EXPECT_EQ(answer, std::optional<bool>(false)) << "answered once";
}

TEST_F(StoryEndAndContinueFight, APetStoryOffersBothButtons) {
  std::optional<bool> answer;
  StoryEndGameUIControl::ShowPanel(false, false, [&](bool goOn) { answer = goOn; });
  ASSERT_TRUE(Until([&] { return Registered<StoryEndGameUIControl>() != nullptr; }, 60));
  StoryEndGameUIControl* panel = Registered<StoryEndGameUIControl>();
  EXPECT_EQ(panel->Title->text, TextSource::Get("UI_EndGame_StoryEnd"));
  EXPECT_TRUE(panel->OKText->transform()->parent()->gameObject()->activeSelf());
  panel->OnNext();
  EXPECT_EQ(answer, std::optional<bool>(true));
}

TEST_F(StoryEndAndContinueFight, TheCountdownRunsOnRealTimeWhilePausedAndSaysYesAtFour) {
  GameControl::PauseGame();
  std::optional<bool> answer;
  ContinueFightPanel* panel = Countdown(answer);
  ASSERT_NE(panel, nullptr);
  const float start = engine::Time::realtimeSinceStartup();
  std::string digits;
  // The six-second limit ends the loop should no answer come.
  while (!answer && engine::Time::realtimeSinceStartup() - start < 6) {
    const std::string shown = panel->ContinuousFightTime->text;
    // A digit stays up for many frames but is added once, when it differs from the last one kept:
    // 4, 4, 3 gives "43".
    if (digits.empty() || digits.back() != shown.back()) digits += shown;
    Frames(1);
  }
  EXPECT_EQ(digits, "4321");
  EXPECT_EQ(answer, std::optional<bool>(true));
  EXPECT_NEAR(engine::Time::realtimeSinceStartup() - start, 4.0f, 0.1f);
  EXPECT_FALSE(panel->gameObject()->activeSelf());
  GameControl::ResumeGame();
}

TEST_F(StoryEndAndContinueFight, CancelSwitchesContinuousFightOffAndAnswersNo) {
  engine::PlayerPrefs::SetInt(ContinueFightPanel::ContinuousFightKey, 1);
  Enter("S3").IsContinuousFight = true;
  std::optional<bool> answer;
  ContinueFightPanel* panel = Countdown(answer);
  ASSERT_NE(panel, nullptr);
  RunSeconds(1.5f);
  panel->OnCancel();
  EXPECT_EQ(answer, std::optional<bool>(false));
  // The default of 1 makes a missing key fail too; only a stored 0 passes.
  EXPECT_EQ(engine::PlayerPrefs::GetInt(ContinueFightPanel::ContinuousFightKey, 1), 0);
  EXPECT_FALSE(game->StageControl->CurrentLevelInfo->IsContinuousFight);
  // 1.5 + 4 seconds goes past the four-second countdown, so one still running would have changed
  // the answer to true.
  RunSeconds(4);
  EXPECT_EQ(answer, std::optional<bool>(false)) << "nothing follows";
}

// A won stage in continuous fight: the reward screen's countdown says yes
// and the same stage loads again.
TEST_F(StoryEndAndContinueFight, TheRewardScreenRestartsTheStageWhenTheCountdownEnds) {
  EndGameScreens::Install();
  Stages("S3,Three,1,,1,0,,,0,\n");
  Enter("S3").IsContinuousFight = true;
  AnswerReport();
  // Starts before the panel opens, so that the restart's log line is caught.
  engine::testing::LogCapture log;
  EndGameRewardUIControl::ShowPanel();
  ASSERT_TRUE(Until([&] { return Registered<ContinueFightPanel>() != nullptr; }, 120));
  RunSeconds(4.2f);
  EXPECT_TRUE(log.Contains("LoadLevel!!! ID:S3"));
}

}  // namespace
