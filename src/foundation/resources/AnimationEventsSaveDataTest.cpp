/*
 * Tests the stored event sets at two levels: in memory, where events are merged per clip and
 * turned back into clip events, and through the file system, where JSON written into the test's
 * content is loaded asynchronously. The second part covers object arguments of several kinds and a
 * set that must be refused.
 */
#include "foundation/resources/AnimationEventsSaveData.h"

#include "engine/audio/AudioClip.h"
#include "engine/render/Material.h"
#include "foundation/resources/FileSystem.h"
#include "foundation/resources/testing/BundleFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <variant>

namespace {

// Fills in name, time and integer argument; the string, float and object arguments stay at their
// defaults.
engine::AnimationEvent Event(std::string name, float time, int argument = 0) {
  engine::AnimationEvent e;
  e.functionName = std::move(name);
  e.time = time;
  e.intParameter = argument;
  return e;
}

TEST(AnimationEventsSaveData, MergeAddsOnlyEventsNotStoredForThatClipAndReadsBackByClip) {
  AnimationEventsSaveData set;
  set.Merge("attack", {Event("OnFireMissile", 0.5f, 1), Event("OnSound", 0.5f)});
  // The same function at the same time is there already; another time or
  // another clip is new. Nothing stored changes.
  set.Merge("attack", {Event("OnFireMissile", 0.5f, 7), Event("OnFireMissile", 0.6f, 2)});
  set.Merge("skill", {Event("OnFireMissile", 0.5f, 3)});
  // Two entries from the first merge, the one at 0.6 from the second and one for "skill" make
  // four.
  ASSERT_EQ(set.AnimationEvents.size(), 4u);
  EXPECT_EQ(set.AnimationEvents[0].intParameter, 1) << "kept as it was";

  const auto attack = set.GetAnimationEvents("attack");
  ASSERT_EQ(attack.size(), 3u);
  EXPECT_EQ(attack[0].functionName, "OnFireMissile");
  EXPECT_EQ(attack[1].functionName, "OnSound");
  EXPECT_FLOAT_EQ(attack[2].time, 0.6f);
  EXPECT_TRUE(set.GetAnimationEvents("run").empty());

  // Index 3 is the "skill" entry, which was appended last.
  const engine::AnimationEvent made = set.AnimationEvents[3].CreateEvent();
  EXPECT_EQ(made.functionName, "OnFireMissile");
  EXPECT_EQ(made.intParameter, 3);
  EXPECT_FLOAT_EQ(made.time, 0.5f) << "the share of the clip, unchanged";
  // The probe has argument 0 while the entry holds 3, so this also shows that arguments don't
  // count in the comparison.
  EXPECT_TRUE(set.AnimationEvents[3].IsSame(Event("OnFireMissile", 0.5f)));
  EXPECT_FALSE(set.AnimationEvents[3].IsSame(Event("OnFireMissile", 0.50001f)));
}

class AnimationEventsLoadTest : public resources_testing::BundleTest {};

TEST_F(AnimationEventsLoadTest, AStoredSetLoadsWithItsObjectArgumentsAndAWrongOneLoadsNothing) {
  WriteContent("Sound/Swing.clip", R"({"length": 0.5})");
  WriteContent("Materials/Glow.mat", R"({"shader": "Unlit/Color"})");
  WriteContent("AnimationKeys/Hero/Slash.asset", R"({"AnimationEvents": [
    {"animationName": "slash", "functionName": "OnSoundLink", "time": 0.25, "objectReferenceParameter": {"audioClip": "Sound/Swing"}},
    {"animationName": "slash", "functionName": "OnMaterial", "time": 0.5, "objectReferenceParameter": {"material": "Materials/Glow"}},
    {"animationName": "slash", "functionName": "OnStatus", "stringParameter": "ST_1", "floatParameter": 2, "time": 1}]})");
  WriteContent("AnimationKeys/Hero/Broken.asset", R"({"AnimationEvents": [
    {"functionName": "OnSoundLink", "objectReferenceParameter": {"script": "rm -rf"}}]})");

  std::shared_ptr<AnimationEventsSaveData> slash;
  std::shared_ptr<AnimationEventsSaveData> broken;
  int answers = 0;
  FileSystem::Instance().LoadAnimationEventAsync("AnimationKeys/Hero/Slash", [&](auto set) { slash = set, ++answers; });
  FileSystem::Instance().LoadAnimationEventAsync("AnimationKeys/Hero/Broken", [&](auto set) { broken = set, ++answers; });
  // Both callbacks count an answer even when the set is null, so the wait can end for the broken
  // file too.
  ASSERT_TRUE(rt().RunUntil([&] { return answers == 2; }, 10));
  ASSERT_TRUE(slash);
  EXPECT_FALSE(broken) << "an unknown object kind is an error, not a lookup";
  ASSERT_EQ(slash->AnimationEvents.size(), 3u);
  // get_if gives null when the variant holds another kind, and the pointer it finds may itself be
  // empty, so both levels are tested.
  const auto* clip = std::get_if<std::shared_ptr<engine::AudioClip>>(&slash->AnimationEvents[0].objectReferenceParameter);
  ASSERT_TRUE(clip && *clip);
  EXPECT_FLOAT_EQ((*clip)->length, 0.5f);
  EXPECT_TRUE(std::holds_alternative<std::shared_ptr<engine::Material>>(slash->AnimationEvents[1].objectReferenceParameter));
  EXPECT_EQ(slash->AnimationEvents[2].stringParameter, "ST_1");
  EXPECT_FLOAT_EQ(slash->AnimationEvents[2].floatParameter, 2);
  // An entry without an object argument keeps the variant's empty state.
  EXPECT_TRUE(std::holds_alternative<std::monostate>(slash->AnimationEvents[2].objectReferenceParameter));
}

}  // namespace
