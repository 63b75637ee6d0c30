/*
 * Tests the star screen by running its real coroutine against simulated time. The fixture loads
 * two stages with three star conditions each, and Open brings the screen up through ShowPanel as
 * the game does. The tests then advance the clock to just before and just after each expected
 * change and look at which objects are active. They cover time formatting, a partial clear, a
 * perfect clear in a continuous fight, absent statistics and the back key.
 */
#include "battle/hud/results/EndGameStarUIControl.h"

#include "app/AppServices.h"
#include "battle/hud/results/testing/EndGameFixture.h"
#include "engine/runtime/Time.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class EndGameStar : public endgame_testing::EndGameTest {
 protected:
  void SetUp() override {
    EndGameTest::SetUp();
    Stages("S3,Three,1,,1,0,,,0,\nS1,One,1,,1,0,,,0,\n");
    // S3 asks for 1000 hits for its second star, so a low hit count yields "101". All conditions
    // of S1 are PASS, so winning it yields "111".
    ASSERT_TRUE(StarConditionStaticData::InitStaticData(
        "SceneID,Star,DescKey,FunctionKey,Value,StrValue\n"
        "S3,1,D1,PASS,0,\nS3,2,D2,HIT,1000,\nS3,3,D3,PASS,0,\n"
        "S1,1,D1,PASS,0,\nS1,2,D2,PASS,0,\nS1,3,D3,PASS,0,\n",
        true));
  }

  // The star screen as the victory opens it, on its first frame.
  EndGameStarUIControl* Open() {
    EndGameStarUIControl::ShowPanel();
    // Loading is asynchronous, so the panel is polled for with a limit. The result can still be
    // null, which is why the tests assert on it before use.
    Until([&] { return StarPanel() != nullptr; }, 60);
    Frames(1);
    return StarPanel();
  }

  // An unset reference counts as not shown, so a negative expectation also holds when the template
  // lacks the object.
  static bool Shown(const engine::Ref<engine::GameObject>& inObject) { return inObject && inObject->activeSelf(); }
};

TEST(EndGameStarTime, ClearTimesReadAsMinutesAndSeconds) {
  struct Case {
    int seconds;
    const char* text;
  };
  // Covers zero, both sides of the minute boundary and a full hour, where 3600 / 60 must stay 60
  // minutes.
  for (const Case& c : {Case{59, "00:59"}, Case{0, "00:00"}, Case{75, "01:15"}, Case{3600, "60:00"}})
    EXPECT_EQ(EndGameStarUIControl::FormatTime(c.seconds), c.text) << c.seconds;
}

TEST_F(EndGameStar, StarsComeOutOneByOneAndOnlyFirstTimeStarsBringTheirBadge) {
  Enter("S3");
  // The first star is already on record, so of the earned stars 1 and 3 only the third may bring a
  // badge.
  Record("S3", "100");
  battle->StageMissionControl->FinishTime = 59;
  battle->StageMissionControl->Hit = 12;
  EndGameStarUIControl* panel = Open();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->TimeText->text, "00:59");
  EXPECT_EQ(panel->HitText->text, "12");
  EXPECT_EQ(panel->TitleText->text, SceneStaticData::GetStaticData("S3")->SceneName());
  ASSERT_EQ(panel->StarList.size(), 3u);
  EXPECT_TRUE(panel->StarList[0]->_IsFinish);
  EXPECT_FALSE(panel->StarList[1]->_IsFinish);
  EXPECT_TRUE(panel->StarList[2]->_IsFinish);
  EXPECT_TRUE(Shown(panel->ClearObj));
  EXPECT_FALSE(Shown(panel->PerfectObj));
  EXPECT_TRUE(Shown(panel->ClickObj));

  // Waits: 2 s, 0.5 s after the first star, none for the missed one, 0.5 s
  // after the third.
  RunSeconds(1.9f);
  EXPECT_FALSE(Shown(panel->StarAnimationList[0]));
  // The steps add up to 1.9, 2.1, 2.6 and 3.1 seconds, each checkpoint lying 0.1 s from a change
  // due at 2.0, 2.5 or 3.0. Altering a default delay in the screen breaks these checks.
  RunSeconds(0.2f);
  EXPECT_TRUE(Shown(panel->StarAnimationList[0]));
  EXPECT_FALSE(Shown(panel->StarAnimationList[2]));
  RunSeconds(0.5f);
  EXPECT_TRUE(Shown(panel->StarAnimationList[2]));
  EXPECT_FALSE(Shown(panel->StarAnimationList[1]));
  EXPECT_FALSE(Shown(panel->ContinueButton));
  RunSeconds(0.5f);
  EXPECT_TRUE(Shown(panel->ContinueButton));

  EXPECT_FALSE(Shown(panel->DiamondList[0])) << "earned in an earlier clear";
  EXPECT_FALSE(Shown(panel->DiamondList[1]));
  EXPECT_TRUE(Shown(panel->DiamondList[2]));
  // The label text does not depend on the star being earned; only the badge's visibility does.
  for (const auto& label : panel->DiamondTextList) EXPECT_EQ(label->text, "+0") << "filled for every star";
}

TEST_F(EndGameStar, AllThreeStarsArePerfectAndContinuousFightGoesOnByItself) {
  // Enter returns the level info by reference, so the flag must be set before Open, ahead of the
  // coroutine that reads it.
  Enter("S1").IsContinuousFight = true;
  EndGameStarUIControl* panel = Open();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(Shown(panel->PerfectObj));
  EXPECT_FALSE(Shown(panel->ClearObj));
  ASSERT_TRUE(Until([&] { return Shown(panel->ContinueButton); }, 600));
  // 2.9 s stays short of the 3 s wait and the next 0.2 s passes it.
  RunSeconds(2.9f);
  EXPECT_TRUE(panel->gameObject()->activeSelf()) << "continues 3 s after the button shows";
  RunSeconds(0.2f);
  EXPECT_FALSE(panel->gameObject()->activeSelf());
  EndGameRewardUIControl* reward = RewardPanel();
  ASSERT_NE(reward, nullptr);
  EXPECT_TRUE(reward->IsShowingResult()) << "the reward screen took over";
}

TEST_F(EndGameStar, WithoutStatisticsNothingIsFilledAndTheButtonStaysHidden) {
  Enter("S3");
  // Without statistics CoShow leaves at its first check. The 5 s run is longer than the whole star
  // sequence, so a late reveal would be noticed.
  battle->StageMissionControl.reset();
  EndGameStarUIControl* panel = Open();
  ASSERT_NE(panel, nullptr);
  RunSeconds(5);
  EXPECT_EQ(panel->TimeText->text, "");
  EXPECT_FALSE(Shown(panel->ContinueButton));
  EXPECT_FALSE(Shown(panel->ClearObj));
}

// The reward screen is loaded hidden at the star screen's start: the back
// key must still press Continue here, not leave through the hidden screen.
TEST_F(EndGameStar, TheBackKeyContinuesToTheRewardScreenInsteadOfLeaving) {
  // Plugs in the back-key slots that ProcessBackspace depends on in this test.
  EndGameScreens::Install();
  Enter("S3");
  game->SetCurrentGameState(GameControl::GameState::BattleState);
  EndGameStarUIControl* panel = Open();
  ASSERT_NE(panel, nullptr);
  // Gives the star screen's Start time to preload the reward screen.
  Frames(2);
  EndGameRewardUIControl* reward = RewardPanel();
  ASSERT_NE(reward, nullptr) << "preloaded";
  EXPECT_FALSE(reward->gameObject()->activeSelf());
  EXPECT_TRUE(EndGameRewardUIControl::IsShow()) << "held by the registry";

  game->ProcessBackspace();
  EXPECT_FALSE(panel->gameObject()->activeSelf());
  EXPECT_TRUE(reward->IsShowingResult());
  EXPECT_EQ(server->Requests("StageHandler.EndGame").size(), 1u) << "the clear is reported";
}

}  // namespace
