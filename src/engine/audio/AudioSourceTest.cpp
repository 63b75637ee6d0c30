/*
 * Steps a test runtime through frames of chosen length and checks what sources, the listener's
 * pause and the clip list then report. The fixture's helpers build a clip in code and a source on
 * its own game object, so no resource is loaded. Expected times follow from the number of frames
 * run after Play multiplied by the step.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioListener.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/LogCapture.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <memory>

namespace engine {
namespace {

class EngineAudio : public testing::EngineTest {
 protected:
  static std::shared_ptr<AudioClip> Clip(const char* name, float length) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->length = length;
    return clip;
  }

  // The clip is assigned after AddComponent, so an OnEnable during that call finds no clip and
  // playOnAwake starts nothing. The test decides when to call Play.
  static AudioSource* Source(const char* name, std::shared_ptr<AudioClip> clip) {
    auto* source = GameObject::Create(name)->AddComponent<AudioSource>();
    source->clip = std::move(clip);
    return source;
  }
};

TEST_F(EngineAudio, APlayingClipEndsAfterItsLengthInUnscaledTimeUnlessItLoops) {
  struct Case {
    bool loop;
    int frames;
    bool playing;
    float time;
  };
  // Steps of 0.25 are exact in binary, so four of them reach the length of 1.0 exactly and the
  // clip counts as over. With loop set, the time wraps to 0 at frames 4 and 8, which leaves 0.25
  // after frame 9.
  const Case cases[] = {
      {false, 3, true, 0.75f},
      {false, 4, false, 0.0f},  // the clip is over: stopped, back at its start
      {true, 4, true, 0.0f},
      {true, 9, true, 0.25f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "loop " << c.loop << ", " << c.frames << " frames");
    Time::SetTimeScale(0.0f);  // the game is paused; sounds are not
    AudioSource* source = Source("Sound", Clip("Hit", 1.0f));
    source->loop = c.loop;
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    rt().RunFrames(c.frames, 0.25f);
    EXPECT_EQ(source->isPlaying(), c.playing);
    EXPECT_NEAR(source->time(), c.time, 1e-5f);
    Destroy(source->gameObject());
    // A destroyed object is freed at the end of the frame, so an empty step clears this source
    // away before the next case.
    rt().Step(0.0f);
  }
}

TEST_F(EngineAudio, ItsClockStartsInTheFrameAfterPlayWhateverTheUpdateOrder) {
  struct Player : Behaviour {
    AudioSource* target = nullptr;
    void Update() override {
      if (Time::frameCount() == 2) target->Play();
    }
  };
  // "Before" updates before its player, "After" after its player.
  AudioSource* before = Source("Before", Clip("A", 10.0f));
  GameObject::Create("Player")->AddComponent<Player>()->target = before;
  auto* player = GameObject::Create("Player2")->AddComponent<Player>();
  AudioSource* after = Source("After", Clip("B", 10.0f));
  player->target = after;

  // Play happens in the second frame. "Before" has already updated by then with nothing playing,
  // while "After" updates later in that frame and is held back by its startFrame_. Both therefore
  // stand at 0 and gain 0.1 in the next step.
  rt().RunFrames(2, 0.1f);
  EXPECT_TRUE(before->isPlaying());
  EXPECT_EQ(before->time(), 0.0f);
  EXPECT_EQ(after->time(), 0.0f) << "its update ran after the play in the same frame";
  rt().Step(0.1f);
  EXPECT_NEAR(before->time(), 0.1f, 1e-6f);
  EXPECT_NEAR(after->time(), 0.1f, 1e-6f);
}

TEST_F(EngineAudio, APausedListenerHoldsTheSourcesThatDoNotIgnoreIt) {
  AudioSource* effect = Source("Effect", Clip("Hit", 10.0f));
  AudioSource* music = Source("Music", Clip("Theme", 10.0f));
  music->ignoreListenerPause = true;
  effect->Play();
  music->Play();
  rt().RunFrames(2, 0.25f);

  AudioListener::SetPause(true);
  rt().RunFrames(4, 0.25f);
  EXPECT_NEAR(effect->time(), 0.5f, 1e-5f) << "held where it was";
  EXPECT_TRUE(effect->isPlaying()) << "held, not stopped";
  // Two frames before the pause and four during it, at 0.25 each, make 1.5; the effect counted
  // only the first two.
  EXPECT_NEAR(music->time(), 1.5f, 1e-5f);

  AudioListener::SetPause(false);
  rt().Step(0.25f);
  EXPECT_NEAR(effect->time(), 0.75f, 1e-5f);
}

TEST_F(EngineAudio, PauseHoldsThePlaceAndPlayStartsOver) {
  AudioSource* source = Source("Music", Clip("Theme", 10.0f));
  source->Play();
  rt().RunFrames(2, 0.5f);
  source->Pause();
  // These frames must add nothing: the two before Pause already account for the 1.0 second
  // expected below.
  rt().RunFrames(2, 0.5f);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_NEAR(source->time(), 1.0f, 1e-5f);
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(source->time(), 0.0f);
}

TEST_F(EngineAudio, ActivationPlaysOnAwakeAndDeactivationOrANewClipStops) {
  GameObject* asset = GameObject::CreateAsset("Template");
  auto* templateSource = asset->AddComponent<AudioSource>();
  templateSource->clip = Clip("Loop", 5.0f);
  templateSource->loop = true;

  // Attach does not register the components of an asset, so the template's source stays silent.
  // The copy belongs to the runtime and already has its clip from the copy constructor when
  // OnEnable calls Play.
  GameObject* copy = Instantiate(*asset);
  auto* source = copy->GetComponent<AudioSource>();
  EXPECT_TRUE(source->isPlaying()) << "plays on creation";
  EXPECT_FALSE(templateSource->isPlaying());
  rt().RunFrames(3, 0.5f);

  copy->SetActive(false);
  EXPECT_FALSE(source->isPlaying());
  copy->SetActive(true);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(source->time(), 0.0f) << "from the start again";

  // No frame runs between the assignment and the check, so this covers the comparison in isPlaying
  // and not the Stop in Update.
  source->clip = Clip("Other", 5.0f);
  EXPECT_FALSE(source->isPlaying()) << "another clip stops the source";

  testing::LogCapture log;
  // With playOnAwake off, the last activation would show it if the refused Play had left anything
  // behind to resume.
  source->playOnAwake = false;
  copy->SetActive(false);
  source->Play();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(log.Contains("cannot play"));
  copy->SetActive(true);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(EngineAudio, ClipsOwnedAnywhereAreInMemoryUntilLetGo) {
  auto kept = Clip("Kept", 1.0f);
  auto dropped = Clip("Dropped", 1.0f);
  AudioClip onTheStack;  // not shared: nothing could keep it from the list
  auto names = [] {
    std::vector<std::string> out;
    for (const auto& clip : AudioClip::AllInMemory()) out.push_back(clip->name);
    return out;
  };
  // A superset is enough, since the list is process-wide and may hold clips from elsewhere.
  EXPECT_THAT(names(), ::testing::IsSupersetOf({"Kept", "Dropped"}));
  // This was the only owner, so the clip is destroyed here and its destructor takes it off the
  // list.
  dropped.reset();
  EXPECT_THAT(names(), ::testing::Contains("Kept"));
  EXPECT_THAT(names(), ::testing::Not(::testing::Contains("Dropped")));
  const auto listed = names();
  EXPECT_EQ(std::count(listed.begin(), listed.end(), ""), 0) << "the clip on the stack is not listed";
}

}  // namespace
}  // namespace engine
