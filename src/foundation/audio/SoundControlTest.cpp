/*
 * Drives a SoundControl through the fixture's runtime and checks what can be seen from outside:
 * its channels, its pool, its maps and the log. Clips load in tasks, so a test makes a request,
 * runs frames until the expected state shows, and then asserts. Where a clip is already loaded the
 * tests run no frame at all, which proves that the request acted within the call. Preferences,
 * build settings and content files are put in place before the control is first accessed, because
 * initialisation reads them. Most tests begin with an initialised control from Ready(); those
 * about the time before it use Instance() directly.
 */
#include "foundation/audio/SoundControl.h"

#include "engine/audio/AudioListener.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "engine/testing/LogCapture.h"
#include "foundation/audio/SoundServices.h"
#include "foundation/audio/testing/SoundFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <string>
#include <vector>

namespace {

using SoundControlTest = audio_testing::SoundFixture;

TEST_F(SoundControlTest, MusicAskedBeforeReadyStartsOnceInitialisationEnds) {
  // Instance() merely starts the initialisation and no frame has run yet, so the request below
  // meets a control that is not ready.
  SoundControl* control = SoundControl::Instance();
  EXPECT_FALSE(control->PlayBGM("Music"));
  EXPECT_EQ(control->CurrentBGMName, "Music");
  EXPECT_FALSE(control->Ready);

  // The channel is tested before it is used because BGM stays empty until initialisation has made
  // it.
  ASSERT_TRUE(rt().RunUntil([control] { return control->BGM && control->BGM->isPlaying(); }, 10));
  EXPECT_TRUE(control->Ready);
  EXPECT_EQ(control->BGM->clip->name, "Music");
  EXPECT_TRUE(control->BGM->loop);
  EXPECT_EQ(control->transform()->parent(), camera_->transform()) << "lives under the main camera";
  EXPECT_EQ(SoundControl::Instance(), control) << "later accesses find the same one";
}

TEST_F(SoundControlTest, TheSameMusicGoesOnUnlessDialogueMusicPausedIt) {
  SoundControl* control = Ready();
  ASSERT_TRUE(control->PlayBGM("Music"));
  rt().RunFrames(30);
  // The position after 30 frames is the baseline. A restart would drop it to about one frame's
  // time, well under the 0.5 s required here, so the comparison after the next request can tell
  // going on from starting over.
  const float played = control->BGM->time();
  ASSERT_GT(played, 0.5f);

  EXPECT_TRUE(control->PlayBGM("Music"));
  rt().RunFrames(1);
  EXPECT_GT(control->BGM->time(), played) << "not restarted";

  control->PlayDialogBGM("Calm");
  rt().RunUntil([control] { return control->DialogBGM->isPlaying(); }, 10);
  EXPECT_TRUE(control->DialogBGM->isPlaying());
  EXPECT_FALSE(control->BGM->isPlaying()) << "the dialogue music pauses the music";

  // The name is the same as before, but the channel is paused, so this counts as a new start. No
  // frame runs before the checks: the position is exactly 0 and the dialogue music's object is
  // already inactive when the call returns.
  control->PlayBGM("Music");
  EXPECT_TRUE(control->BGM->isPlaying());
  EXPECT_FLOAT_EQ(control->BGM->time(), 0) << "a paused music restarts from its beginning";
  EXPECT_FALSE(control->DialogBGM->gameObject()->activeSelf());
}

TEST_F(SoundControlTest, DefaultsGiveElevenPoolSourcesAndAtMostTenEffectsAtOnce) {
  SoundControl* control = Ready();
  // The default limit is 10 effects, and one source more is kept that is not lent: 10 + 1 = 11.
  ASSERT_EQ(control->AudioSourceList.size(), 11u);
  for (const auto& source : control->AudioSourceList) {
    ASSERT_TRUE(source);
    EXPECT_EQ(source->transform()->parent(), control->transform());
    EXPECT_FALSE(source->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(source->spatialBlend, 1);
    EXPECT_FLOAT_EQ(source->dopplerLevel, 0);
    EXPECT_FLOAT_EQ(source->minDistance, 9);
    EXPECT_FLOAT_EQ(source->maxDistance, 70);
    EXPECT_FALSE(source->playOnAwake);
  }

  // The flag lifts the 0.02 s guard, without which the burst below would be dropped for its timing
  // and the pool limit would not be reached. An empty LoadingList marks the end of the load.
  control->PlaySound("Slash", nullptr, true);
  ASSERT_TRUE(rt().RunUntil([control] { return control->LoadingList.empty(); }, 10));
  ASSERT_EQ(Lent(*control), 1);
  // The clip is in the map now, so each by-name request plays at once.
  for (int i = 0; i < 10; ++i) control->PlaySound("Slash", nullptr, true);
  // One effect was already playing and ten more were asked for, with no frame between. Nine of
  // them bring the lent sources to 10; the last finds just the one source that must stay free.
  EXPECT_EQ(Lent(*control), 10) << "the request while 10 play is dropped";

  rt().RunUntil([control] { return control->AudioSourceList.size() == 11; }, 120);
  EXPECT_EQ(control->AudioSourceList.size(), 11u) << "every source comes back when its clip ends";
  for (const auto& source : control->AudioSourceList) {
    EXPECT_FALSE(source->gameObject()->activeSelf());
    EXPECT_FALSE(source->clip);
  }
}

// Two plays of one clip, gap seconds apart; plays is the number of sources lent afterwards.
struct RepeatCase {
  float gap;
  bool ignoreTimePause;
  int plays;
};

class SoundRepeatGuard : public SoundControlTest, public ::testing::WithParamInterface<RepeatCase> {};

TEST_P(SoundRepeatGuard, OneClipTwiceWithinTwoHundredthsOfASecondPlaysOnce) {
  const RepeatCase c = GetParam();
  SoundControl* control = Ready();
  // Passing the clip itself skips the loading step, so LoadingList cannot swallow the second
  // request and the outcome depends on the time guard alone.
  std::shared_ptr<engine::AudioClip> clip = engine::AudioClip::Load("Sound/Slash");
  ASSERT_TRUE(clip);
  control->PlaySound(clip, nullptr, c.ignoreTimePause);
  rt().Step(c.gap);
  control->PlaySound(clip, nullptr, c.ignoreTimePause);
  EXPECT_EQ(Lent(*control), c.plays);
}

// Against the guard of 0.02 s: a gap of 0.01 drops the second play, the same gap with the flag
// lets it through, 0.03 is past the guard, and 0 is the same moment, so one play.
INSTANTIATE_TEST_SUITE_P(Gaps, SoundRepeatGuard,
                         ::testing::Values(RepeatCase{0.01f, false, 1}, RepeatCase{0.01f, true, 2},
                                           RepeatCase{0.03f, false, 2}, RepeatCase{0.0f, false, 1}));

TEST_F(SoundControlTest, ByNameABurstBeforeTheClipLoadsIsOneSoundAndAMissingOneIsLogged) {
  SoundControl* control = Ready();
  control->PlaySound("Hit", nullptr);
  // Dropped because the name is still in LoadingList; the time guard has nothing to compare with
  // until a clip has started.
  control->PlaySound("Hit", nullptr);
  EXPECT_EQ(control->LoadingList, std::vector<std::string>{"Hit"});
  rt().RunUntil([control] { return control->LoadingList.empty(); }, 10);
  EXPECT_EQ(Lent(*control), 1);

  engine::testing::LogCapture log;
  control->PlaySound("Nothing", nullptr);
  // A failed load must take its name off the list too, or later requests for that name would be
  // ignored for good. The one source still lent is the earlier Hit.
  rt().RunUntil([control] { return control->LoadingList.empty(); }, 10);
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "Sound not found! Nothing"), 1);
  EXPECT_EQ(Lent(*control), 1);
  EXPECT_TRUE(control->LoadingList.empty());
}

TEST_F(SoundControlTest, AtEffectVolumeZeroNoEffectVoiceOrDialogueMusicStartsAndTheMusicPlaysOn) {
  // Stored before the first access, since initialisation hands this value to the listener.
  engine::PlayerPrefs::SetFloat("AudioVolume", 0);
  SoundControl* control = SoundControl::Instance();
  control->PlayBGM("Music");
  ASSERT_TRUE(rt().RunUntil([control] { return control->BGM && control->BGM->isPlaying(); }, 10));
  EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0) << "the listener takes the stored effect volume";

  control->PlaySound("Slash", nullptr, true);
  bool answered = false;
  control->PlayDialogSound("Voice", 0, [&](float length, engine::AudioSource* source) {
    // Stays false if the callback comes with any other arguments, so the check covers both the
    // call and its content.
    answered = length == 0 && source == nullptr;
  });
  EXPECT_TRUE(answered) << "the voice callback comes at once with nothing";
  control->PlayDialogBGM("Calm");
  rt().RunFrames(3);
  EXPECT_EQ(Lent(*control), 0);
  EXPECT_FALSE(control->DialogBGM->gameObject()->activeSelf());
  EXPECT_TRUE(control->BGM->isPlaying());
}

TEST_F(SoundControlTest, ASourceDestroyedWithTheObjectItFollowedIsReplacedWhenItsClipEnds) {
  SoundControl* control = Ready();
  engine::GameObject* monster = engine::GameObject::Create("Monster");
  monster->transform()->SetPosition({3, 0, 4});
  control->PlaySound("Hit", monster);
  ASSERT_TRUE(rt().RunUntil([control] { return control->LoadingList.empty(); }, 10));
  // The lent source hangs below the object it follows, which is why destroying the monster takes
  // the source along.
  engine::AudioSource* lent = monster->GetComponentInChildren<engine::AudioSource>();
  ASSERT_TRUE(lent);
  EXPECT_EQ(lent->transform()->position(), (engine::Vector3{3, 0, 4}));

  engine::Destroy(monster);
  // The destroyed source cannot come back, so the pool stays one short until the clip's time is up
  // and a copy fills the place.
  rt().RunUntil([control] { return control->AudioSourceList.size() == 11; }, 60);
  ASSERT_EQ(control->AudioSourceList.size(), 11u) << "the pool keeps its size";
  for (const auto& source : control->AudioSourceList) {
    ASSERT_TRUE(source);
    EXPECT_EQ(source->transform()->parent(), control->transform());
  }
  // Inactive objects are included because free pool sources are inactive. The dialogue channels
  // are not below this object, so 1 + 11 = 12.
  EXPECT_EQ(control->gameObject()->GetComponentsInChildren<engine::AudioSource>(true).size(), 12u)
      << "the music channel and the 11 pool sources";
}

TEST_F(SoundControlTest, DialogueVoicesPlayOnTwoChannelsAndEveryRequestIsAnswered) {
  SoundControl* control = Ready();
  ASSERT_EQ(control->DialogSounds.size(), 2u);
  struct Answer {
    int calls = 0;
    // Starts at -1 because 0 is a genuine answer, meaning that nothing plays.
    float length = -1;
    engine::AudioSource* source = nullptr;
  };
  auto recorder = [](Answer& answer) {
    return [&answer](float length, engine::AudioSource* source) {
      ++answer.calls;
      answer.length = length;
      answer.source = source;
    };
  };

  engine::testing::LogCapture log;
  Answer third;
  // Channels are 0 and 1, so index 2 is refused, yet the caller still gets its callback, within
  // the call.
  control->PlayDialogSound("Voice", 2, recorder(third));
  EXPECT_EQ(third.calls, 1);
  EXPECT_EQ(third.source, nullptr);
  EXPECT_EQ(log.Count("對話 sound 最多兩個"), 1);

  // A voice still loading is not cancelled by a stop.
  Answer first, second;
  control->PlayDialogSound("Voice", 0, recorder(first));
  control->StopDialogSound();
  ASSERT_TRUE(rt().RunUntil([&] { return first.calls == 1; }, 10));
  EXPECT_FLOAT_EQ(first.length, 1.25f);
  EXPECT_EQ(first.source, control->DialogSounds[0].get());
  EXPECT_TRUE(first.source->isPlaying());

  // The first request left the clip in SoundPrefabMap, so no load and no frame is needed.
  control->PlayDialogSound("Voice", 1, recorder(second));
  EXPECT_EQ(second.calls, 1) << "a clip in the map answers at once";
  EXPECT_EQ(second.source, control->DialogSounds[1].get());

  control->StopDialogSound();
  EXPECT_FALSE(control->DialogSounds[0]->isPlaying());
  EXPECT_FALSE(control->DialogSounds[1]->isPlaying());
}

TEST_F(SoundControlTest, ChannelsTakeTheBuildAndPlayerVolumes) {
  float user = 0.5f;
  SoundServices::Current().BuildSettings = [] {
    SoundSettings s;
    s.BGMVolume = 0.8f;
    s.DialogBGMVolume = 0.4f;
    s.AudioVolume = 0.6f;
    s.AudioLimitCount = 3;
    s.AudioIs3D = false;
    return s;
  };
  // Captures user by reference, so the later change is seen when UpdateBGMVolumn asks again.
  SoundServices::Current().UserBGMVolume = [&user] { return user; };
  SoundControl* control = Ready();

  // Build level times player volume: 0.8 * 0.5 = 0.4 for the music, and 0.4 * 0.5 = 0.2 for the
  // dialogue music below. With the player at 1 the build levels come through unchanged.
  EXPECT_FLOAT_EQ(control->BGM->volume, 0.4f);
  EXPECT_TRUE(control->BGM->ignoreListenerVolume && control->BGM->ignoreListenerPause);
  EXPECT_FLOAT_EQ(control->DialogBGM->volume, 0.2f);
  EXPECT_TRUE(control->DialogBGM->ignoreListenerVolume);
  EXPECT_FLOAT_EQ(control->DialogSounds[0]->volume, 0.8f) << "voices take the build's music level alone";
  EXPECT_FALSE(control->DialogSounds[0]->ignoreListenerVolume);
  // The limit of 3 plus the source that stays free.
  ASSERT_EQ(control->AudioSourceList.size(), 4u);
  EXPECT_FLOAT_EQ(control->AudioSourceList[0]->volume, 0.6f);
  EXPECT_FLOAT_EQ(control->AudioSourceList[0]->spatialBlend, 0);

  user = 1;
  control->UpdateBGMVolumn();
  EXPECT_FLOAT_EQ(control->BGM->volume, 0.8f);
  EXPECT_FLOAT_EQ(control->DialogBGM->volume, 0.4f);
}

TEST_F(SoundControlTest, WithoutTheTemplateAPlainSourceServesAndInitialisingAgainRebuildsOnlyThePool) {
  std::filesystem::remove(root_ / "content" / "Sound" / "AudioSource.prefab");
  SoundControl* control = Ready();
  ASSERT_EQ(control->AudioSourceList.size(), 11u);
  EXPECT_TRUE(engine::GameObject::Find("AudioSource(Script)"));

  // Held as Ref, which turns false once its object is destroyed; a raw pointer could not show
  // which sources went and which stayed.
  const engine::Ref<engine::AudioSource> dialog = control->DialogBGM;
  const engine::Ref<engine::AudioSource> pooled = control->AudioSourceList[0];
  control->InitSound();
  rt().RunUntil([control] { return control->AudioSourceList.size() == 11; }, 10);
  rt().RunFrames(1);
  EXPECT_EQ(control->AudioSourceList.size(), 11u);
  EXPECT_FALSE(pooled) << "the old pool went";
  EXPECT_TRUE(dialog && control->DialogBGM == dialog) << "the dialogue channels stay";
  // Still 12, so the old pool sources did not remain beside the new ones.
  EXPECT_EQ(control->gameObject()->GetComponentsInChildren<engine::AudioSource>(true).size(), 12u);
}

TEST_F(SoundControlTest, TheNextSceneMakesANewSoundControl) {
  SoundControl* control = Ready();
  // Leaves an effect playing, so the scene goes while a source is lent.
  control->PlaySound("Slash", nullptr, true);
  rt().ReplaceActiveScene("lobby");
  // Existing() is used because Instance() would make a new control and hide whether the old one is
  // gone.
  EXPECT_EQ(SoundControl::Existing(), nullptr);

  // The new scene needs its main camera before the control is accessed, as the control is placed
  // below it.
  engine::GameObject* camera = engine::GameObject::Create("Main Camera");
  camera->set_tag("MainCamera");
  camera->AddComponent<engine::Camera>();
  SoundControl* next = Ready();
  ASSERT_TRUE(next);
  EXPECT_TRUE(next->Ready);
  EXPECT_EQ(next->AudioSourceList.size(), 11u);
  EXPECT_EQ(next->transform()->parent(), camera->transform());
}

// Records what its own sound component was asked to play.
class FakeCharacter : public engine::Behaviour, public ICharacterSound {
 public:
  engine::Component* CharacterComponent() override { return this; }
  // Notes the template's object name and plays nothing, so a sound handled here leaves the pool
  // untouched.
  void PlayCharacterSound(engine::AudioSource* inTemplate) override {
    heard->push_back(inTemplate->gameObject()->name());
  }
  // Not owned; it must be set before a sound can reach the character, since it is used without a
  // check.
  std::vector<std::string>* heard = nullptr;
};

TEST_F(SoundControlTest, ACharacterSoundPrefersTheCharactersOwnTemplateThenTheClip) {
  WriteContent("Sound/Roar.prefab", R"({ "name": "Roar",
    "components": [ { "type": "AudioSource", "fields": { "clip": "Sound/Slash" } } ] })");
  // Growl has a template, so a living character would hear it; an unchanged list later can then be
  // put down to the character being gone.
  WriteContent("Sound/Growl.prefab", R"({ "name": "Growl", "components": [ { "type": "AudioSource" } ] })");
  SoundControl* control = Ready();
  std::vector<std::string> heard;
  auto character = [&heard](const char* name) {
    auto* made = engine::GameObject::Create(name)->AddComponent<FakeCharacter>();
    made->heard = &heard;
    return made;
  };
  FakeCharacter* hero = character("Hero");

  hero->StartCoroutine(control->CoPlayCharacterSound("Roar", hero));
  ASSERT_TRUE(rt().RunUntil([&heard] { return !heard.empty(); }, 10));
  EXPECT_EQ(heard, std::vector<std::string>{"Roar"});
  EXPECT_EQ(Lent(*control), 0);

  hero->StartCoroutine(control->CoPlayCharacterSound("Hit", hero));
  ASSERT_TRUE(rt().RunUntil([&] { return Lent(*control) == 1; }, 10)) << "no template: the clip plays from the pool";
  EXPECT_TRUE(hero->gameObject()->GetComponentInChildren<engine::AudioSource>()) << "at the character";
  EXPECT_EQ(heard.size(), 1u);

  FakeCharacter* gone = character("Gone");
  // The task runs on hero, not on the character it plays for, so destroying that character does
  // not stop it. The task itself has to notice the loss.
  hero->StartCoroutine(control->CoPlayCharacterSound("Growl", gone));
  engine::Destroy(gone->gameObject());
  rt().RunFrames(5);
  EXPECT_EQ(heard.size(), 1u) << "a character gone meanwhile hears nothing";
  EXPECT_EQ(Lent(*control), 1);
}

}  // namespace
