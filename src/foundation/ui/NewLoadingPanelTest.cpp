/*
 * Drives the static loading screen calls (Show, Hide, ShowTapPause) through simulated frames and
 * checks what the player would see. The fixture replaces the stage progress, camera mask and
 * language services with hooks on its own fields, so a test steers the panel by assigning a field
 * and reads back what the panel asked of the camera. Callbacks are counted instead of flagged,
 * which lets the tests tell a call that came too early or twice from a correct one. Thirty frames
 * make one second of game time, as the 300 frames described as ten seconds show.
 */
#include "foundation/ui/NewLoadingPanel.h"

#include "engine/ui/RectTransform.h"
#include "foundation/core/MathHelper.h"
#include "foundation/ui/BlockUI.h"
#include "foundation/ui/MessageBoxControl.h"
#include "foundation/ui/testing/UIFixture.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace {

using Type = NewLoadingPanel::LoadingType;

// The hooks capture the fixture and read stageProgress and language when they are called, so a
// change made between two frames reaches a panel that is already open.
class LoadingTest : public ui_testing::UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    main = MainCanvas();
    top = TopCanvas();
    UIServices& services = UIServices::Current();
    services.StageLoadProgress = [this] { return stageProgress; };
    services.SetMainCameraCullingMask = [this](int mask) {
      cameraMask = mask;
      return true;
    };
    services.CurrentLanguage = [this] { return language; };
  }

  // Inactive children are searched too, so a hidden panel is still found. Percent and Pictures use
  // the result unchecked and need a Show that has created the panel first.
  NewLoadingPanel* Panel() { return top->gameObject()->GetComponentInChildren<NewLoadingPanel>(true); }
  std::string Percent() { return Panel()->ProgressText->text; }
  // Pictures shown under the tutorial picture's parent, the tutorial one left out.
  std::vector<std::string> Pictures() {
    std::vector<std::string> names;
    engine::Transform* holder = Panel()->TeachingLoading->transform()->parent();
    for (int i = 0; i < holder->childCount(); ++i) {
      engine::GameObject* go = holder->GetChild(i)->gameObject();
      // A picture marked for destruction can still be a child of the holder, so it is left out
      // along with inactive ones.
      if (go != Panel()->TeachingLoading.get() && !go->IsDestroying() && go->activeSelf()) names.push_back(go->name());
    }
    return names;
  }

  CanvasControl* main = nullptr;
  CanvasControl* top = nullptr;
  float stageProgress = 0;
  int cameraMask = 0;
  Languages language = Languages::ENG;
};

// The cases share one panel and do not hide it in between, so from the second case on Show is
// called on a visible screen and has to put the bar back to 1 %.
TEST_F(LoadingTest, TheBarEasesTowardItsTargetAndWaitsForAHide) {
  struct Case {
    const char* name;
    bool showProgress;
    float stageProgress;
    const char* afterOneFrame;
    const char* settled;
  };
  const Case cases[] = {
      {"without progress it creeps from 1 % toward 25 %", false, 0.0f, "1%", "24%"},
      {"with progress and nothing loaded it holds at 25 %", true, 0.0f, "25%", "25%"},
      {"with the stage loaded it runs toward 100 %", true, 1.0f, "25%", "89%"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    stageProgress = c.stageProgress;
    int shown = 0;
    NewLoadingPanel::Show(Type::None, c.showProgress, [&] { ++shown; });
    // With no picture to load, the callback runs inside Show, before any frame.
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(NewLoadingPanel::IsShow());
    EXPECT_EQ(Percent(), "1%");
    EXPECT_EQ(cameraMask, 1 << 5) << "the 3D scene is not drawn behind it";
    Frames(1);
    EXPECT_EQ(Percent(), c.afterOneFrame);
    Frames(300);
    EXPECT_EQ(Percent(), c.settled) << "ten seconds on";
    EXPECT_TRUE(NewLoadingPanel::IsShow()) << "only a hide ends it";
    EXPECT_FLOAT_EQ(Panel()->ProgressBar->fillAmount, Panel()->LoadProgress);
  }
}

TEST_F(LoadingTest, AHideRunsTheBarOutThenHidesAndCallsBackOnce) {
  NewLoadingPanel::Show(Type::None, true, nullptr);
  int hidden = 0;
  NewLoadingPanel::Hide([&] { ++hidden; });
  int frames = 0;
  // The limit of 200 frames turns a hide that does not finish into a failed check instead of an
  // endless loop.
  while (NewLoadingPanel::IsShow() && frames < 200) {
    EXPECT_EQ(hidden, 0);
    Frames(1);
    ++frames;
  }
  EXPECT_EQ(hidden, 1);
  EXPECT_GE(Panel()->LoadProgress, 0.99f);
  // From 25 % a sixth of the gap closes each frame: 24 frames to pass 99 %.
  EXPECT_EQ(frames, 24);
  EXPECT_EQ(cameraMask, ~0) << "every layer is drawn again";
  // The extra frames would expose a callback that was kept and run again.
  Frames(5);
  EXPECT_EQ(hidden, 1);
}

// The counter separates three situations: 1 comes at once because no panel exists, 2 comes after
// the bar has run out over some frames, and 3 comes at once because the panel exists but is
// hidden.
TEST_F(LoadingTest, AHideWithNothingShownCallsBackAtOnce) {
  int hidden = 0;
  NewLoadingPanel::Hide([&] { ++hidden; });
  EXPECT_EQ(hidden, 1) << "no loading screen yet";
  NewLoadingPanel::Show(Type::None, false, nullptr);
  NewLoadingPanel::Hide([&] { ++hidden; });
  ASSERT_TRUE(Until([&] { return hidden == 2; }));
  NewLoadingPanel::Hide([&] { ++hidden; });
  EXPECT_EQ(hidden, 3) << "a hidden screen";
  NewLoadingPanel::Show(Type::None, false, nullptr);
  Frames(3);
  EXPECT_TRUE(NewLoadingPanel::IsShow()) << "the earlier hides do not reach a later show";
}

TEST_F(LoadingTest, ASceneChangesPictureIsShownOnceMoreByTheNextScenesShow) {
  WriteContent("UI/Loading/Pictures/Forest.prefab", R"({ "name": "Forest" })");
  UIServices::Current().RandomLoadingPrefabPath = [] { return std::string("UI/Loading/Pictures/Forest"); };
  int shown = 0;
  NewLoadingPanel::Show(Type::Random, false, [&] { ++shown; });
  EXPECT_EQ(shown, 0) << "the callback waits for the picture";
  // The picture is still loading here, so the hide has to be remembered until the screen is up.
  // WaitHide shows below that it was.
  NewLoadingPanel::Hide(nullptr);
  ASSERT_TRUE(Until([&] { return shown == 1; }));
  EXPECT_THAT(Pictures(), ::testing::ElementsAre("Forest"));
  EXPECT_TRUE(NewLoadingPanel::LoadingPrefab());
  EXPECT_TRUE(Panel()->WaitHide) << "a hide asked for during the load applies to this show";
  ASSERT_TRUE(Until([&] { return !NewLoadingPanel::IsShow(); }));

  // The kept picture is used up by this Show: LoadingPrefab is empty afterwards, which is why the
  // following Show has none to display.
  NewLoadingPanel::Show(Type::None, true, nullptr);
  Frames(1);
  EXPECT_THAT(Pictures(), ::testing::ElementsAre("Forest")) << "the same picture, once";
  EXPECT_FALSE(NewLoadingPanel::LoadingPrefab());
  NewLoadingPanel::Show(Type::None, true, nullptr);
  Frames(1);
  EXPECT_THAT(Pictures(), ::testing::IsEmpty()) << "a second show has no picture";

  NewLoadingPanel::Show(Type::TeachingMode, true, nullptr);
  EXPECT_TRUE(Panel()->TeachingLoading->activeSelf());
  // Without this hook no picture path can be drawn. The Random show must still call back, and must
  // also put away the tutorial picture left by the show before it.
  UIServices::Current().RandomLoadingPrefabPath = nullptr;
  shown = 0;
  NewLoadingPanel::Show(Type::Random, true, [&] { ++shown; });
  ASSERT_TRUE(Until([&] { return shown == 1; })) << "no picture to be had: shown without one";
  EXPECT_FALSE(Panel()->TeachingLoading->activeSelf());
  EXPECT_THAT(Pictures(), ::testing::IsEmpty());
}

TEST_F(LoadingTest, TipsAreReadOnceALanguageAndChangeAtMostEveryFiveSeconds) {
  // A fixed seed makes the random draw of the tip repeatable.
  MathHelper::Seed(7);
  std::map<std::string, std::string, std::less<>> texts;
  for (int i = 1; i <= 40; ++i) texts["UI_Tips_" + std::to_string(i)] = "Tip " + std::to_string(i);
  UseTexts(texts);
  NewLoadingPanel::Show(Type::None, false, nullptr);
  ASSERT_EQ(NewLoadingPanel::TipsList.size(), 40u);
  EXPECT_EQ(Panel()->TipsText->text, "Tip 1") << "at the very start no time has passed the change time";

  // Switches the panel off directly instead of calling Hide, so no frames pass for the bar to run
  // out and the clock stands still between the two shows.
  auto showAgain = [&] {
    Panel()->gameObject()->SetActive(false);
    NewLoadingPanel::Show(Type::None, false, nullptr);
    return Panel()->TipsText->text;
  };
  Frames(30);
  const std::string drawn = showAgain();
  EXPECT_FLOAT_EQ(NewLoadingPanel::ChangeTime, engine::Time::time() + 5);
  // Sixty frames are two seconds, well inside the five that began with the draw above.
  Frames(60);
  EXPECT_EQ(showAgain(), drawn) << "within five seconds the tip stays";

  // The new text arrives while the language is unchanged, so the list stays at 40. The switch to
  // another language is what brings in the 41st.
  texts["UI_Tips_41"] = "Tip 41";
  UseTexts(texts);
  showAgain();
  EXPECT_EQ(NewLoadingPanel::TipsList.size(), 40u) << "not read again on every show";
  language = Languages::KOR;
  showAgain();
  EXPECT_EQ(NewLoadingPanel::TipsList.size(), 41u) << "read again for a new language";
}

TEST_F(LoadingTest, DialogsAndLoginScreensStayAboveTheLoadingScreen) {
  NewLoadingPanel::Show(Type::None, true, nullptr);
  MessageBoxControl* box = MessageBoxControl::ShowMessage("T", "C");
  Frames(1);
  // A later sibling is drawn over an earlier one, so the higher index puts the box on top.
  EXPECT_GT(box->transform()->GetSiblingIndex(), Panel()->transform()->GetSiblingIndex());
  EXPECT_FALSE(engine::ui::Click("TopCanvas/NewLoadingPanel")) << "the box is over it";
  EXPECT_TRUE(engine::ui::Click("TopCanvas/MessageBox/Frame/Yes"));
  Frames(2);
  // Once the box has been answered, the loading screen is the last child of the top canvas again.
  EXPECT_EQ(top->transform()->GetChild(top->transform()->childCount() - 1), Panel()->transform());
}

TEST_F(LoadingTest, TapToStartHoldsTheBattlePausedUntilTheTap) {
  NewLoadingPanel::Show(Type::None, true, nullptr);
  int started = 0;
  Panel()->OnClick();
  EXPECT_EQ(engine::Time::timeScale(), 1) << "a tap with no tap area does nothing";

  NewLoadingPanel::ShowTapPause([&] { ++started; });
  // Time stops inside ShowTapPause itself, without waiting for a frame.
  EXPECT_EQ(engine::Time::timeScale(), 0);
  EXPECT_TRUE(Panel()->TapToStartObj->activeSelf());
  EXPECT_FALSE(Panel()->ProgressBarObj->activeSelf());
  Frames(1);
  EXPECT_TRUE(engine::ui::Click("TopCanvas/NewLoadingPanel/TapToStart"));
  // The tap restores time at once, while the callback waits for the blocker's fade.
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_EQ(started, 0) << "the blocker fades in first";
  ASSERT_TRUE(Until([&] { return started == 1; }));
  EXPECT_FALSE(NewLoadingPanel::IsShow());
  BlockUI* blocker = main->gameObject()->GetComponentInChildren<BlockUI>(true);
  ASSERT_NE(blocker, nullptr);
  EXPECT_EQ(blocker->TargetColor.a, 0) << "and fades out again";
  Frames(60);
  EXPECT_EQ(started, 1);
}

// Each of the three calls has to run its callback at once even though no panel can be made, or a
// caller waiting to go on would be stuck. ShowTapPause must also leave time running, since there
// would be no tap to restart it.
TEST_F(LoadingTest, WithoutItsTemplateTheLoadingScreenStillCallsBack) {
  std::filesystem::remove(root_ / "content" / "UI" / "Loading" / "NewLoadingPanel.prefab");
  int calls = 0;
  NewLoadingPanel::Show(Type::Random, true, [&] { ++calls; });
  NewLoadingPanel::Hide([&] { ++calls; });
  NewLoadingPanel::ShowTapPause([&] { ++calls; });
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(engine::Time::timeScale(), 1) << "nothing to tap, nothing paused";
}

}  // namespace
