/*
 * Runs the opening controller on a simulated engine with a fixed frame time and records the stage
 * ids it asks for. The fixture fills a two-row stage table and puts a recording function in place
 * of the stage loader, so each test advances frames, feeds input and then reads the recorded list.
 */
#include "startup/OpeningControl.h"

#include "app/LoginServices.h"
#include "engine/core/GameObject.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/LogCapture.h"
#include "tables/catalogue/SceneStaticData.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr float kDt = 0.1f;

class OpeningControlTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The table and the services outlive a test, and the loader set below captures this fixture.
    // Resetting on both sides keeps earlier rows out and leaves no loader pointing at a destroyed
    // fixture.
    Reset();
    ASSERT_TRUE(SceneStaticData::InitStaticData("ID,SceneType\n3,1\n7,8\n", true));
    LoginServices::Current().StageControl.LoadLevelAsync = [this](const std::string& id) { asked.push_back(id); };
  }
  void TearDown() override {
    Reset();
    EngineTest::TearDown();
  }
  static void Reset() {
    SceneStaticData::ResetForTests();
    LoginServices::Reset();
  }

  // An opening of `seconds` seconds, playing from its start.
  OpeningControl* Opening(float seconds) {
    engine::GameObject* go = engine::GameObject::Create("Opening");
    auto* animation = go->AddComponent<engine::Animator>();
    animation->length = seconds;
    animation->Play("Opening");
    auto* control = go->AddComponent<OpeningControl>();
    control->animator = animation;
    return control;
  }

  std::vector<std::string> asked;
};

TEST_F(OpeningControlTest, TheFirstTutorialStageIsAskedForOnlyOnceTheOpeningHasNearlyPlayedOut) {
  Opening(2.0f);
  // 19 frames of 0.1 s are 1.9 s of 2 s, or 0.95, short of the 0.98 mark; two more frames reach
  // 1.05.
  rt().RunFrames(19, kDt);
  EXPECT_TRUE(asked.empty()) << "0.95 of the opening played";
  rt().RunFrames(2, kDt);
  ASSERT_FALSE(asked.empty()) << "1.05 of the opening played";
  EXPECT_EQ(asked.front(), "7") << "the tutorial row, by its id";
  const std::size_t first = asked.size();
  rt().RunFrames(2, kDt);
  EXPECT_EQ(asked.size(), first + 2) << "asked again each frame; the stage controller drops repeats";
}

TEST_F(OpeningControlTest, ATouchOrAHeldMouseButtonSkipsTheOpening) {
  Opening(60.0f);
  rt().RunFrames(2, kDt);
  ASSERT_TRUE(asked.empty());

  rt().input().TouchDown(0, {10, 10});
  rt().RunFrames(1, kDt);
  EXPECT_EQ(asked, (std::vector<std::string>{"7"}));
  rt().input().TouchUp(0);
  // Requests made while the release is still being processed are cleared away before the frame
  // that counts.
  rt().RunFrames(2, kDt);
  asked.clear();
  rt().RunFrames(1, kDt);
  EXPECT_TRUE(asked.empty()) << "the finger is gone";

  rt().input().PressKey(engine::KeyCode::Mouse0);
  rt().RunFrames(2, kDt);
  EXPECT_EQ(asked.size(), 2u) << "held for two frames";
}

TEST_F(OpeningControlTest, WithoutAStageControllerTheRequestIsReportedOnce) {
  LoginServices::Reset();
  engine::testing::LogCapture log;
  // The opening ends after one frame, so several of the five frames make a request that fails, yet
  // one error is logged.
  Opening(0.1f);
  rt().RunFrames(5, kDt);
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "no stage controller"), 1);
}

TEST_F(OpeningControlTest, AnOpeningWithoutAnimationWaitsForATouch) {
  OpeningControl* control = Opening(1.0f);
  control->animator = nullptr;
  // 20 frames last 2 s, twice the opening's length, so an animation still attached would have
  // asked by now.
  rt().RunFrames(20, kDt);
  EXPECT_TRUE(asked.empty());
}

}  // namespace
