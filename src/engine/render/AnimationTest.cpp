/*
 * Tests three time-driven components by stepping frames of a quarter second, which add up exactly
 * in floating point. Each test counts frames up to a known moment and checks the state on either
 * side of it.
 */
#include "engine/render/Animation.h"

#include "engine/render/CurveAnimation.h"
#include "engine/render/TimedSelfDestruct.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/LogCapture.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using EngineAnimation = testing::EngineTest;

TEST_F(EngineAnimation, ClipsPlayByNameAndOneThatDoesNotLoopEnds) {
  GameObject* asset = GameObject::CreateAsset("Glow");
  auto* original = asset->AddComponent<Animation>();
  original->clip = "Pulse";
  original->clips = {{"Pulse", 1.0f, true}, {"Burst", 0.5f, false}};
  // The clips are set on the asset, and the copy must carry them over and start by itself.
  GameObject* copy = Instantiate(*asset);
  auto* animation = copy->GetComponent<Animation>();
  EXPECT_TRUE(animation->IsPlaying("Pulse")) << "the default clip plays automatically";

  EXPECT_TRUE(animation->Play("Burst"));
  // Halfway through the 0.5 s clip; the next frame reaches its length and stops it.
  rt().RunFrames(1, 0.25f);
  EXPECT_TRUE(animation->IsPlaying("Burst"));
  rt().RunFrames(1, 0.25f);
  EXPECT_FALSE(animation->isPlaying());

  testing::LogCapture log;
  EXPECT_FALSE(animation->Play("Missing"));
  EXPECT_FALSE(animation->isPlaying());
  EXPECT_TRUE(log.Contains("no clip \"Missing\""));

  EXPECT_TRUE(animation->Play());
  // Six frames make 1.5 s, which wraps at the 1 s length to 0.5.
  rt().RunFrames(6, 0.25f);
  EXPECT_TRUE(animation->IsPlaying("Pulse")) << "a looping clip goes on";
  EXPECT_NEAR(animation->time(), 0.5f, 1e-5f);
  animation->Stop();
  EXPECT_FALSE(animation->isPlaying());
}

TEST_F(EngineAnimation, CurveAnimationsPauseResumeAndStartOver) {
  auto* curve = GameObject::Create("Ring")->AddComponent<CurveAnimation>();
  curve->duration = 1.0f;
  rt().RunFrames(2, 0.25f);
  EXPECT_NEAR(curve->time(), 0.5f, 1e-5f);
  curve->Pause();
  rt().RunFrames(2, 0.25f);
  EXPECT_NEAR(curve->time(), 0.5f, 1e-5f);
  curve->Reset();
  curve->Resume();
  // 1.5 s of frames against a duration of 1 s, so the time must stop at 1.
  rt().RunFrames(6, 0.25f);
  EXPECT_NEAR(curve->time(), 1.0f, 1e-5f) << "holds at the end";
}

TEST_F(EngineAnimation, ASelfDestructEndsItsObjectAfterItsLifeUnlessSwitchedOff) {
  auto make = [](const char* name) {
    auto* timer = GameObject::Create(name)->AddComponent<TimedSelfDestruct>();
    timer->lifeTime = 1.0f;
    // The Ref turns false once its object is destroyed, which is how the test sees the end.
    return Ref<GameObject>(timer->gameObject());
  };
  Ref<GameObject> timed = make("Timed");
  Ref<GameObject> kept = make("Kept");
  kept->GetComponent<TimedSelfDestruct>()->set_enabled(false);
  // 0.75 s of the 1 s life has passed.
  rt().RunFrames(3, 0.25f);
  EXPECT_TRUE(timed);
  Time::SetTimeScale(0.0f);
  rt().RunFrames(10, 0.25f);
  EXPECT_TRUE(timed) << "game time stands still";
  Time::SetTimeScale(1.0f);
  // The fourth counted quarter second completes the life; the ten frames at scale zero added
  // nothing.
  rt().RunFrames(1, 0.25f);
  EXPECT_FALSE(timed);
  rt().RunFrames(10, 0.25f);
  EXPECT_TRUE(kept);
}

}  // namespace
}  // namespace engine
