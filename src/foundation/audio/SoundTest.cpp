/*
 * Checks sound components end to end: each test writes prefab or controller content as JSON, loads
 * it through the engine and looks at the objects that result. The fixture has already registered
 * the component types and written the clips and the source template that this content refers to by
 * path, so a test adds just its own files. The first test runs frames to let state behaviours act;
 * the second inspects a loaded template without running any.
 */
#include "foundation/audio/Sound.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/Resources.h"
#include "foundation/audio/AudioSourceControl.h"
#include "foundation/audio/OnSoundList.h"
#include "foundation/audio/testing/SoundFixture.h"

#include <gtest/gtest.h>

namespace {

using SoundTest = audio_testing::SoundFixture;

// The two states name templates with different clips, Hit and Slash, so the clip on the shared
// source tells which template it was made from. Both templates turn playOnAwake off, so a playing
// source must have been started by the behaviour.
TEST_F(SoundTest, EveryStatePlaysTheOneCopyMadeFromTheFirstTemplate) {
  WriteContent("Sound/Low.prefab", R"({ "name": "Low",
    "components": [ { "type": "AudioSource", "fields": { "clip": "Sound/Hit", "playOnAwake": false } } ] })");
  WriteContent("Sound/High.prefab", R"({ "name": "High",
    "components": [ { "type": "AudioSource", "fields": { "clip": "Sound/Slash", "playOnAwake": false } } ] })");
  WriteContent("Animator/Voices.controller", R"({
    "clips": [ { "name": "c", "length": 1, "loop": true } ],
    "layers": [ { "name": "Base Layer", "defaultState": "A", "states": [
      { "name": "A", "clip": "c",
        "behaviours": [ { "type": "Sound", "fields": { "AudioSourcePrefab": { "template": "Sound/Low" } } } ] },
      { "name": "B", "clip": "c",
        "behaviours": [ { "type": "Sound", "fields": { "AudioSourcePrefab": { "template": "Sound/High" } } } ] }
    ] } ] })");
  auto controller = engine::RuntimeAnimatorController::Load("Animator/Voices");
  ASSERT_TRUE(controller) << "the content names the Sound behaviour";
  engine::GameObject* hero = engine::GameObject::Create("Hero");
  // Off the origin on purpose: a source placed at the hero would then fail the position check
  // below.
  hero->transform()->SetPosition({4, 0, 0});
  auto* animator = hero->AddComponent<engine::Animator>();
  animator->set_runtimeAnimatorController(controller);

  rt().RunFrames(2);
  ASSERT_TRUE(Sound::AudioSourceInstance);
  // Kept as a raw pointer to compare identity after the state change; equal clips alone would not
  // prove it is the same source.
  engine::AudioSource* shared = Sound::AudioSourceInstance.get();
  EXPECT_TRUE(shared->isPlaying());
  EXPECT_EQ(shared->transform()->position(), engine::Vector3::zero()) << "at the world origin";
  EXPECT_EQ(shared->transform()->parent(), nullptr);

  animator->Play("B");
  rt().RunFrames(2);
  EXPECT_EQ(Sound::AudioSourceInstance.get(), shared);
  EXPECT_EQ(shared->clip->name, "Hit") << "the copy carries the first template";
  EXPECT_TRUE(shared->isPlaying());
  // A second source made on entering B would raise this count to two, even if the shared pointer
  // had not moved.
  EXPECT_EQ(engine::GameObject::FindObjectsOfType<engine::AudioSource>(true).size(), 1u);
}

TEST_F(SoundTest, TemplatesNameTheSoundListAndTheSelfRemovingSource) {
  WriteContent("Monster.prefab", R"({ "name": "Monster", "components": [
    { "type": "OnSoundList", "fields": {
        "SoundList": [ "Sound/Hit", "Sound/Slash" ],
        "SourceList": [ { "template": "Sound/AudioSource" } ] } },
    { "type": "AudioSourceControl", "fields": { "CantLoop": false } } ] })");
  engine::GameObject* monster = engine::Resources::LoadTemplate("Monster");
  ASSERT_TRUE(monster);
  auto* list = monster->GetComponent<OnSoundList>();
  ASSERT_TRUE(list);
  ASSERT_EQ(list->SoundList.size(), 2u);
  EXPECT_EQ(list->SoundList[1]->name, "Slash");
  ASSERT_EQ(list->SourceList.size(), 1u);
  // Resolves to the prefab that the fixture's SetUp wrote.
  EXPECT_TRUE(list->SourceList[0]);
  ASSERT_TRUE(monster->GetComponent<AudioSourceControl>());
  EXPECT_FALSE(monster->GetComponent<AudioSourceControl>()->CantLoop);
}

}  // namespace
