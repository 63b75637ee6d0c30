#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/runtime/Task.h"
#include "foundation/audio/ICharacterSound.h"

#include <boost/describe.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The audio service of the current scene: the music channel (BGM), the
// dialogue music (DialogBGM), two dialogue voice channels (DialogSounds) and
// a fixed pool of sources for short effects (AudioSourceList). Sounds are
// named by paths under "Sound/" and loaded through the resource loader;
// clips found stay in SoundPrefabMap for the sound control's life.
//
// One per scene: Instance finds or makes it on first access and starts its
// initialisation; it lives under the scene's main camera and goes with the
// scene. Until initialisation ends (Ready) every request is ignored but
// PlayBGM, whose name is remembered and played once ready.
//
// Volumes: the music channels follow the build's music levels times the
// player's music volume and are exempt from the listener; voices and pool
// effects follow the listener volume, which is the player's effect volume.
// With the listener volume at 0 no effect, voice or dialogue music starts.
//
// The pool creates and destroys no source while playing: one source always
// stays free (so at most AudioLimitCount effects play at once), and a lent
// source comes back when its clip's time is up; one destroyed with the
// object it followed is replaced by a copy of a free one. A clip started
// less than 0.02 s ago (unscaled) is not started again unless the request
// ignores that guard, and a name whose clip is loading takes no second
// request, so a burst of one hit sound is one start.
//
// Every multi-step operation is a task on this component, so it stops with
// the sound control; CoPlayCharacterSound is a task the caller runs. Main
// thread only.
class SoundControl final : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "SoundControl";
  // Where sounds and the audio-source template are looked for.
  static constexpr std::string_view kSoundFolder = "Sound/";
  // The template every channel and pool source is copied from.
  static constexpr std::string_view kAudioSourceName = "AudioSource";
  // The preference key of the player's effect volume (CustomSetting).
  static constexpr std::string_view kAudioVolumeKey = "AudioVolume";
  // Unscaled seconds within which one clip is not started twice.
  static constexpr float kRepeatGuardSeconds = 0.02f;

  using ClipCallback = std::function<void(std::shared_ptr<engine::AudioClip>)>;
  using SourceCallback = std::function<void(engine::AudioSource*)>;
  // The clip's length in seconds and the channel; 0 and none when nothing
  // plays.
  using DialogSoundCallback = std::function<void(float, engine::AudioSource*)>;

  SoundControl() = default;
  // A copy starts as a new, uninitialised sound control.
  SoundControl(const SoundControl& other) : Behaviour(other) {}

  // The scene's sound control, found or made (and initialised) on first
  // access; null only without a runtime.
  static SoundControl* Instance();
  // The sound control resolved so far, without making one.
  static SoundControl* Existing() { return m_Instance.get(); }
  // The audio component types content names: AudioSourceControl,
  // OnSoundList, and the animation-state behaviour Sound.
  static void RegisterTypes();
  // Forgets the instance and the shared copy of the Sound behaviours.
  static void ResetForTests();

  bool Ready = false;
  engine::Ref<engine::AudioSource> BGM;
  std::string CurrentBGMName;
  engine::Ref<engine::AudioSource> DialogBGM;
  std::vector<engine::Ref<engine::AudioSource>> DialogSounds;
  std::map<std::string, std::shared_ptr<engine::AudioClip>> SoundPrefabMap;
  // The free pool sources: the first is lent next, returned ones go last.
  std::vector<engine::Ref<engine::AudioSource>> AudioSourceList;
  // Unscaled time at which each clip (by name) was last started from the pool.
  std::map<std::string, float> SoundPlayTimeMap;
  // Names whose by-name request is loading its clip.
  std::vector<std::string> LoadingList;

  // Remembers the name; false while not Ready (played once ready), else the
  // music changes (the same music playing goes on) and true.
  bool PlayBGM(const std::string& inName);
  // Pauses the music channel (until the next PlayBGM) and plays the dialogue
  // music.
  void PlayDialogBGM(const std::string& inName);
  // A voice on dialogue channel 0 or 1; the callback always comes.
  void PlayDialogSound(const std::string& inName, int inIndex, DialogSoundCallback inCallback);
  void StopDialogSound();
  // A pool effect following the source object (the sound control when none).
  void PlaySound(const std::string& inName, engine::GameObject* inSource, bool IgnoreTimePause = false);
  void PlaySound(std::shared_ptr<engine::AudioClip> inClip, engine::GameObject* inSource,
                 bool IgnoreTimePause = false);
  // For the caller to run: the character's own sound component plays the
  // audio-source template of that name, or, without one, the clip of that
  // name plays from the pool at the character. Nothing once the character
  // or this sound control is gone.
  engine::Task CoPlayCharacterSound(std::string inName, ICharacterSound* inCharacter);
  // Applies the music volumes again after the player changed them.
  void UpdateBGMVolumn();
  // Runs the initialisation again: music channel, a rebuilt pool, and the
  // clips in memory indexed again; the dialogue channels stay.
  void InitSound();

  // The clip of that name: from the map at once, else loaded from "Sound/" +
  // name and kept. The callback gets it or none.
  engine::Task GetAudioClipPrefab(std::string inName, ClipCallback inCallback);
  // The audio source of the template object "Sound/" + name, or none; not
  // kept here.
  engine::Task GetAudioSourcePrefab(std::string inName, SourceCallback inCallback);

 protected:
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

 private:
  engine::Task CoInitSound();
  engine::Task CoPlayBGM(std::string inName);
  engine::Task CoPlayDialogBGM(std::string inName);
  engine::Task CoPlayDialogSound(std::string inName, int inIndex, DialogSoundCallback inCallback);
  engine::Task CoPlaySound(std::string inName, engine::Ref<engine::GameObject> inSource, bool IgnoreTimePause);
  // The by-clip play: all its steps happen at once.
  void PlayClip(const std::shared_ptr<engine::AudioClip>& inClip, engine::GameObject* inSource,
                bool IgnoreTimePause);
  engine::Task RecoverAudioSource(engine::Ref<engine::AudioSource> inSource);
  // A copy of the template under the parent: not playing on creation, no clip.
  engine::AudioSource* CopyTemplate(engine::Transform* parent) const;
  float MusicVolume(float buildLevel) const;
  static bool Muted();

  static inline engine::Ref<SoundControl> m_Instance;
  engine::Ref<engine::AudioSource> m_Template;
};
BOOST_DESCRIBE_STRUCT(SoundControl, (engine::Behaviour), ())
