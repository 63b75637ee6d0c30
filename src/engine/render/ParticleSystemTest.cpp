/*
 * Exercises the play state and clock of particle systems on real objects: how calls spread down
 * the hierarchy, how time moves them, and what activation does. Frames are stepped by hand with
 * fixed lengths, so the expected times are plain sums.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/testing/EngineFixture.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class EngineParticles : public testing::EngineTest {
 protected:
  static ParticleSystem* System(const char* name, Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name);
    if (parent) go->transform()->SetParent(parent, false);
    // Adding the component to an active object starts it at once, while playOnAwake still has its
    // default of true. Clearing the flag afterwards affects only later activations, so tests that
    // need a stopped system call Stop(false) first.
    auto* system = go->AddComponent<ParticleSystem>();
    system->playOnAwake = false;
    return system;
  }
};

TEST_F(EngineParticles, CallsReachTheSystemsBelowWithChildrenAndOnlyItselfWithout) {
  ParticleSystem* root = System("Fx");
  root->Stop(false);  // it played on creation, before playOnAwake was cleared
  ParticleSystem* child = System("Spark", root->transform());
  ParticleSystem* hidden = System("Smoke", child->transform());
  hidden->gameObject()->SetActive(false);

  root->Play();
  EXPECT_TRUE(root->isPlaying());
  EXPECT_TRUE(child->isPlaying());
  EXPECT_TRUE(hidden->isPlaying()) << "inactive systems are included";

  // The call goes down to the hidden system but not up to the root.
  child->Stop();
  EXPECT_TRUE(root->isPlaying());
  EXPECT_TRUE(child->isStopped());
  EXPECT_TRUE(hidden->isStopped());

  root->Pause();
  EXPECT_TRUE(root->isPaused());
  EXPECT_TRUE(child->isStopped()) << "a stopped system does not pause";

  root->Stop();
  root->Play(false);
  EXPECT_TRUE(root->isPlaying());
  EXPECT_FALSE(child->isPlaying());

  root->Clear();
  child->Clear(false);
  EXPECT_EQ(root->clearCount(), 1);
  // One count comes from the root's call and one from its own; the hidden system below it stays at
  // 1.
  EXPECT_EQ(child->clearCount(), 2);
  EXPECT_EQ(hidden->clearCount(), 1);
  EXPECT_TRUE(root->isPlaying()) << "clearing does not stop";
}

TEST_F(EngineParticles, TheClockRunsOnGameTimeAndASystemThatDoesNotLoopStops) {
  ParticleSystem* once = System("Once");
  once->Stop(false);
  once->duration = 1.0f;
  once->loop = false;
  ParticleSystem* looping = System("Loop");
  looping->Stop(false);
  looping->duration = 1.0f;
  once->Play();
  looping->Play();

  rt().RunFrames(3, 0.25f);
  EXPECT_TRUE(once->isPlaying());
  EXPECT_NEAR(once->time(), 0.75f, 1e-5f);
  Time::SetTimeScale(0.0f);
  rt().RunFrames(5, 0.25f);
  EXPECT_NEAR(once->time(), 0.75f, 1e-5f) << "paused with the game";
  Time::SetTimeScale(1.0f);
  // This step brings both clocks to 1.0, exactly the duration, which already counts as the end:
  // one stops and the other wraps to 0.
  rt().Step(0.25f);
  EXPECT_TRUE(once->isStopped());
  EXPECT_TRUE(looping->isPlaying());
  EXPECT_NEAR(looping->time(), 0.0f, 1e-5f);

  once->Simulate(0.5f);
  EXPECT_TRUE(once->isPaused());
  EXPECT_NEAR(once->time(), 0.5f, 1e-5f);
  // Without restart the clock adds 0.25 to the 0.5 it was paused at.
  once->Simulate(0.25f, true, false);
  EXPECT_NEAR(once->time(), 0.75f, 1e-5f) << "without restart it goes on";
  once->Play();
  rt().Step(0.125f);
  EXPECT_TRUE(once->isPlaying());
  EXPECT_NEAR(once->time(), 0.875f, 1e-5f) << "play goes on from where the simulation left it";
}

TEST_F(EngineParticles, ActivationPlaysOnAwakeAndDeactivationStops) {
  GameObject* asset = GameObject::CreateAsset("Fx");
  asset->AddComponent<ParticleSystem>()->duration = 2.0f;
  GameObject* copy = Instantiate(*asset);
  auto* system = copy->GetComponent<ParticleSystem>();
  EXPECT_TRUE(system->isPlaying());
  EXPECT_TRUE(asset->GetComponent<ParticleSystem>()->isStopped()) << "templates never play";
  // Only 0.75 of the 2 seconds have passed, so the stop below comes from the deactivation, not
  // from the run ending.
  rt().RunFrames(3, 0.25f);
  copy->SetActive(false);
  EXPECT_TRUE(system->isStopped());
  copy->SetActive(true);
  EXPECT_TRUE(system->isPlaying());
  EXPECT_EQ(system->time(), 0.0f);
}

}  // namespace
}  // namespace engine
