/*
 * Steps a body with two materials through a whole dissolve, from the first value to the renderer
 * switching off.
 */
#include "engine/render/DissolveTimer.h"

#include "engine/render/Renderer.h"
#include "engine/testing/EngineFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace engine {
namespace {

using DissolveTimerTest = testing::EngineTest;

TEST_F(DissolveTimerTest, RaisesTheValueAtItsSpeedThenSwitchesTheRendererOff) {
  auto* renderer = GameObject::Create("Body")->AddComponent<SkinnedMeshRenderer>();
  // Two separate materials show that the value reaches more than the first one.
  renderer->set_materials({std::make_shared<Material>(), std::make_shared<Material>()});
  auto* dissolve = renderer->gameObject()->AddComponent<DissolveTimer>();
  EXPECT_FLOAT_EQ(dissolve->speed, 0.1f);
  dissolve->speed = 2.5f;

  // 0.1 seconds at speed 2.5 gives 0.25.
  rt().Step(0.1f);
  EXPECT_NEAR(renderer->materials()[0]->GetFloat(DissolveTimer::kProperty), 0.25f, 1e-5f);
  EXPECT_NEAR(renderer->materials()[1]->GetFloat(DissolveTimer::kProperty), 0.25f, 1e-5f);
  EXPECT_TRUE(renderer->enabled());
  rt().Step(0.1f);
  // After 0.3 seconds the product is 0.75, so the written value must be capped at 0.65.
  rt().Step(0.1f);
  EXPECT_FLOAT_EQ(renderer->materials()[0]->GetFloat(DissolveTimer::kProperty), DissolveTimer::kEnd);
  EXPECT_FALSE(renderer->enabled());
}

}  // namespace
}  // namespace engine
