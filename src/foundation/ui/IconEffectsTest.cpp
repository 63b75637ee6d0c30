/*
 * Tests the small icon and image effects on a built-in panel template, stepping the clock and
 * reading back colours, positions, offsets and animator states. Each test opens the panel through
 * the fixture, finds the child it needs by path and checks it after a known amount of time. Two of
 * them set the time scale to 0 to tell effects on game time from those on unscaled or real time.
 * Many expected numbers rest on values held in the template, so a change there can fail a test
 * without any change in code.
 */
#include "foundation/ui/IconStarControl.h"
#include "foundation/ui/ImageLerpControl.h"
#include "foundation/ui/ImgAutoRotationControl.h"
#include "foundation/ui/RawImageUVOffsetControl.h"
#include "foundation/ui/RectTransToTrans.h"
#include "foundation/ui/ShakeObject.h"
#include "foundation/ui/UVOffsetControl.h"
#include "foundation/ui/UnscaledParticleSystem.h"

#include "app/MiscSetting.h"
#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "foundation/core/MathHelper.h"
#include "foundation/ui/testing/UIFixture.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// MiscSetting is a shared instance, so it is reset on both sides of a test; star sprites set by
// one test must not reach the next.
class IconEffectsTest : public ui_testing::UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    MiscSetting::ResetForTests();
    canvas = MainCanvas();
    ASSERT_NE(canvas, nullptr);
  }
  void TearDown() override {
    MiscSetting::ResetForTests();
    UITest::TearDown();
  }

  // Replaces panel with a new instance and does not destroy the previous one; Child looks only in
  // the latest. Returns null if the template can't be made, so callers assert before they use
  // Child.
  engine::GameObject* Open() {
    panel = UIFramework::InstantiateBuiltIn("UI/Widgets/IconPanel");
    if (panel) panel->transform()->SetParent(canvas->transform(), false);
    return panel;
  }
  // Find must succeed: its result is used without a check.
  engine::GameObject* Child(const char* path) { return panel->transform()->Find(path)->gameObject(); }

  CanvasControl* canvas = nullptr;
  engine::GameObject* panel = nullptr;
};

TEST_F(IconEffectsTest, ImagesEaseTowardTheirGoalByAtMostAFortyMillisecondStep) {
  struct Case {
    float dt;
    float blend;
  };
  // With Speed 13, a 1/60 s frame blends by 13/60, about 0.217. A 0.1 s frame would blend by 1.3
  // and is held at 13 × 0.04 = 0.52.
  const Case cases[] = {{1.0f / 60, 13.0f / 60}, {0.1f, 0.52f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dt);
    ASSERT_NE(Open(), nullptr);
    auto* face = Child("Portrait/Face")->GetComponent<engine::Image>();
    rt().Step(c.dt);
    EXPECT_FLOAT_EQ(Child("Portrait")->GetComponent<ImageLerpControl>()->MaxSpeed, 13 * 0.04f);
    // Red goes from 1 toward the goal 0.5: the capped step gives 1 - 0.5 × 0.52 = 0.74.
    EXPECT_NEAR(face->color.r, 1 + (0.5f - 1) * c.blend, 1e-5f);
    EXPECT_FLOAT_EQ(face->color.a, 1);
    engine::Destroy(panel);
    rt().Step(c.dt);
  }

  ASSERT_NE(Open(), nullptr);
  auto* lerp = Child("Portrait")->GetComponent<ImageLerpControl>();
  Frames(1);
  lerp->Scale = {2, 2, 1};
  lerp->RefreshAllImage();
  EXPECT_EQ(Child("Portrait/Face")->transform()->localScale(), (engine::Vector3{2, 2, 1}));
  EXPECT_EQ(Child("Portrait/Face")->GetComponent<engine::Image>()->color, lerp->Color) << "at once";
  engine::Destroy(Child("Portrait/Face"));
  Frames(2);  // a graphic that went is skipped
  // Update skips a dead reference but leaves it in Images, so the count stays 1.
  EXPECT_EQ(lerp->Images.size(), 1u);
}

TEST_F(IconEffectsTest, AShakeIsDampedOverItsLastSecondAndRunsOnUnscaledTime) {
  struct Case {
    float period;
    float fullUntil;  // seconds of full amplitude
  };
  // Damping covers the last second: a 0.5 s shake is damped from the start, a 3 s one has full
  // amplitude for 2 s.
  const Case cases[] = {{0.5f, 0}, {3, 2}};
  // With game time stopped, only a shake on unscaled time can finish; otherwise the loop below
  // would not end.
  engine::Time::SetTimeScale(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.period);
    ASSERT_NE(Open(), nullptr);
    auto* shake = Child("Shake")->GetComponent<ShakeObject>();
    Frames(1);
    shake->transform()->SetLocalPosition(shake->DefaultPos);
    shake->StartShake({0, 10, 0}, 20, c.period);
    float peakWhileFull = 0;
    bool withinEnvelope = true;
    float elapsed = 0;
    while (shake->_UpdateShakeTime > 0) {
      rt().Step(0.01f);
      elapsed += 0.01f;
      const float offset = std::fabs(shake->transform()->localPosition().y - shake->DefaultPos.y);
      // The last step may overshoot the end by a fraction of the frame.
      const float left = std::fabs(shake->_UpdateShakeTime);
      if (elapsed < c.fullUntil) peakWhileFull = std::max(peakWhileFull, offset);
      // With amplitude 10 and 0.5 s left, the offset may be at most 5, plus a small tolerance.
      if (left < 1 && offset > 10 * left + 1e-3f) withinEnvelope = false;
    }
    EXPECT_TRUE(withinEnvelope) << "the amplitude is the time left once under a second";
    if (c.fullUntil > 0) {
      EXPECT_GT(peakWhileFull, 9.9f) << "full amplitude before the last second";
    }
    EXPECT_NEAR(elapsed, c.period, 0.011f);
    EXPECT_EQ(shake->_ShakeVector, engine::Vector3{});
    const engine::Vector3 rest = shake->transform()->localPosition();
    EXPECT_LT(std::fabs(rest.y - shake->DefaultPos.y), 10 * 0.01f + 1e-3f) << "within one step of rest";
    Frames(3);
    EXPECT_EQ(shake->transform()->localPosition(), rest) << "nothing moves it back";
    engine::Destroy(panel);
    Frames(1);
  }
}

TEST_F(IconEffectsTest, AnIconFlashesAfterARandomWaitWhenItsStateIsEntered) {
  // A fixed seed makes the random wait repeatable from run to run.
  MathHelper::Seed(7);
  ASSERT_NE(Open(), nullptr);
  auto* animator = Child("Badge")->GetComponent<engine::Animator>();
  float flashedAt = -1;
  // The loop stops at the first frame in the Flash state; flashedAt stays -1 if none comes in 90
  // frames, which the assertion below catches.
  for (int frame = 0; frame < 90 && flashedAt < 0; ++frame) {
    Frames(1);
    if (animator->GetCurrentAnimatorStateInfo(0).IsName("Flash")) flashedAt = engine::Time::time();
  }
  ASSERT_GT(flashedAt, 0) << "the template waits 1 to 2 s";
  EXPECT_GE(flashedAt, 1.0f);
  EXPECT_LE(flashedAt, 2.0f + 2.0f / 30);

  // A wait that outlives its icon finds it gone and ends quietly.
  ASSERT_NE(Open(), nullptr);
  Frames(1);
  engine::Destroy(Child("Badge"));
  // Capturing from here on covers the frames in which the pending wait runs out.
  engine::testing::LogCapture log;
  Frames(75);
  for (const auto& line : log.Lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

TEST_F(IconEffectsTest, StarsShowTheMaximumAndLightTheFirstOnes) {
  engine::Texture2D pixel(1, 1);
  const auto png = pixel.EncodeToPNG();
  WriteContent("UI/Stars/On.png", std::string(png.begin(), png.end()));
  WriteContent("UI/Stars/Off.png", std::string(png.begin(), png.end()));
  MiscSetting::Instance().Stars = {"UI/Stars/On", "UI/Stars/Off"};
  const auto lit = UIServices::Current().GetStarIcon(true);
  const auto unlit = UIServices::Current().GetStarIcon(false);
  ASSERT_TRUE(lit && unlit);
  // Both files hold the same pixel, so the sprites are told apart by pointer, not by picture.
  ASSERT_NE(lit, unlit);

  ASSERT_NE(Open(), nullptr);
  auto* stars = Child("Stars")->GetComponent<IconStarControl>();
  // One character per slot: '-' hidden, '*' lit, 'o' unlit, '?' any other sprite.
  auto look = [&] {
    std::string seen;
    for (const auto& star : stars->DisableStarList) {
      if (!star->gameObject()->activeSelf()) seen += '-';
      else seen += star->overrideSprite == lit ? '*' : star->overrideSprite == unlit ? 'o' : '?';
    }
    return seen;
  };
  stars->SetData(3, 5);
  EXPECT_EQ(look(), "***oo-");
  stars->SetData(2, 9);
  EXPECT_EQ(look(), "**oooo") << "a maximum past the row shows the row";
  stars->SetData(0, 0);
  EXPECT_EQ(look(), "------");

  MiscSetting::Instance().Stars.clear();
  stars->SetData(1, 6);
  // The pictures are those left by SetData(2, 9), since the (0, 0) call only hid the slots. With
  // sprites present, (1, 6) would give one lit star and five unlit.
  EXPECT_EQ(look(), "**oooo") << "without star sprites each slot keeps its picture, and is shown";
}

TEST_F(IconEffectsTest, TimedEffectsFollowTheirOwnClocks) {
  ASSERT_NE(Open(), nullptr);
  auto* raw = Child("Scroll")->GetComponent<engine::RawImage>();
  // A width and height other than 1 show whether the scroll changes only x and y.
  raw->uvRect = engine::Rect(0, 0, 0.5f, 2);
  auto* renderer = Child("Glow")->GetComponent<engine::Renderer>();
  const auto shared = renderer->sharedMaterial();
  ASSERT_TRUE(shared);
  auto* sparks = Child("Sparks")->GetComponent<engine::ParticleSystem>();
  engine::Transform* connecting = Child("Connecting")->transform();

  for (int i = 0; i < 10; ++i) rt().Step(0.04f);  // 0.4 s of game time
  EXPECT_NEAR(raw->uvRect.x, 0.4f * 0.01f, 1e-6f);
  EXPECT_NEAR(raw->uvRect.y, 0.4f * 0.01f, 1e-6f);
  EXPECT_EQ(raw->uvRect.width, 0.5f);
  EXPECT_EQ(raw->uvRect.height, 2);
  ASSERT_TRUE(renderer->HasOwnMaterials());
  EXPECT_NEAR(renderer->materials()[0]->mainTextureOffset().x, 0.4f * 0.5f, 1e-5f);
  EXPECT_EQ(shared->mainTextureOffset(), engine::Vector2{}) << "the shared material is left alone";
  // A step comes on the first frame past 0.1 s after the last one: from the
  // start at 0.04, at 0.16, 0.28 and 0.40.
  EXPECT_NEAR(engine::Mathf::DeltaAngle(0, connecting->localEulerAngles().z), -90, 1e-3f);

  engine::Time::SetTimeScale(0);
  const float sparksBefore = sparks->time();
  // Real time runs from 0.40 to 0.60, which holds one more turn, at 0.52; the next would come at
  // 0.64.
  for (int i = 0; i < 5; ++i) rt().Step(0.04f);
  EXPECT_NEAR(sparks->time() - sparksBefore, 0.2f, 1e-4f) << "particles play on in a paused game";
  EXPECT_NEAR(engine::Mathf::DeltaAngle(0, connecting->localEulerAngles().z), -120, 1e-3f) << "at 0.52, real time";
  EXPECT_NEAR(raw->uvRect.x, 0.4f * 0.01f, 1e-6f) << "game time stands still";

  // A slot past the renderer's materials is left alone, without copies.
  ASSERT_NE(Open(), nullptr);
  Child("Glow")->GetComponent<UVOffsetControl>()->Index = 1;
  Frames(3);
  EXPECT_FALSE(Child("Glow")->GetComponent<engine::Renderer>()->HasOwnMaterials());
}

TEST_F(IconEffectsTest, AnEffectStandsAtTheScreenPointOfARectangleFacingTheCamera) {
  engine::GameObject* eye = engine::GameObject::Create("Camera");
  eye->set_tag("MainCamera");
  auto* camera = eye->AddComponent<engine::Camera>();
  eye->transform()->SetPosition({0, 0, -10});
  ASSERT_NE(Open(), nullptr);
  Child("Stars")->transform()->SetPosition({960, 540, 10});
  auto* pointer = Child("Pointer")->GetComponent<RectTransToTrans>();
  pointer->Reset();
  // The goal is the world point 10 units in front of the camera at that screen position, moved 1
  // further along z.
  const engine::Vector3 want = camera->ScreenToWorldPoint({960, 540, 10}) + engine::Vector3{0, 0, 1};
  EXPECT_NEAR(engine::Vector3::Distance(pointer->transform()->localPosition(), want), 0, 1e-3f);
  EXPECT_NEAR(engine::Vector3::Angle(pointer->transform()->forward(), engine::Vector3::back()), 0, 1e-2f)
      << "looking back at the camera";
}

}  // namespace
