/*
 * Checks the blocker and its neighbours on the main canvas: the waiting box, the feature lock and
 * the component that makes an element ignore raycasts. The tests open panels through their static
 * calls, step frames or the wall clock by hand, and then read alpha, texts and callback records.
 * Where touches matter, a button is placed first and clicked through the event system, so the
 * click lands just when nothing above takes it.
 */
#include "foundation/ui/BlockUI.h"

#include "engine/runtime/WallClock.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "foundation/ui/MessageBoxControl.h"
#include "foundation/ui/UILockControl.h"
#include "foundation/ui/WaitingBox.h"
#include "foundation/ui/testing/UIFixture.h"

#include <gmock/gmock.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

class BlockerTest : public ui_testing::UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    canvas = MainCanvas();
  }

  // A button under everything the tests open later.
  engine::GameObject* ButtonBelow(int* clicks) {
    // Made before the panels, so they end up above it; the counter must outlive the button,
    // because the listener keeps the pointer.
    engine::GameObject* go = engine::GameObject::Create("Below");
    go->transform()->SetParent(canvas->transform(), false);
    go->AddComponent<engine::RectTransform>();
    go->AddComponent<engine::Image>();
    go->AddComponent<engine::Button>()->onClick.AddListener([clicks] { ++*clicks; });
    return go;
  }
  // The search includes inactive objects and gives null until the panel has been made, which is
  // what the tests wait on.
  BlockUI* Blocker() { return canvas->gameObject()->GetComponentInChildren<BlockUI>(true); }
  float Alpha() { return Blocker()->BlockImage->color.a; }

  CanvasControl* canvas = nullptr;
};

TEST_F(BlockerTest, AFadeInEndsOnTheFirstFrameAboveNinetyNinePercentEvenWhilePaused) {
  // Game time stands still from here, so progress can come from unscaled time alone.
  engine::Time::SetTimeScale(0);
  int fadedInAtFrame = -1;
  float alphaBefore = 0;
  BlockUI::Fadein(10, [&] { fadedInAtFrame = engine::Time::frameCount(); });
  ASSERT_TRUE(Until([&] { return Blocker() != nullptr; }));
  EXPECT_EQ(Alpha(), 0);
  // The bound of 60 frames ends the loop if the callback does not come; alphaBefore keeps the
  // alpha of the frame before the last, to show that the fade did not end late.
  for (int frame = 0; frame < 60 && fadedInAtFrame < 0; ++frame) {
    alphaBefore = Alpha();
    Frames(1);
  }
  ASSERT_GT(fadedInAtFrame, 0) << "unscaled time fades a paused game too";
  EXPECT_GT(Alpha(), 0.99f);
  // After 11 frames the gap is (2/3)^11, about 0.0116, still too wide; after 12 it is about
  // 0.0077, below 0.01, so the callback runs with alpha near 0.9923.
  EXPECT_LE(alphaBefore, 0.99f);
  // Each frame closes a third of the gap at 30 frames a second and speed 10.
  EXPECT_NEAR(Alpha(), 1 - std::pow(2.0f / 3.0f, 12.0f), 1e-4f);
}

TEST_F(BlockerTest, AFadeOutOverAPendingFadeInRunsBothAndLetsTouchesThrough) {
  int clicks = 0;
  engine::GameObject* below = ButtonBelow(&clicks);
  std::vector<std::string> done;
  // Show sets no callback, so nothing is recorded for it in the list below.
  BlockUI::Show();
  ASSERT_TRUE(Until([&] { return Blocker() != nullptr; }));
  EXPECT_EQ(Alpha(), 1) << "shown opaque at once";
  Frames(1);
  EXPECT_FALSE(engine::EventSystem::current()->Click(*below)) << "an opaque blocker takes every touch";
  EXPECT_EQ(clicks, 0);

  BlockUI::Fadein(10, [&] { done.push_back("in"); });
  // Two frames bring the alpha to about 0.56, far from the end, so the fade-in callback is still
  // pending when the fade-out starts again from 1.
  Frames(2);
  BlockUI::Fadeout(10, [&] { done.push_back("out"); });
  EXPECT_TRUE(done.empty());
  ASSERT_TRUE(Until([&] { return !done.empty(); }));
  // Both entries come from the same Update, so the list is complete as soon as it is not empty.
  EXPECT_THAT(done, ::testing::ElementsAre("in", "out"));
  EXPECT_LT(Alpha(), 0.01f);
  EXPECT_TRUE(Blocker()->gameObject()->activeSelf()) << "it stays, transparent";
  // Below alpha 0.05 the image is disabled and no longer takes the touch, though its object is
  // still active.
  EXPECT_TRUE(engine::EventSystem::current()->Click(*below));
  EXPECT_EQ(clicks, 1);
}

TEST_F(BlockerTest, WithoutABlockerAFadeGoesOnAtOnce) {
  engine::Destroy(canvas->gameObject());
  // The frame lets the destruction take effect before the fades ask for the canvas.
  Frames(1);
  int faded = 0;
  BlockUI::Fadein(10, [&] { ++faded; });
  BlockUI::Fadeout(10, [&] { ++faded; });
  // No frame runs between the two calls and this check, so the callbacks must have run inside the
  // calls.
  EXPECT_EQ(faded, 2);
}

TEST_F(BlockerTest, TheWaitingBoxCountsDownFromSixtyAndCancelsOnce) {
  // The countdown follows the wall clock, so the test pins it and moves it by hand; frames alone
  // would not give exact numbers.
  engine::WallClock::Set(engine::SysMillis(std::chrono::hours(24 * 365 * 50)));
  int cancels = 0;
  bool cancelledAgain = false;
  WaitingBox::ShowPanel("Matching ", [&] { ++cancels; });
  // A second show before the box is up must not add a second cancel call: the count further down
  // is 1, not 2.
  WaitingBox::ShowPanel("Matching ", [&] { ++cancels; });
  ASSERT_TRUE(Until([&] { return WaitingBox::IsShow(); }));
  WaitingBox* box = canvas->gameObject()->GetComponentInChildren<WaitingBox>(true);
  EXPECT_EQ(box->Title->text, "Matching 60");
  // With 1.5 of 60 seconds gone, 58.5 remain, and the title shows 59.
  engine::WallClock::Advance(std::chrono::milliseconds(1500));
  Frames(1);
  EXPECT_EQ(box->Title->text, "Matching 59");
  // This goes 61.5 seconds past the end; the title stops at 0 instead of turning negative.
  engine::WallClock::Advance(std::chrono::seconds(120));
  Frames(1);
  EXPECT_EQ(box->Title->text, "Matching 0");

  // Hiding the box counts as cancelling and runs the callback.
  WaitingBox::HidePanel();
  EXPECT_EQ(cancels, 1);
  EXPECT_FALSE(WaitingBox::IsShow());
  WaitingBox::HidePanel();
  EXPECT_EQ(cancels, 1) << "the callback runs once";

  WaitingBox::ShowPanel("Again ", [&] { cancelledAgain = true; });
  EXPECT_EQ(box->Title->text, "Again 60") << "a show starts anew on the same box";
  engine::ui::Click("Canvas/WaitingBox/Frame/Cancel");
  EXPECT_TRUE(cancelledAgain);
}

TEST_F(BlockerTest, AFeatureLockFollowsLevelAndStageOnceTheGameIsReady) {
  UseTexts({{"UI_Teaching_LockLevel", "Reach level {0}"}, {"UI_Teaching_LockMsg", "Clear {0}"}});
  bool ready = false;
  UIServices& services = UIServices::Current();
  // The lock reads the game through these functions; the lambda refers to the local flag, so each
  // case can switch readiness.
  services.GameReady = [&] { return ready; };
  services.AccountLevel = [] { return 9; };
  // With level 9 and just stage 1001 passed, the cases below choose between locked and open by
  // what they ask for.
  services.CheckScenePass = [](std::string_view id) { return id == "1001"; };
  services.StageName = [](std::string_view id) -> std::optional<std::string> {
    if (id == "1001" || id == "1002") return "Stage " + std::string(id);
    return std::nullopt;
  };
  struct Case {
    const char* name;
    int level;
    const char* stage;
    bool locked;
    const char* message;  // on a tap; null for none
  };
  // The level is checked before the stage: level 10 against 9 gives the level message even though
  // stage 1002 is not cleared either. A tap can show a message on an open lock too, as the cleared
  // stage does. An unknown stage locks without a message, having no name to put in it.
  const Case cases[] = {
      {"level too low", 10, "", true, "Reach level 10"},
      {"level first, whatever the stage", 10, "1002", true, "Reach level 10"},
      {"stage not cleared", 5, "1002", true, "Clear Stage 1002"},
      {"stage cleared", 5, "1001", false, "Clear Stage 1001"},
      {"nothing asked", 0, "", false, nullptr},
      {"a stage that is not in the catalogue", 0, "9999", true, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ready = false;
    engine::GameObject* button = engine::GameObject::Create("Feature");
    engine::GameObject* icon = engine::GameObject::Create("Lock");
    icon->transform()->SetParent(button->transform(), false);
    icon->SetActive(false);
    auto* remind = button->AddComponent<engine::Image>();
    // The button stays inactive while the control is added and its fields are set, so it becomes
    // active with all of them in place.
    button->SetActive(false);
    auto* lock = button->AddComponent<UILockControl>();
    lock->LockObject = icon;
    lock->Remind = remind;
    lock->Level = c.level;
    lock->UnlockStage = c.stage;
    button->SetActive(true);
    Frames(2);
    EXPECT_FALSE(icon->activeSelf()) << "nothing before the game is ready";
    ready = true;
    Frames(1);
    EXPECT_EQ(icon->activeSelf(), c.locked);
    // The Remind image is the opposite of the lock icon: on while the feature is open.
    EXPECT_EQ(remind->enabled(), !c.locked);

    lock->OnClick();
    std::vector<std::string> shown;
    // Just open boxes count, and the match below wants exactly one when a message is expected.
    for (auto* box : canvas->gameObject()->GetComponentsInChildren<MessageBoxControl>(false))
      if (box->IsOpen()) shown.push_back(box->ContentText->text);
    if (c.message)
      EXPECT_THAT(shown, ::testing::ElementsAre(c.message));
    else
      EXPECT_TRUE(shown.empty());
    // Boxes left open would be counted in the next case.
    MessageBoxControl::DestroyAllBox();
    engine::Destroy(button);
    Frames(1);
  }
}

TEST_F(BlockerTest, AnElementThatIgnoresRaycastsLetsTouchesThrough) {
  int clicks = 0;
  engine::GameObject* below = ButtonBelow(&clicks);
  MessageBoxControl* box = MessageBoxControl::ShowMessage("T", "C");
  EXPECT_FALSE(engine::EventSystem::current()->Click(*below));
  // The box stays open and in place; the added component is the sole difference between the
  // refused click and the accepted one.
  box->gameObject()->AddComponent<GraphicIgnoreRaycast>();
  EXPECT_TRUE(engine::EventSystem::current()->Click(*below));
  EXPECT_EQ(clicks, 1);
}

}  // namespace
