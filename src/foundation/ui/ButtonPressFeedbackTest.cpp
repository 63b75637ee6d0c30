/*
 * Checks what a button gives back when pressed: the sounds of UISound and the animation and flash
 * of ButtonClickEffectControl. A built-in panel with the buttons Confirm and Close is opened under
 * the main canvas before each test. Sound tests click by path and follow the live copy of a sound
 * template, while press tests send touches and step time in fixed 0.04 s frames, so that the
 * moments of repeats and releases can be worked out.
 */
#include "foundation/ui/ButtonClickEffectControl.h"
#include "foundation/ui/UISound.h"

#include "engine/render/ParticleSystem.h"
#include "engine/ui/RectTransform.h"
#include "foundation/ui/testing/UIFixture.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace {

class PressFeedbackTest : public ui_testing::UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    canvas = MainCanvas();
    ASSERT_NE(canvas, nullptr);
    // Captures the log while the panel opens, so a failed load prints its reason with the
    // assertion.
    engine::testing::LogCapture log;
    panel = OpenPanel();
    ASSERT_NE(panel, nullptr) << log.Text();
  }

  engine::GameObject* OpenPanel() {
    engine::GameObject* go = UIFramework::InstantiateBuiltIn("UI/Widgets/PressFeedback");
    if (go) go->transform()->SetParent(canvas->transform(), false);
    // One frame lets the components of the new panel start before a test looks at them.
    Frames(1);
    return go;
  }
  engine::GameObject* Button(const char* name) { return panel->transform()->Find(name)->gameObject(); }
  engine::Vector2 CentreOf(engine::GameObject* go) { return engine::RectTransform::WorldRectOf(*go).center(); }
  // The name of the state the animator is in on layer 0; a held button reads "Pressed", a released
  // one "Normal".
  std::string State(engine::GameObject* button) {
    return button->GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo(0).shortName;
  }
  // The flashes made under the button.
  std::size_t Flashes(engine::GameObject* button) {
    // Inactive ones count as well, so a hidden second copy would show up.
    return button->GetComponentsInChildren<engine::ParticleSystem>(true).size();
  }
  void Step(float dt) { rt().Step(dt); }

  CanvasControl* canvas = nullptr;
  engine::GameObject* panel = nullptr;
};

TEST_F(PressFeedbackTest, AControlPlaysItsShowSoundAndSharesOneClickCopyThatTheFirstClickMakesAndPlays) {
  UISound* confirm = Button("Confirm")->GetComponent<UISound>();
  // Sounds are looked up by their template: LiveCopy gives the playing instance made from it, or
  // null when there is none.
  const engine::AudioSource* clickTemplate = confirm->SoundName_OnClick.get();
  engine::AudioSource* show = UISound::LiveCopy(confirm->SoundName_OnShow.get());
  ASSERT_NE(show, nullptr);
  EXPECT_TRUE(show->isPlaying()) << "the show sound plays when the control first runs";
  engine::AudioSource* click = UISound::LiveCopy(clickTemplate);
  ASSERT_NE(click, nullptr) << "the click copy is made ahead";
  EXPECT_FALSE(click->isPlaying());
  // Close uses the same click template as Confirm and gets the very same source back.
  EXPECT_EQ(Button("Close")->GetComponent<UISound>()->GetAudio(clickTemplate), click) << "one copy per template";

  // Gone copies count as absent: the next click makes one and is heard.
  engine::Destroy(click->gameObject());
  Frames(1);
  EXPECT_EQ(UISound::LiveCopy(clickTemplate), nullptr);
  ASSERT_TRUE(engine::ui::Click("Canvas/PressFeedback/Confirm"));
  engine::AudioSource* fresh = UISound::LiveCopy(clickTemplate);
  ASSERT_NE(fresh, nullptr);
  EXPECT_TRUE(fresh->isPlaying());
  EXPECT_EQ(fresh->transform()->parent(), nullptr) << "without IsInGameControl it plays at the root of the scene";

  // A control that goes takes the entry of its click template with it, and
  // only the entry.
  const engine::Ref<engine::AudioSource> kept(fresh);
  // Destroying the control clears the lookup for its click template, but the copy itself, held
  // here by a reference, lives on.
  engine::Destroy(Button("Confirm"));
  Frames(1);
  EXPECT_EQ(UISound::LiveCopy(clickTemplate), nullptr);
  EXPECT_TRUE(kept);
}

TEST_F(PressFeedbackTest, InGameControlEachClickAfterTheLastEndedPlaysAFreshCopyThatOutlivesItsScreen) {
  const engine::AudioSource* clickTemplate = Button("Close")->GetComponent<UISound>()->SoundName_OnClick.get();
  ASSERT_TRUE(engine::ui::Click("Canvas/PressFeedback/Close"));
  // Held as a Ref, which reads as empty once the object is destroyed; a raw pointer could not show
  // that.
  const engine::Ref<engine::AudioSource> first(UISound::LiveCopy(clickTemplate));
  ASSERT_TRUE(first);
  EXPECT_TRUE(first->isPlaying());
  EXPECT_EQ(first->transform()->parent(), ServiceHost::Get()->transform()) << "it plays under the application object";
  ASSERT_TRUE(Until([&] { return !first; }, 1)) << "destroyed once it has finished";

  ASSERT_TRUE(engine::ui::Click("Canvas/PressFeedback/Close"));
  // The first copy is gone, so this lookup can just give one made by the second click.
  const engine::Ref<engine::AudioSource> second(UISound::LiveCopy(clickTemplate));
  ASSERT_TRUE(second);
  EXPECT_TRUE(second->isPlaying());

  // The copy hangs under the application object rather than the panel, so destroying the panel
  // does not take it along.
  engine::Destroy(panel);
  Frames(2);
  ASSERT_TRUE(second) << "the screen closed, the sound goes on";
  EXPECT_TRUE(second->isPlaying());
  EXPECT_TRUE(Until([&] { return !second; }, 1));
}

TEST_F(PressFeedbackTest, AHeldButtonPressesAgainEachTimeMoreThanThreeTenthsPassAndLetsGoOnRelease) {
  engine::GameObject* confirm = Button("Confirm");
  auto* effect = confirm->GetComponent<ButtonClickEffectControl>();
  rt().input().TouchDown(0, CentreOf(confirm));
  Step(0.04f);
  ASSERT_TRUE(effect->IsDown);
  EXPECT_EQ(State(confirm), "Pressed");
  // Later presses are measured from this stamp, because a repeat shows as a change of
  // timePressStarted.
  const float start = effect->timePressStarted;
  std::vector<float> presses;
  float last = start;
  // A repeat needs more than 0.3 s: seven steps make 0.28, eight make 0.32. In 25 steps that
  // happens three times, at 0.32, 0.64 and 0.96; the next would come at 1.28.
  for (int frame = 0; frame < 25; ++frame) {  // one second
    Step(0.04f);
    if (effect->timePressStarted != last) presses.push_back(effect->timePressStarted - start);
    last = effect->timePressStarted;
  }
  ASSERT_EQ(presses.size(), 3u);
  EXPECT_NEAR(presses[0], 0.32f, 1e-3f);
  EXPECT_NEAR(presses[1], 0.64f, 1e-3f);
  EXPECT_NEAR(presses[2], 0.96f, 1e-3f);
  ASSERT_TRUE(effect->ClickEffect);
  EXPECT_TRUE(effect->ClickEffect->isPlaying());
  // Four presses have happened by now, the first and three repeats, and the later ones replayed
  // the existing flash.
  EXPECT_EQ(Flashes(confirm), 1u) << "one flash, made at the first press and replayed";

  // The release is seen in the next step, so the state is read after it.
  rt().input().TouchUp(0);
  Step(0.04f);
  EXPECT_FALSE(effect->IsDown);
  EXPECT_TRUE(effect->ClickEffect->isStopped());
  EXPECT_EQ(State(confirm), "Normal");
  EXPECT_EQ(confirm->GetComponent<engine::Animator>()->updateMode, engine::AnimatorUpdateMode::UnscaledTime);
}

TEST_F(PressFeedbackTest, MovingOffAHeldButtonReleasesIt) {
  engine::GameObject* confirm = Button("Confirm");
  auto* effect = confirm->GetComponent<ButtonClickEffectControl>();
  rt().input().TouchDown(0, CentreOf(confirm));
  Step(0.04f);
  ASSERT_TRUE(effect->IsDown);
  // The finger stays down but leaves the button, which reaches the control as a pointer exit.
  rt().input().TouchMove(0, {5, 5});
  Step(0.04f);
  EXPECT_FALSE(effect->IsDown);
  EXPECT_TRUE(effect->ClickEffect->isStopped());
  EXPECT_EQ(State(confirm), "Normal");
  const float released = effect->timePressStarted;
  // Ten steps make 0.4 s, more than the 0.3 s a button still held would need to press again.
  for (int i = 0; i < 10; ++i) Step(0.04f);
  EXPECT_EQ(effect->timePressStarted, released) << "a released button does not repeat";
}

TEST_F(PressFeedbackTest, WithEffectsSwitchedOffAPressAnimatesWithoutAFlash) {
  GameServices::InstallScreens();
  // The setting writes the static switch that all these controls share, so the panel opened in
  // SetUp follows it as well.
  AppServices::Current().Screens.SetButtonClickEffectEnable(false);
  EXPECT_FALSE(ButtonClickEffectControl::EffectEnable) << "the player's setting reaches every button";

  engine::GameObject* confirm = Button("Confirm");
  rt().input().TouchDown(0, CentreOf(confirm));
  Step(0.04f);
  EXPECT_EQ(State(confirm), "Pressed");
  // Press sets its animation triggers before it looks at the switch, so the button still animates
  // while no flash is ever made.
  EXPECT_FALSE(confirm->GetComponent<ButtonClickEffectControl>()->ClickEffect);
  EXPECT_EQ(Flashes(confirm), 0u);
}

TEST_F(PressFeedbackTest, AScriptedPressLastsItsSecondsOfGameTime) {
  engine::GameObject* confirm = Button("Confirm");
  auto* effect = confirm->GetComponent<ButtonClickEffectControl>();
  // At the default 0.3 s the held press would repeat within the half second.
  effect->CheckTime = 10;  // no repetition in the way
  effect->Show(0.5f);
  // Down already, with no frame in between: the coroutine runs up to its wait inside Show.
  EXPECT_TRUE(effect->IsDown);
  // Twelve steps reach 0.48 s, short of the 0.5 asked for; the thirteenth reaches 0.52 and
  // releases.
  for (int i = 0; i < 12; ++i) Step(0.04f);
  EXPECT_TRUE(effect->IsDown) << "0.48 s in";
  Step(0.04f);
  EXPECT_FALSE(effect->IsDown);
  EXPECT_EQ(State(confirm), "Normal");
}

}  // namespace
