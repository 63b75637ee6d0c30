/*
 * Checks the patch panel on its template, and the opening film that the patch controller plays.
 * The panel tests set the controller's fields by hand and step frames, so no real download is
 * involved; the panel finds that controller by itself through GamePatchControl::Current. The film
 * tests run the controller's coroutine and watch the FirstPlayOP preference together with what the
 * engine's video player recorded.
 */
#include "startup/screens/patch/GamePatchPanel.h"

#include "app/AppServices.h"
#include "app/LoginServices.h"
#include "engine/platform/Application.h"
#include "engine/runtime/Time.h"
#include "startup/patch/GamePatchControl.h"
#include "startup/testing/StartupScreensTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

namespace {

// The shipped panel template over a patch controller made the way the
// application object makes it.
class GamePatchPanelTest : public startup_testing::StartupScreensTest {
 protected:
  void SetUp() override {
    StartupScreensTest::SetUp();
    LoadTexts();
    // Install comes before Create, which is reached through the application services. The shared
    // pointer is kept in the fixture so that the controller lives through the whole test.
    GamePatchControl::Install();
    control = AppServices::Current().GamePatchControl.Create();
    // Records each mask instead of touching a camera, so a test can check the order and number of
    // changes.
    UIServices::Current().SetMainCameraCullingMask = [this](int mask) {
      masks.push_back(mask);
      return true;
    };
  }
  void TearDown() override {
    control.reset();
    LoginServices::Reset();
    StartupScreensTest::TearDown();
  }

  // Passing true includes inactive objects, so the panel is still found after Hide. The tests that
  // check it is hidden depend on that.
  static GamePatchPanel* Panel() {
    auto panels = CanvasControl::TopCanva()->gameObject()->GetComponentsInChildren<GamePatchPanel>(true);
    return panels.empty() ? nullptr : panels.front();
  }
  // Shows the panel and steps until it is there; whether the check let the
  // download go on is in `confirmed`.
  GamePatchPanel* Show() {
    // A counter rather than a flag, so that a callback running twice is noticed.
    GamePatchPanel::ShowPanel([this] { ++confirmed; });
    Until([] { return Panel() && Panel()->gameObject()->activeSelf(); }, 2);
    return Panel();
  }
  static bool Active(const engine::Ref<engine::GameObject>& go) { return go && go->activeSelf(); }

  std::shared_ptr<GamePatchControl> control;
  std::vector<int> masks;
  int confirmed = 0;
};

TEST_F(GamePatchPanelTest, OnWiFiThePanelShowsItsProgressAndGoesOnWithoutAsking) {
  // Stops the time beforehand, so the later check for a scale of 1 proves that showing the panel
  // resumed the game.
  engine::Time::SetTimeScale(0);
  GamePatchPanel* panel = Show();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(confirmed, 1);
  EXPECT_TRUE(OpenBoxes().empty());
  EXPECT_TRUE(Active(panel->Progress));
  EXPECT_FALSE(Active(panel->TapPlay));
  EXPECT_EQ(panel->ProgressText->text, "checking");
  EXPECT_FLOAT_EQ(panel->ProgressBar->fillAmount, 0.01f);
  EXPECT_EQ(engine::Time::timeScale(), 1);
  // Comparing the whole vector demands exactly one change of the mask up to this point.
  EXPECT_EQ(masks, std::vector<int>{1 << 5});

  GamePatchPanel::Hide();
  EXPECT_FALSE(panel->gameObject()->activeSelf());
  EXPECT_EQ(masks.back(), -1);
}

TEST_F(GamePatchPanelTest, OnAMobileNetworkOnlyYesLetsTheDownloadGo) {
  engine::Network::SetReachability(engine::NetworkReachability::ReachableViaCarrierDataNetwork);
  // Yes has to come first: the No round asks the application to quit, and that request could still
  // stand when the Yes round checks that there is none.
  for (bool yes : {true, false}) {
    SCOPED_TRACE(yes ? "Yes" : "No");
    confirmed = 0;
    ASSERT_NE(Show(), nullptr);
    const auto boxes = OpenBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->ContentText->text, "mobile?");
    EXPECT_EQ(confirmed, 0);
    if (yes)
      boxes[0]->OnOKButtonClick();
    else
      boxes[0]->OnNOButtonClick();
    EXPECT_EQ(confirmed, yes ? 1 : 0);
    EXPECT_EQ(engine::Application::quitRequested(), !yes);
    // Hides the panel so that the next round really opens it again instead of finding it already
    // active.
    GamePatchPanel::Hide();
  }
}

TEST_F(GamePatchPanelTest, TheBarFollowsTheControllerAndDropsAtANewStep) {
  GamePatchPanel* panel = Show();
  ASSERT_NE(panel, nullptr);
  // Without this flag Update returns early and none of the values below would reach the widgets.
  control->Downloading = true;
  control->DownloadPatchFile = "1.0.2.zip";
  control->DownloadPatchString = "downloading";
  control->DownloadPatchProgress = 100;
  Frames(30);
  const float eased = panel->ProgressBar->fillAmount;
  // Each frame closes only part of the gap, so after 30 frames the bar is past the middle but
  // still short of the full 1.
  EXPECT_GT(eased, 0.5f);
  EXPECT_LT(eased, 1.0f);
  EXPECT_EQ(panel->FileName->text, "1.0.2.zip");
  EXPECT_EQ(panel->ProgressText->text, "downloading");

  // The unpacking begins at 3 percent: the bar drops at once, then follows.
  control->DownloadPatchProgress = 3;
  control->DownloadPatchString = "unpacking";
  Frames(1);
  // The target is 3 / 100 = 0.03. The bar is cut to it first, which leaves the easing a gap of
  // zero in the same frame.
  EXPECT_NEAR(panel->ProgressBar->fillAmount, 0.03f, 1e-6f);
  control->DownloadPatchProgress = 50;
  Frames(1);
  EXPECT_GT(panel->ProgressBar->fillAmount, 0.03f);
  EXPECT_EQ(panel->ProgressText->text, "unpacking");

  // Between steps the panel keeps what it shows.
  control->Downloading = false;
  const float kept = panel->ProgressBar->fillAmount;
  // Moves the controller on while Downloading is off; neither this percent nor the new file name
  // may show.
  control->DownloadPatchProgress = 90;
  control->DownloadPatchFile = "1.0.3.zip";
  Frames(10);
  EXPECT_FLOAT_EQ(panel->ProgressBar->fillAmount, kept);
  EXPECT_EQ(panel->FileName->text, "1.0.2.zip");
}

TEST_F(GamePatchPanelTest, ShowingItAgainShowsTheSamePanelAfresh) {
  GamePatchPanel* panel = Show();
  ASSERT_NE(panel, nullptr);
  control->Downloading = true;
  control->DownloadPatchProgress = 100;
  control->DownloadPatchString = "downloading";
  Frames(5);
  GamePatchPanel::Hide();
  std::vector<std::string> played;
  // Set only after the first showing, so the list holds just the music started by the second one.
  LoginServices::Current().SoundControl.PlayBGM = [&](const std::string& name) { played.push_back(name); };
  panel->BGM = "Patch";
  EXPECT_EQ(Show(), panel);
  EXPECT_EQ(panel->ProgressText->text, "checking");
  // The network check runs at every showing, so the second one confirms again.
  EXPECT_EQ(confirmed, 2);
  EXPECT_EQ(played, std::vector<std::string>{"Patch"});
}

TEST_F(GamePatchPanelTest, TapToPlaySwapsThePartsAndRunsItsCallback) {
  GamePatchPanel* panel = Show();
  ASSERT_NE(panel, nullptr);
  int taps = 0;
  GamePatchPanel::ShowTapPlay([&] { ++taps; });
  // No frame is stepped before this: the panel already exists, and the swap is expected to be done
  // when the call returns.
  EXPECT_FALSE(Active(panel->Progress));
  EXPECT_TRUE(Active(panel->TapPlay));
  panel->OnTapPaly();
  EXPECT_EQ(taps, 1);
}

TEST_F(GamePatchPanelTest, ThePatchControllerShowsThisPanel) {
  const GamePatchControl::Environment env = GamePatchControl::DefaultEnvironment();
  // Calling an empty std::function throws, so both are checked before they are used.
  ASSERT_TRUE(env.ShowPatchPanel && env.HidePatchPanel);
  env.ShowPatchPanel([this] { ++confirmed; });
  ASSERT_TRUE(Until([] { return Panel() && Panel()->gameObject()->activeSelf(); }, 2));
  EXPECT_EQ(confirmed, 1);
  env.HidePatchPanel();
  EXPECT_FALSE(Panel()->gameObject()->activeSelf());
}

TEST_F(GamePatchPanelTest, WithoutACanvasTheCheckStillDecides) {
  CanvasControl::ResetForTests();
  // A local network lets the check decide without a message box. The callback is expected within
  // the call itself, so no frames are stepped.
  engine::Network::SetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
  GamePatchPanel::ShowPanel([this] { ++confirmed; });
  EXPECT_EQ(confirmed, 1);
}

class OpeningFilmTest : public startup_testing::StartupScreensTest {
 protected:
  void Play() {
    // The coroutine runs on a new host object and advances with the frames the test steps.
    NewHost()->StartCoroutine(GamePatchControl::PlayOPVideo());
  }
  // The temporary stream closes at the end of the statement, so the file is complete before Play.
  // Its content does not matter here, since the tests set the film's length separately.
  void WriteFilm() { std::ofstream(GamePatchControl::OPVideoPath()) << "film"; }
  static int FirstPlayOP() { return engine::PlayerPrefs::GetInt("FirstPlayOP", 0); }
};

TEST_F(OpeningFilmTest, PlaysOnceAndWaitsForTheEnd) {
  WriteFilm();
  engine::FullScreenVideo::SetLength(2.0f);
  Play();
  EXPECT_EQ(engine::FullScreenVideo::lastPath(), GamePatchControl::OPVideoPath());
  Frames(30);
  // The film is still running after 30 frames, and the preference must not be set before it ends;
  // otherwise a film broken off early would count as played.
  EXPECT_EQ(FirstPlayOP(), 0);
  ASSERT_TRUE(Until([] { return FirstPlayOP() == 1; }, 2));

  Play();
  Frames(2);
  EXPECT_EQ(engine::FullScreenVideo::playCount(), 1);
}

TEST_F(OpeningFilmTest, ATouchEndsTheFilm) {
  WriteFilm();
  // Far longer than the wait below, so the film can end in time only through the touch.
  engine::FullScreenVideo::SetLength(60.0f);
  Play();
  Frames(5);
  rt().input().TouchDown(0, {5, 5});
  ASSERT_TRUE(Until([] { return FirstPlayOP() == 1; }, 1));
  EXPECT_TRUE(engine::FullScreenVideo::lastCutByTouch());
}

TEST_F(OpeningFilmTest, AlreadyPlayedEndsAtOnce) {
  WriteFilm();
  // The film file is there, so it is the preference alone that keeps the film from playing.
  engine::PlayerPrefs::SetInt("FirstPlayOP", 1);
  Play();
  Frames(2);
  EXPECT_EQ(engine::FullScreenVideo::playCount(), 0);
  EXPECT_EQ(engine::FullScreenVideo::lastPath(), "");
}

}  // namespace
