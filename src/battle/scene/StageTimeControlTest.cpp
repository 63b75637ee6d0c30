/*
 * Drives the countdown frame by frame with elapsed seconds chosen by each test and checks the
 * read-out, the toasts, the limit and the number of time-outs. The fixture builds the battle, HUD
 * and level by hand; Countdown then adds the component and runs its first frame, and At writes
 * FinishTime and runs one more. Toasts come from the captured log, and time-outs from a counting
 * policy on the level. Since one frame passes at most one announcement row, the number of frames
 * matters as much as the seconds.
 */
#include "battle/characters/testing/CombatantFixture.h"
#include "battle/hud/BattleHUDControl.h"
#include "battle/model/StageMissionControl.h"
#include "battle/scene/BattleStageControl.h"
#include "battle/scene/LevelDesignControl.h"
#include "battle/scene/ILevelDesignPolicy.h"
#include "battle/scene/StageTimeControl.h"
#include "engine/core/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/testing/LogCapture.h"
#include "foundation/core/TextSource.h"

#include <gtest/gtest.h>


#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Counts the time-outs that reach the level's policy; the other events are ignored.
struct TimeUpPolicy : ILevelDesignPolicy {
  int timeUps = 0;
  void OnTimeUp() override { ++timeUps; }
  void OnPlayerDead() override {}
  void OnWaveFail(MissionComplateType) override {}
  void OnWaveCompleted() override {}
};

// A battle root with statistics, a level with its limit, a HUD with the
// read-out and the countdown on the level's object. The HUD's clock feed is
// played by the test, one whole second per frame it asks for.
class StageTimeControlTest : public combatant_testing::CombatantTest {
 protected:
  void SetUp() override {
    CombatantTest::SetUp();
    WriteContent("UI/FloatingUp/FloatingUpMessage.prefab", ShippedText("UI/FloatingUp/FloatingUpMessage.prefab"));
    // The transparent comparator lets the lookup below take a string_view without building a
    // string.
    const std::map<std::string, std::string, std::less<>> texts{
        {"UI_MsgBox_LimitTimeRemaining", "{0} {1} left"}, {"UI_MsgBox_Second", "s"}, {"UI_MsgBox_Minute", "min"}};
    // The map is captured by value, because the installed function outlives this local.
    TextSource::Install([texts](std::string_view key) {
      auto it = texts.find(key);
      return it == texts.end() ? std::string(key) : it->second;
    });
    battle = MakeBattle();
    battle->IsGameStart = true;
    engine::GameObject* hudObject = engine::GameObject::Create("HUD");
    hud = hudObject->AddComponent<BattleHUDControl>();
    hud->TimeBg = engine::GameObject::Create("TimeBg");
    hud->TimeBg->SetActive(false);
    hud->TimeText = engine::GameObject::Create("TimeText")->AddComponent<engine::Text>();
    hud->AddTime = engine::GameObject::Create("AddTime")->AddComponent<engine::Text>();
    battle->BattleHUDControl = hud;
    level = engine::GameObject::Create("LD")->AddComponent<LevelDesignControl>();
    battle->LevelDesignControl = level;
    policy = std::make_shared<TimeUpPolicy>();
    level->LevelDesignPolicy = policy;
  }
  void TearDown() override {
    // The installed text source is shared by the whole process, so it must not leak into the next
    // test.
    TextSource::Reset();
    CombatantTest::TearDown();
  }

  StageTimeControl* Countdown(int limit) {
    // The limit has to be in place before the first frame, where Start reads it.
    level->LimitTime = limit;
    countdown = level->gameObject()->AddComponent<StageTimeControl>();
    level->StageTimeControl = countdown;
    // Runs Start and the first Update, so with a limit of 120 or less row 120 is already gone on
    // return.
    Frames(1);
    return countdown;
  }
  // One frame at this many elapsed whole seconds.
  void At(int elapsed) {
    battle->StageMissionControl->FinishTime = elapsed;
    Frames(1);
  }
  // Every toast logs its text as it appears.
  std::vector<std::string> Toasts() const {
    constexpr std::string_view kPrefix = "[FloatingUpMessage] ";
    std::vector<std::string> shown;
    // Gives the toasts since the log capture began, not just those of the last frame.
    for (const auto& line : log.Lines())
      if (line.text.starts_with(kPrefix)) shown.push_back(line.text.substr(kPrefix.size()));
    return shown;
  }
  std::string ReadOut() const { return hud->TimeText->text; }

  BattleStageControl* battle = nullptr;
  BattleHUDControl* hud = nullptr;
  LevelDesignControl* level = nullptr;
  StageTimeControl* countdown = nullptr;
  std::shared_ptr<TimeUpPolicy> policy;
  engine::testing::LogCapture log;
};

TEST(StageTimeControlText, MinutesAndSecondsPaddedToTwoDigitsAndZeroZeroBelowZero) {
  struct Case {
    float left;
    std::string text;
  };
  // 59.5 shows that fractions are cut off, not rounded up, and 6000 that minutes may grow past two
  // digits.
  for (const Case& c : {Case{65, "01:05"}, Case{3600, "60:00"}, Case{0, "00:00"}, Case{59.5f, "00:59"},
                        Case{6000, "100:00"}, Case{-1, "0:0"}})
    EXPECT_EQ(StageTimeControl::TimeText(c.left), c.text) << c.left;
}

TEST_F(StageTimeControlTest, StartShowsTheReadOutTakesTheLimitAndRunsTheStatisticsClock) {
  // Cleared first, so that the true checked below can only come from the countdown's start.
  battle->StageMissionControl->UpdateTime = false;
  Countdown(90);
  EXPECT_TRUE(hud->TimeBg->activeSelf());
  EXPECT_FLOAT_EQ(countdown->LimitTime, 90);
  EXPECT_TRUE(countdown->IsTimeRun);
  EXPECT_TRUE(battle->StageMissionControl->UpdateTime);
  EXPECT_EQ(countdown->TimeShowInfoList.size(), 8u) << "row 120 went in the first frame";
  countdown->StopLimitTime();
  EXPECT_FALSE(battle->StageMissionControl->UpdateTime);
}

TEST_F(StageTimeControlTest, ALimitOf90AnnouncesSixtySecondsWhenTheReadOutFirstShows0059) {
  Countdown(90);
  EXPECT_TRUE(Toasts().empty()) << "row 120 is dropped silently: the limit does not exceed it";
  // 90 - 30 leaves exactly 60, which is not yet below row 60.
  At(30);
  EXPECT_EQ(ReadOut(), "01:00");
  EXPECT_TRUE(Toasts().empty());
  At(31);
  EXPECT_EQ(ReadOut(), "00:59");
  EXPECT_EQ(Toasts(), std::vector<std::string>{"60 s left"});
}

TEST_F(StageTimeControlTest, ALimitOf45DropsTwoRowsSilentlyThenAnnouncesEachRowOnce) {
  Countdown(45);
  // A second frame at 0 s is needed because each frame drops one row.
  At(0);
  EXPECT_TRUE(Toasts().empty()) << "120 and 60 in the first two frames";
  std::vector<std::string> expected;
  // A row comes one second after its time is reached: row 30 at elapsed 16 (29 left), row 5 at 41
  // (4 left) and row 1 at 45 (0 left).
  for (int elapsed = 1; elapsed <= 45; ++elapsed) At(elapsed);
  for (int row : {30, 10, 5, 4, 3, 2, 1}) expected.push_back(std::to_string(row) + " s left");
  EXPECT_EQ(Toasts(), expected) << "in order, each once";
  EXPECT_EQ(ReadOut(), "00:00");
  EXPECT_EQ(policy->timeUps, 0) << "the whole second at the limit reads 00:00";
}

TEST_F(StageTimeControlTest, ALimitEqualToARowNeverAnnouncesItAndMinutesAreWholeMinutes) {
  Countdown(60);
  // Row 60 goes silently at elapsed 1, as the limit of 60 is not above it; at elapsed 30 exactly
  // 30 are left, so row 30 still waits.
  for (int elapsed = 0; elapsed <= 30; ++elapsed) At(elapsed);
  EXPECT_TRUE(Toasts().empty());

  StageTimeControl::TimeShowInfo two{120, 1.0f, {}};
  EXPECT_EQ(StageTimeControl::RowMessage(two), "2 min left");
  countdown->SetTimeMessage(30, "double score");
  // 29 left passes row 30, which now carries its own message in place of the standard text.
  At(31);
  EXPECT_EQ(Toasts(), std::vector<std::string>{"double score"});
}

TEST_F(StageTimeControlTest, TheTimeOutComesOnceASecondAfterTheLimitAtTheEndOfTheFrame) {
  Countdown(3);
  At(3);
  EXPECT_EQ(policy->timeUps, 0);
  At(4);
  EXPECT_FALSE(countdown->IsTimeRun);
  EXPECT_EQ(policy->timeUps, 1);
  EXPECT_EQ(ReadOut(), "0:0");
  // IsTimeRun is off by now, so Update returns before it compares the times again.
  At(5);
  At(6);
  EXPECT_EQ(policy->timeUps, 1);
}

TEST_F(StageTimeControlTest, ABonusMovesTheReadOutAndAPassedRowStaysPassed) {
  Countdown(50);
  // This frame only clears row 60, silently, as the limit is 50. Row 30 needs the next one,
  // although 26 s are already below it.
  At(24);
  At(25);
  EXPECT_EQ(ReadOut(), "00:25");
  ASSERT_EQ(Toasts().size(), 1u) << "row 30";
  // The limit becomes 70, so an elapsed 25 leaves 45 and row 30 lies ahead again, yet it has left
  // the list.
  countdown->AddTime(20);
  EXPECT_EQ(hud->AddTime->text, "+20");
  EXPECT_TRUE(hud->AddTime->gameObject()->activeSelf());
  At(25);
  EXPECT_EQ(ReadOut(), "00:45");
  At(26);
  EXPECT_EQ(Toasts().size(), 1u);
}

TEST_F(StageTimeControlTest, AfterTheFinalWaveTheReadOutFreezesAndNoTimeOutFollows) {
  Countdown(10);
  At(4);
  level->IsFinalWaveOver = true;
  // 10 - 4 = 6 was written before the flag was set; 8 and 20 are never read, though 20 exceeds the
  // limit.
  At(8);
  At(20);
  EXPECT_EQ(ReadOut(), "00:06");
  EXPECT_EQ(policy->timeUps, 0);
}

TEST_F(StageTimeControlTest, TheFinishTimeIsTheUnroundedTimeSinceTheBattleStartAndCanBeMoved) {
  Countdown(60);
  Frames(4, 0.25f);
  // The fraction would be lost if either direction rounded to whole seconds.
  countdown->SetFinishTime(12.5f);
  EXPECT_FLOAT_EQ(battle->GameStartTime, engine::Time::time() - 12.5f);
  EXPECT_FLOAT_EQ(countdown->GetFinishTime(), 12.5f);
}

TEST_F(StageTimeControlTest, ABonusBeforeTheFirstFrameIsKept) {
  level->LimitTime = 30;
  countdown = level->gameObject()->AddComponent<StageTimeControl>();
  // Start has not run yet, so LimitTime is 5 here and Start adds the 30 to it.
  countdown->AddTime(5);
  Frames(1);
  EXPECT_FLOAT_EQ(countdown->LimitTime, 35);
}

TEST_F(StageTimeControlTest, ABonusOnAStageWithoutACountdownDoesNothing) {
  CharacterControl* slime = SetUpCombatant("Slime", "M_SLIME", CampEnum::ENEMY_CAMP);
  slime->AddTime = 5;
  // Emptied so that a bonus written by the death below would be seen.
  hud->AddTime->text = "";
  slime->StartDeadProcess();
  // The level's LimitTime was not set in this test, and the check below expects no countdown to be
  // made.
  level->StartLimitTime();
  Frames(2);
  EXPECT_FALSE(level->StageTimeControl);
  EXPECT_EQ(hud->AddTime->text, "") << "no bonus is shown";
}

}  // namespace
