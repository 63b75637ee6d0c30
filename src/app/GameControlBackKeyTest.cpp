/*
 * Tests how the application object reacts to the back key, the quit question, the system's pause
 * and vibration, in a scene with the real canvas and message box prefabs. The fixture starts the
 * object, puts it in a chosen game state and replaces the battle and lobby screens by hooks that
 * read flags and record calls in `actions`. A test sets the flags, presses the key for one frame,
 * then compares the recorded calls, the open boxes and the time scale. The time scale is shared by
 * the whole process, so it shows whether a question, the settings panel or a system pause has
 * stopped the game.
 */
#include "app/GameControl.h"

#include "app/testing/AppTestFixture.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Vibration.h"
#include "engine/runtime/Time.h"
#include "engine/ui/EventSystem.h"
#include "foundation/ui/CanvasControl.h"
#include "foundation/ui/MessageBoxControl.h"
#include "foundation/ui/NewLoadingPanel.h"
#include "foundation/ui/UIFramework.h"
#include "foundation/ui/UIServices.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using State = GameControl::GameState;
using Result = MessageBoxControl::eMessageBoxResult;

namespace {

constexpr float kFrame = 1.0f / 30;
// Scene paths from the canvas root down to the two buttons; they must match the hierarchy of the
// canvas and message box prefabs, or the click finds nothing.
constexpr const char* kQuitNo = "Canvas/MessageBox/Frame/No";
constexpr const char* kQuitYes = "Canvas/MessageBox/Frame/Yes";

// The application object in a scene with the game's own canvas and message
// box, and the battle and lobby screens scripted by flags.
class BackKeyTest : public app_testing::AppTest {
 protected:
  // The base set-up comes first because the prefabs are copied below its `root_`. Each test works
  // on that copy, so one may delete a prefab without touching the source tree.
  void SetUp() override {
    AppTest::SetUp();
    ResetUIState();
    engine::Application::SetPlatform(engine::RuntimePlatform::Editor);
    std::filesystem::copy(std::filesystem::path(GAME_SOURCE_DIR) / "content" / "UI", root_ / "content" / "UI",
                          std::filesystem::copy_options::recursive);
    UIFramework::RegisterComponents();
    // The two texts of the quit question get readable values, so a test can tell that the box
    // shows looked-up text; other keys come back unchanged.
    TextSource::Install([](std::string_view key) {
      if (key == "UI_MsgBox_Msg") return std::string("Notice");
      if (key == "UI_MsgBox_ExitGame") return std::string("Leave the game?");
      return std::string(key);
    });
    ScriptScreens();
  }

  void TearDown() override {
    AppTest::TearDown();
    ResetUIState();
  }

  // Run both before and after a test, because this state is class-wide and a leftover canvas, hook
  // or vibration count would change the next test's result.
  static void ResetUIState() {
    CanvasControl::ResetForTests();
    NewLoadingPanel::ResetForTests();
    UIServices::Reset();
    engine::Vibration::Reset();
  }

  // The object started and settled, with the scene's canvas in place.
  GameControl& Start(State state) {
    // The canvas has to stand before the object starts, since the message boxes are shown on it.
    // Two frames then let the start-up work run while the state is still untouched, and the check
    // makes sure no box of its own distorts later counts. The state is set last, by hand, in place
    // of a real login.
    engine::GameObject* canvas = UIFramework::InstantiateBuiltIn("UI/Canvas");
    EXPECT_NE(canvas, nullptr);
    GameControl* game = GameControl::Instance();
    rt().RunFrames(2, kFrame);
    EXPECT_FALSE(MessageBoxControl::IsShow()) << "the start-up asked something";
    game->SetCurrentGameState(state);
    return *game;
  }

  // The key is handled by the object's once-per-frame work, so a press takes effect only with the
  // frame that is stepped here.
  void Back() {
    rt().input().TapKey(engine::KeyCode::Escape);
    rt().Step(kFrame);
  }

  // A box object that is still in the scene but no longer open is not counted, so the result is
  // the number of boxes still waiting for an answer.
  static int OpenBoxCount() {
    int open = 0;
    for (MessageBoxControl* box : engine::GameObject::FindObjectsOfType<MessageBoxControl>(false))
      if (box->IsOpen()) ++open;
    return open;
  }

  // The queries read the flags at call time, so a test may change them after the start. The
  // commands only append to `actions`, apart from the settings pair, which also moves
  // `settingsOpen` and the clock.
  void ScriptScreens() {
    AppServices& s = services();
    s.TeachingControl.IsInTeaching = [this] { return teaching; };
    s.ExtraRewardUIControl.IsShow = [this] { return extraReward; };
    s.ExtraRewardUIControl.HidePanel = [this] { actions.push_back("hide extra reward"); };
    s.Screens.EndGameRewardUIControlIsShow = [this] { return endReward; };
    s.EndGameRewardUIControl.OnClickLobby = [this] { actions.push_back("reward: lobby"); };
    s.EndGameStarUIControl.IsShow = [this] { return endStar; };
    s.EndGameStarUIControl.OnContinue = [this] { actions.push_back("stars: continue"); };
    s.StoryEndGameUIControl.IsShow = [this] { return storyEnd; };
    s.StoryEndGameUIControl.OnLobby = [this] { actions.push_back("story end: lobby"); };
    s.BattleStageControl.PauseButtonActive = [this] { return pauseButton; };
    s.BattleStageControl.BattlePauseToExit = [this] { return pauseToExit; };
    s.StageControl.ProcessAskBackLobby = [this](const std::string& text) {
      actions.push_back("ask back to lobby '" + text + "'");
    };
    // The settings panel as the battle uses it: its battle mode pauses, its
    // continue resumes.
    s.Screens.SettingsUIControlIsShow = [this] { return settingsOpen; };
    s.SettingsUIControl.ShowSettingPanel = [this](bool battleMode) {
      actions.push_back(battleMode ? "settings: battle" : "settings: lobby");
      settingsOpen = true;
      if (battleMode) GameControl::PauseGame();
    };
    s.SettingsUIControl.HidePanel = [this] {
      actions.push_back("settings: continue");
      settingsOpen = false;
      GameControl::ResumeGame();
    };
  }

  bool teaching = false, extraReward = false, endReward = false, endStar = false, storyEnd = false;
  bool pauseButton = false, pauseToExit = false, settingsOpen = false;
  std::vector<std::string> actions;
};

// One run of the quit question: the time scale before it, the button tapped, and the time scale
// and quit request expected afterwards.
struct QuitCase {
  // Becomes part of the generated test name, so it must be unique and made of letters and digits.
  const char* name;
  float before;
  // Set by another screen while the question is open.
  std::optional<float> whileOpen;
  const char* tap;
  float after;
  bool quits;
};

class QuitQuestionTest : public BackKeyTest, public ::testing::WithParamInterface<QuitCase> {};

// Slow motion goes 0.5, 0 while asking, then 0.5 again after No. A game that was already at 0
// returns to 0. If something else sets the scale to 1 while the question is open, No keeps that 1
// and does not put back the old 0. Yes leaves the scale at 0, as the game is about to end.
TEST_P(QuitQuestionTest, PausesBehindTheQuestionAndStayingRestoresTheClock) {
  const QuitCase& c = GetParam();
  GameControl& game = Start(State::LoginState);
  engine::Time::SetTimeScale(c.before);

  game.QuitGame();
  ASSERT_TRUE(game.QuitGameMsgBox);
  EXPECT_TRUE(game.IsQuitGame);
  EXPECT_TRUE(GameControl::IsPauseGame());
  EXPECT_EQ(game.QuitGameMsgBox->TitleText->text, "Notice");
  EXPECT_EQ(game.QuitGameMsgBox->ContentText->text, "Leave the game?");
  EXPECT_TRUE(game.QuitGameMsgBox->CheckNOButton->activeSelf()) << "a Yes/No question";
  EXPECT_FALSE(game.QuitGameMsgBox->IsAlwaysOnTop);
  if (c.whileOpen) engine::Time::SetTimeScale(*c.whileOpen);

  // No frame runs between the click and the checks, so the answer must restore the clock, clear
  // the flag and drop the box reference within the click itself.
  ASSERT_TRUE(engine::ui::Click(c.tap));
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), c.after);
  EXPECT_FALSE(game.IsQuitGame);
  EXPECT_FALSE(game.QuitGameMsgBox);
  EXPECT_EQ(engine::Application::quitRequested(), c.quits);
  if (c.quits) {
    EXPECT_EQ(engine::Application::exitCode(), 0);
  }
  EXPECT_FALSE(MessageBoxControl::IsShow());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QuitQuestionTest,
    ::testing::Values(QuitCase{"RunningGameStays", 1, std::nullopt, kQuitNo, 1, false},
                      QuitCase{"SlowMotionStays", 0.5f, std::nullopt, kQuitNo, 0.5f, false},
                      // Asked over the battle's settings panel: staying must
                      // not start the battle behind the panel.
                      QuitCase{"PausedGameStaysPaused", 0, std::nullopt, kQuitNo, 0, false},
                      QuitCase{"ResumedWhileAskedKeepsRunning", 0, 1.0f, kQuitNo, 1, false},
                      QuitCase{"YesQuits", 1, std::nullopt, kQuitYes, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A second request while the question is open must keep the same box: asking again would record
// the paused scale 0 as the one to restore. When the publisher's hook answers true, the request
// ends there, with no box, no flag and no pause.
TEST_F(BackKeyTest, QuitGameAsksOnceAndNotWhenThePublisherAsks) {
  GameControl& game = Start(State::LobbyState);
  game.QuitGame();
  MessageBoxControl* first = game.QuitGameMsgBox.get();
  game.QuitGame();
  EXPECT_EQ(OpenBoxCount(), 1);
  EXPECT_EQ(game.QuitGameMsgBox.get(), first);
  ASSERT_TRUE(engine::ui::Click(kQuitNo));

  bool publisherAsked = false;
  // The assignment is also the return value, so the hook records the call and reports that the
  // publisher handles the question.
  services().TaskelSDKControl.TaskelQuitGame = [&] { return publisherAsked = true; };
  game.QuitGame();
  EXPECT_TRUE(publisherAsked);
  EXPECT_EQ(OpenBoxCount(), 0);
  EXPECT_FALSE(game.IsQuitGame);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
}

// One press closes one layer: first all open boxes together, then the bulletin, and only with
// nothing left to close does it ask to quit. The next press answers that question No.
TEST_F(BackKeyTest, AtLoginTheBackKeyClosesBoxesThenTheBulletinThenAsksToQuit) {
  GameControl& game = Start(State::LoginState);
  bool bulletinOpen = true;
  int bulletinClosed = 0;
  services().LoginBulletinUIControl.IsShow = [&] { return bulletinOpen; };
  services().LoginBulletinUIControl.HidePanel = [&] {
    ++bulletinClosed;
    bulletinOpen = false;
  };
  std::vector<Result> noticeAnswers;

  // The quit question and an OK-only notice are both answered; nothing
  // new is asked.
  game.QuitGame();
  // Opened on top of the quit question, so a single press has two boxes to answer. The notice,
  // having no No button, must receive Yes, while the quit question must receive No.
  MessageBoxControl::ShowMessage("Maintenance", "Back soon", [&](Result r) { noticeAnswers.push_back(r); });
  Back();
  EXPECT_THAT(noticeAnswers, ElementsAre(Result::Yes));
  EXPECT_FALSE(game.IsQuitGame);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
  EXPECT_EQ(OpenBoxCount(), 0);
  EXPECT_EQ(bulletinClosed, 0);

  Back();
  EXPECT_EQ(bulletinClosed, 1);
  EXPECT_EQ(OpenBoxCount(), 0);

  Back();
  EXPECT_TRUE(game.IsQuitGame);
  EXPECT_TRUE(GameControl::IsPauseGame());
  Back();
  EXPECT_FALSE(game.IsQuitGame);
  EXPECT_EQ(OpenBoxCount(), 0);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
  EXPECT_FALSE(engine::Application::quitRequested());
}

TEST_F(BackKeyTest, InTheLobbyTheToolBarsChainDecidesAndEndsInTheQuitQuestion) {
  GameControl& game = Start(State::LobbyState);
  int chained = 0;
  bool toolBar = false;
  services().Screens.LobbyToolBarExists = [&] { return toolBar; };
  // Stands for a tool bar with nothing of its own to close, which passes the key straight to the
  // last link of the chain.
  services().LobbyToolBar.ProcessOnBackEvent = [&] {
    ++chained;
    GameControl::Instance()->ProcessBackQuitGame();
  };

  Back();
  EXPECT_EQ(chained, 0) << "no tool bar while the lobby is being built";
  EXPECT_FALSE(game.IsQuitGame);

  toolBar = true;
  Back();
  EXPECT_EQ(chained, 1);
  EXPECT_TRUE(game.IsQuitGame);
  EXPECT_TRUE(GameControl::IsPauseGame());
  Back();
  EXPECT_FALSE(game.IsQuitGame);
  EXPECT_EQ(OpenBoxCount(), 0);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);

  // A lobby without its own chain has nothing else to close.
  services().LobbyToolBar.ProcessOnBackEvent = nullptr;
  Back();
  EXPECT_TRUE(game.IsQuitGame);
  // The second call came from the press that answered the question, so an open question is also
  // reached through the tool bar. The last press adds none, as the hook is gone, yet it still
  // asks.
  EXPECT_EQ(chained, 2);
}

// The waiting box would be answered by this press at login, so its staying open shows that the key
// is ignored without a state.
TEST_F(BackKeyTest, BeforeAnyStateTheBackKeyDoesNothing) {
  GameControl& game = Start(State::NoneState);
  MessageBoxControl::CheckMessage("T", "C");
  Back();
  EXPECT_EQ(OpenBoxCount(), 1);
  EXPECT_FALSE(game.IsQuitGame);
}

TEST_F(BackKeyTest, InBattleTheFirstOpenThingTakesTheBackKey) {
  // Each row switches on its own condition and every one below it, so the
  // row's action shows it wins over all of those.
  struct Row {
    const char* name;
    // The rank of the row's own condition. With 3, the end reward screen and the conditions ranked
    // below it are on, while the tutorial, the box and the extra reward are off; with 9,
    // everything is off and the battle settings open.
    int first;
    std::vector<std::string> expected;
  };
  const Row rows[] = {
      {"tutorial", 0, {}},
      {"message box", 1, {"box answered No"}},
      {"extra reward", 2, {"hide extra reward"}},
      {"end reward screen", 3, {"reward: lobby"}},
      {"end star screen", 4, {"stars: continue"}},
      {"story end screen", 5, {"story end: lobby"}},
      {"no pause button", 6, {}},
      {"level asks to leave", 7, {"ask back to lobby ''"}},
      {"settings open", 8, {"settings: continue"}},
      {"nothing open", 9, {"settings: battle"}},
  };
  GameControl& game = Start(State::BattleState);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    actions.clear();
    teaching = row.first <= 0;
    const bool box = row.first <= 1;
    extraReward = row.first <= 2;
    endReward = row.first <= 3;
    endStar = row.first <= 4;
    storyEnd = row.first <= 5;
    // Reversed against the others: here it is the missing button that stops the key, so it is
    // missing in row 6 only. There the level's wish to leave and the open settings are both set,
    // and still nothing may happen.
    pauseButton = row.first != 6;
    pauseToExit = row.first <= 7;
    settingsOpen = row.first <= 8;
    if (box) MessageBoxControl::CheckMessage("T", "C", [this](Result r) {
      actions.push_back(r == Result::No ? "box answered No" : "box answered otherwise");
    });

    Back();
    EXPECT_EQ(actions, row.expected);
    // Only the tutorial row keeps its box, because the tutorial swallows the key before the box is
    // reached. In row 1 the key has answered it, and later rows open none.
    EXPECT_EQ(OpenBoxCount(), row.first == 0 ? 1 : 0);
    EXPECT_FALSE(game.IsQuitGame);

    // Clears what a row can leave behind, namely the tutorial row's unanswered box and the clock
    // stopped by the battle settings, so that each row starts from the same state.
    teaching = false;
    MessageBoxControl::DestroyAllBox();
    rt().Step(kFrame);
    GameControl::ResumeGame();
  }
}

// The clock is moved here by the settings hooks, so a toggle that skipped the panel would show in
// `actions`. The quit question is then asked at time scale 0, and answering No must return to 0
// and not start the battle behind the panel.
TEST_F(BackKeyTest, InBattleTheBackKeyPausesAndResumesThroughTheSettingsPanel) {
  GameControl& game = Start(State::BattleState);
  pauseButton = true;

  Back();
  EXPECT_TRUE(settingsOpen);
  EXPECT_TRUE(GameControl::IsPauseGame());
  Back();
  EXPECT_FALSE(settingsOpen);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
  Back();
  EXPECT_TRUE(settingsOpen);
  EXPECT_TRUE(GameControl::IsPauseGame());

  // The settings panel's exit button asks to quit; staying keeps the
  // battle paused behind the panel.
  game.QuitGame();
  Back();
  EXPECT_FALSE(game.IsQuitGame);
  EXPECT_TRUE(settingsOpen) << "the back key answered the question only";
  EXPECT_TRUE(GameControl::IsPauseGame());
  Back();
  EXPECT_FALSE(settingsOpen);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
  // Five presses give four entries, because the fourth press was used up by the quit question.
  EXPECT_THAT(actions, ElementsAre("settings: battle", "settings: continue", "settings: battle",
                                   "settings: continue"));
}

TEST_F(BackKeyTest, TheSystemsPauseTellsAnalyticsAndStopsABattleThatMayPause) {
  struct Case {
    const char* name;
    State state;
    bool pauseButton;
    // Counted over the pause and the return together. The battle shows the panel twice, even
    // though the first showing has already set `settingsOpen`.
    int settingsShown;
  };
  const Case cases[] = {
      {"battle", State::BattleState, true, 2},
      {"battle without pause button", State::BattleState, false, 0},
      {"lobby", State::LobbyState, true, 0},
  };
  GameControl& game = Start(State::NoneState);
  std::vector<bool> analytics;
  services().AnalysisEventManager.OnApplicationPause = [&](bool paused) { analytics.push_back(paused); };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    analytics.clear();
    actions.clear();
    // The battle case ends with the panel open and the clock stopped, which would make the
    // following cases look paused.
    settingsOpen = false;
    GameControl::ResumeGame();
    game.SetCurrentGameState(c.state);
    pauseButton = c.pauseButton;

    rt().SendApplicationPause(true);
    rt().SendApplicationPause(false);
    EXPECT_THAT(analytics, ElementsAre(true, false));
    EXPECT_EQ(static_cast<int>(actions.size()), c.settingsShown);
    for (const std::string& action : actions) EXPECT_EQ(action, "settings: battle");
    EXPECT_EQ(GameControl::IsPauseGame(), c.settingsShown > 0) << "as the player comes back";
  }
}

TEST_F(BackKeyTest, AQuestionLostWithItsCanvasLeavesTheGameRunningAgain) {
  GameControl& game = Start(State::LoginState);
  Back();
  ASSERT_TRUE(game.IsQuitGame);

  // A scene change takes the box without an answer: that is a No, at once.
  CanvasControl::OnChangeScene();
  // No key is pressed in these frames, so the lost question has to be noticed by the object's own
  // per-frame work.
  rt().Step(kFrame);
  rt().Step(kFrame);
  EXPECT_FALSE(game.QuitGameMsgBox);
  EXPECT_FALSE(game.IsQuitGame);
  EXPECT_FALSE(GameControl::IsPauseGame()) << "the next scene runs without a back key";

  // If the old question still counted as open, this press would answer it and no new box would
  // appear.
  Back();
  EXPECT_TRUE(game.IsQuitGame) << "a new question";
  EXPECT_EQ(OpenBoxCount(), 1);
  ASSERT_TRUE(engine::ui::Click(kQuitNo));
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
  EXPECT_FALSE(game.IsQuitGame);
}

TEST_F(BackKeyTest, AQuestionThatCannotBeShownDoesNotFreezeTheGame) {
  // Removed before the start, so the box cannot be built when the question is asked. Nobody could
  // then answer it, so neither the flag nor the pause may remain.
  std::filesystem::remove(root_ / "content" / "UI" / "MessageBox.prefab");
  GameControl& game = Start(State::LoginState);
  // Capturing begins after the start, so the error counted below comes from the key press.
  engine::testing::LogCapture log;
  Back();
  EXPECT_FALSE(game.IsQuitGame);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
  EXPECT_FALSE(engine::Application::quitRequested());
  EXPECT_GE(log.Count(engine::LogLevel::Error, "UI/MessageBox"), 1);
}

TEST_F(BackKeyTest, VibrationPulsesHalfASecondApartAndWaitsOutAPause) {
  GameControl& game = Start(State::LobbyState);
  // Four steps make exactly 0.5 s, as 0.125 has an exact binary value. The first pulse comes at
  // once, three steps later (0.375 s) there is still one, and after five (0.625 s) there are two.
  constexpr float kStep = 0.125f;
  game.Vibrate(3);
  EXPECT_EQ(engine::Vibration::count(), 1);
  rt().RunFrames(3, kStep);
  EXPECT_EQ(engine::Vibration::count(), 1);
  rt().RunFrames(2, kStep);
  EXPECT_EQ(engine::Vibration::count(), 2);

  GameControl::PauseGame();
  // Five seconds of frames pass at time scale 0, enough for ten pulses if the series ran on real
  // time; the third must wait for the clock to resume.
  rt().RunFrames(40, kStep);
  EXPECT_EQ(engine::Vibration::count(), 2);
  GameControl::ResumeGame();
  rt().RunFrames(5, kStep);
  EXPECT_EQ(engine::Vibration::count(), 3);
  rt().RunFrames(40, kStep);
  EXPECT_EQ(engine::Vibration::count(), 3);

  // A count of zero or less gives no pulse, not even the immediate first one.
  game.Vibrate(0);
  game.Vibrate(-2);
  rt().RunFrames(8, kStep);
  EXPECT_EQ(engine::Vibration::count(), 3);
}

}  // namespace
