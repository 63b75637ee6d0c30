#include "foundation/core/WaitSeconds.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/testing/EngineFixture.h"
#include "foundation/ui/UIFramework.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A waiting state that leaves once its timer sets "Leave"; the timer's
// settings come with the controller, as the game's assets give them.
constexpr const char* kWaiting = R"({
  "parameters": [ { "name": "Leave", "type": "Bool" } ],
  "clips": [ { "name": "c", "length": 1, "loop": true } ],
  "layers": [ { "name": "Base Layer", "defaultState": "Wait", "states": [
    { "name": "Wait", "clip": "c",
      "behaviours": [ { "type": "WaitSeconds", "fields": { "WaitTime": 1, "BoolName": "Leave", "SetBool": true } } ],
      "transitions": [ { "destination": "Done", "conditions": [ { "parameter": "Leave", "mode": "If" } ] } ] },
    { "name": "Done", "clip": "c" } ] } ]
})";

class WaitSecondsTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The game's own registration, the one content loads through.
    UIFramework::RegisterComponents();
  }
};

TEST_F(WaitSecondsTest, AControllerNamingItLoadsAndItsBoolIsSetOnceASecondOfGameTimeHasPassed) {
  struct Case {
    float timeScale;
    float realSeconds;  // the wait, in frame time
  };
  for (const Case& c : {Case{1.0f, 1.0f}, Case{0.5f, 2.0f}}) {
    SCOPED_TRACE(::testing::Message() << "scale " << c.timeScale);
    engine::Time::SetTimeScale(c.timeScale);
    WriteContent("Animator/Waiting.controller", kWaiting);
    auto controller = engine::RuntimeAnimatorController::Load("Animator/Waiting");
    ASSERT_NE(controller, nullptr) << "the controller names a registered behaviour";
    engine::GameObject* go = engine::GameObject::Create("Waiter");
    auto* animator = go->AddComponent<engine::Animator>();
    animator->set_runtimeAnimatorController(controller);

    constexpr float kFrame = 0.125f;
    rt().Step(kFrame);
    const float entered = engine::Time::time();
    int frames = 0;
    while (!animator->GetBool("Leave") && frames < 100) {
      rt().Step(kFrame);
      ++frames;
    }
    // The first update later than one second of game time after entering.
    EXPECT_GT(engine::Time::time(), entered + 1.0f);
    EXPECT_LE(engine::Time::time() - kFrame * c.timeScale, entered + 1.0f);
    EXPECT_EQ(frames, static_cast<int>(c.realSeconds / kFrame) + 1);
    rt().Step(kFrame);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).shortName, "Done");
    engine::Destroy(go);
    rt().Step(kFrame);
  }
}

}  // namespace
