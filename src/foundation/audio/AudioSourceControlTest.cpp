/*
 * Checks the life of a self-removing audio copy by running frames by hand. One test follows a copy
 * with a clip from its placing to its removal; the other covers the cases where no copy is made or
 * where it goes at once.
 */
#include "foundation/audio/AudioSourceControl.h"

#include "engine/assets/Resources.h"
#include "engine/audio/AudioListener.h"
#include "engine/runtime/Runtime.h"
#include "foundation/audio/testing/SoundFixture.h"

#include <gtest/gtest.h>

namespace {

using AudioSourceControlTest = audio_testing::SoundFixture;

TEST_F(AudioSourceControlTest, ACopyPlaysAtTheSourceObjectAndGoesWhenItsClipEnds) {
  // The template loops on purpose, so that the later check proves the control switched looping off
  // on the copy.
  WriteContent("Sound/Horn.prefab", R"({ "name": "Horn",
    "components": [ { "type": "AudioSource", "fields": { "clip": "Sound/Hit", "loop": true } } ] })");
  engine::GameObject* horn = engine::Resources::LoadTemplate("Sound/Horn");
  ASSERT_TRUE(horn);
  engine::GameObject* gate = engine::GameObject::Create("Gate");
  gate->transform()->SetPosition({5, 1, 2});
  gate->transform()->SetRotation(engine::Quaternion::Euler(0, 90, 0));

  AudioSourceControl* control = AudioSourceControl::CreateAudioSource(horn->GetComponent<engine::AudioSource>(), gate);
  ASSERT_TRUE(control);
  engine::GameObject* copy = control->gameObject();
  EXPECT_EQ(copy->transform()->parent(), nullptr) << "placed at the gate, not attached to it";
  EXPECT_EQ(copy->transform()->position(), (engine::Vector3{5, 1, 2}));
  EXPECT_TRUE(control->AudioSource->isPlaying()) << "the template's play-on-creation starts it";
  // The handle turns empty once the object is destroyed, which a raw pointer could not show.
  engine::Ref<engine::GameObject> kept(copy);

  // This frame runs Start, which also begins the removal timer.
  rt().RunFrames(1);
  EXPECT_FALSE(control->AudioSource->loop) << "looping is switched off";
  // 0.35 s of game time: gone after it, not before.
  rt().RunFrames(8, 0.04f);
  EXPECT_TRUE(kept);
  // Eight frames of 0.04 s made 0.32 s, short of the clip's 0.35 s; two more make 0.40 s.
  rt().RunFrames(2, 0.04f);
  EXPECT_FALSE(kept);
}

TEST_F(AudioSourceControlTest, NothingIsMadeWithoutATemplateOrAtEffectVolumeZeroAndACopyWithoutAClipGoes) {
  engine::GameObject* plain = engine::Resources::LoadTemplate("Sound/AudioSource");
  ASSERT_TRUE(plain);
  const engine::AudioSource* source = plain->GetComponent<engine::AudioSource>();
  EXPECT_EQ(AudioSourceControl::CreateAudioSource(nullptr, nullptr), nullptr);

  engine::AudioListener::SetVolume(0);
  EXPECT_EQ(AudioSourceControl::CreateAudioSource(source, nullptr), nullptr);
  // Back to an audible level, or the next copy would be refused as well.
  engine::AudioListener::SetVolume(1);

  AudioSourceControl* silent = AudioSourceControl::CreateAudioSource(source, nullptr);
  ASSERT_TRUE(silent);
  engine::Ref<engine::GameObject> kept(silent->gameObject());
  rt().RunFrames(1);
  EXPECT_FALSE(kept) << "no clip: removed when it first runs";
}

}  // namespace
