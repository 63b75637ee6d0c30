/*
 * Covers three small scene helpers: children hidden for a delay, an object that removes itself,
 * and a lightmap entry written as text. The two timed tests prepare an inactive template, copy it
 * and activate the copy, then count frames or game time until the effect shows.
 */
#include "battle/characters/testing/CombatantFixture.h"
#include "battle/scene/DelayEnable.h"
#include "battle/scene/Destroy.h"
#include "battle/scene/LightmapInfo.h"
#include "engine/core/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class ScenePresentation : public combatant_testing::CombatantTest {};

TEST_F(ScenePresentation, DelayEnableHidesTheChildrenForItsDelayFromItsFirstFrame) {
  engine::GameObject* source = engine::GameObject::Create("Source");
  std::vector<engine::GameObject*> children;
  for (const char* name : {"A", "B"}) {
    engine::GameObject* child = engine::GameObject::Create(name);
    child->transform()->SetParent(source->transform(), false);
    engine::GameObject::Create("Grandchild")->transform()->SetParent(child->transform(), false);
  }
  // Switched off before the component is added, so the delay is not already running on the
  // template; it begins with the copy's activation.
  source->SetActive(false);
  source->AddComponent<DelayEnable>()->DelayTime = 1;
  // As authored objects are made: a copy of the template.
  engine::GameObject* made = engine::Instantiate(*source);
  made->SetActive(true);
  engine::Transform* root = made->transform();
  auto shown = [&] {
    int count = 0;
    for (int i = 0; i < root->childCount(); ++i) count += root->GetChild(i)->gameObject()->activeSelf() ? 1 : 0;
    return count;
  };
  ASSERT_EQ(root->childCount(), 2);
  EXPECT_EQ(shown(), 0) << "hidden as soon as it is made";
  EXPECT_TRUE(root->GetChild(0)->GetChild(0)->gameObject()->activeSelf()) << "only the direct children";
  // The loop below gives up after 3 seconds, so children that never come back fail the test
  // instead of hanging it.
  const float start = engine::Time::time();
  while (shown() == 0 && engine::Time::time() - start < 3) Frames(1);
  EXPECT_EQ(shown(), 2);
  // The small allowance is for float rounding; the upper bound accepts up to three frames of
  // lateness.
  EXPECT_GE(engine::Time::time() - start, 1.0f - 1e-4f);
  EXPECT_LT(engine::Time::time() - start, 1.0f + 3 * kFrame);
}

TEST_F(ScenePresentation, DestroyRemovesItsObjectAfterItsLifetime) {
  engine::GameObject* source = engine::GameObject::Create("Source");
  source->SetActive(false);
  source->AddComponent<Destroy>()->lifetime = 0.5f;
  // A Ref tests false once its object is destroyed, which a raw pointer could not show.
  engine::Ref<engine::GameObject> made = engine::Instantiate(*source);
  made->SetActive(true);
  // Stops two frames short of the half second; the four frames after the check carry it about two
  // past.
  Frames(static_cast<int>(0.5f / kFrame) - 2);
  EXPECT_TRUE(made) << "still there just before";
  Frames(4);
  EXPECT_FALSE(made);
  EXPECT_TRUE(engine::Ref<engine::GameObject>(source)) << "the template stays";
}

TEST_F(ScenePresentation, ALightmapEntryReadsAsOneCommaSeparatedLine) {
  EXPECT_EQ((LightmapInfo{"lamp", 3, 1, 0.5f, 0, 2}).ToString(), "lamp,3,1,0.5,0,2");
  // An empty name still leaves its comma, so the number of fields stays the same.
  EXPECT_EQ((LightmapInfo{"", -1, -0.25f, 10, 100.5f, 1e-3f}).ToString(), ",-1,-0.25,10,100.5,0.001");
}

}  // namespace
