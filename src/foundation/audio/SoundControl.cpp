/*
 * Runs music, dialogue music, two dialogue voices and a pool of sources for short effects through
 * one component. Instance finds or creates it and starts CoInitSound, which builds the sources and
 * sets Ready. Until then requests for music, dialogue and effects play nothing, though PlayBGM
 * keeps its name for the end of the set-up. Clip names are resolved through SoundPrefabMap, with a
 * load on a miss. An effect borrows the front source of AudioSourceList, and RecoverAudioSource
 * brings it back. Lookups can take several frames, so handles are tested again after the wait.
 */
#include "foundation/audio/SoundControl.h"

#include "engine/anim/StateMachineBehaviour.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "foundation/audio/AudioSourceControl.h"
#include "foundation/audio/OnSoundList.h"
#include "foundation/audio/Sound.h"
#include "foundation/audio/SoundServices.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/resources/FileSystem.h"

#include <algorithm>
#include <cmath>

namespace {

void EraseFirst(std::vector<std::string>& list, const std::string& name) {
  if (auto it = std::find(list.begin(), list.end(), name); it != list.end()) list.erase(it);
}

// A source that is gone or goes at the end of this frame.
bool Gone(const engine::Ref<engine::AudioSource>& source) {
  return !source || source->IsDestroying() || !source->gameObject() || source->gameObject()->IsDestroying();
}

// A pool or dialogue source back at rest: no clip, stopped, inactive.
void Rest(engine::AudioSource& source) {
  source.clip = nullptr;
  source.Stop();
  source.gameObject()->SetActive(false);
}

}  // namespace

// A control that is being destroyed is passed over, so a new one can take its place. None is
// returned without a runtime. The set-up is a coroutine, so the control handed back may not be
// Ready yet.
SoundControl* SoundControl::Instance() {
  if (SoundControl* existing = m_Instance.get(); existing && !existing->IsDestroying()) return existing;
  if (!engine::Runtime::Current()) return nullptr;
  SoundControl* control = nullptr;
  for (SoundControl* placed : engine::GameObject::FindObjectsOfType<SoundControl>())
    if (!placed->IsDestroying()) {
      control = placed;
      break;
    }
  if (!control) control = EngineHelper::CreateObject<SoundControl>(false);
  // Stored before the set-up starts, so that a call to Instance made meanwhile finds this control
  // instead of setting up another.
  m_Instance = control;
  control->StartCoroutine(control->CoInitSound());
  return control;
}

void SoundControl::RegisterTypes() {
  engine::ComponentRegistry::Register<AudioSourceControl>();
  engine::ComponentRegistry::Register<OnSoundList>();
  engine::StateMachineBehaviourRegistry::Register<Sound>();
}

// Both references are static and would carry over from one test to the next. The objects
// themselves are not destroyed here.
void SoundControl::ResetForTests() {
  m_Instance.reset();
  Sound::AudioSourceInstance.reset();
}

// PlayBGM does not ask this, because the music source ignores the listener volume.
bool SoundControl::Muted() { return engine::AudioListener::volume() <= 0.0f; }

// The build's level scaled by the user's setting: 0.5 with a user volume of 0.4 gives 0.2.
float SoundControl::MusicVolume(float buildLevel) const {
  return buildLevel * SoundServices::Current().GetUserBGMVolume();
}

// Gives none when the template is gone, which the set-up loops take as the sign to stop. The copy
// has no clip and no play-on-creation, so activating it later starts nothing by itself; loop,
// volume and blend are left to the caller.
engine::AudioSource* SoundControl::CopyTemplate(engine::Transform* parent) const {
  if (!m_Template || !m_Template->gameObject()) return nullptr;
  engine::GameObject* copy = engine::Instantiate(*m_Template->gameObject(), parent, false);
  auto* source = copy->GetComponent<engine::AudioSource>();
  if (!source) source = copy->AddComponent<engine::AudioSource>();
  source->playOnAwake = false;
  source->clip = nullptr;
  source->Stop();
  return source;
}

// May run again through InitSound: the pool is then rebuilt and the music level set anew, while
// dialogue sources that still exist are kept.
engine::Task SoundControl::CoInitSound() {
  const SoundSettings settings = SoundServices::Current().GetBuildSettings();
  // Comes before the sources are made, because the dialogue sources are later placed under this
  // same parent.
  if (engine::Camera* camera = engine::Camera::main()) transform()->SetParent(camera->transform(), false);
  engine::AudioListener::SetVolume(engine::PlayerPrefs::GetFloat(kAudioVolumeKey, 1));

  engine::AudioSource* music = GetComponent<engine::AudioSource>();
  if (!music) music = gameObject()->AddComponent<engine::AudioSource>();
  music->loop = true;
  music->volume = MusicVolume(settings.BGMVolume);
  // Music takes its level from MusicVolume alone, so neither the listener volume nor a listener
  // pause reaches it.
  music->ignoreListenerVolume = true;
  music->ignoreListenerPause = true;
  BGM = music;

  // Out of the hierarchy now, freed at the end of the frame: the pool built
  // below is all that is left under the sound control.
  std::vector<engine::GameObject*> children;
  // Gathered first, because detaching a child while walking by index would shift the others and
  // skip some.
  for (int i = 0; i < transform()->childCount(); ++i) children.push_back(transform()->GetChild(i)->gameObject());
  for (engine::GameObject* child : children) {
    child->transform()->SetParent(nullptr, false);
    engine::Destroy(child);
  }
  // With an empty list PlayClip turns effects away until the pool is rebuilt, even if Ready is
  // still set from an earlier run.
  AudioSourceList.clear();

  engine::Ref<engine::AudioSource> found;
  // The callback writes to a local by reference, which holds because this coroutine's frame stays
  // alive while it waits for the lookup.
  engine::Task lookup = GetAudioSourcePrefab(std::string(kAudioSourceName), [&found](engine::AudioSource* source) {
    found = source;
  });
  co_yield std::move(lookup);

  // Without a template in the content an empty source serves, so the copies below can still be
  // made.
  if (!found) {
    engine::GameObject* fallback = engine::GameObject::Create("AudioSource(Script)");
    auto* plain = fallback->AddComponent<engine::AudioSource>();
    plain->playOnAwake = false;
    plain->loop = false;
    plain->clip = nullptr;
    found = plain;
  }
  m_Template = found;
  // Set before any copy is made, so that the copies inherit the distance range.
  m_Template->rolloffMode = engine::AudioRolloffMode::Logarithmic;
  m_Template->minDistance = settings.Audio3DMin;
  m_Template->maxDistance = settings.Audio3DMax;

  // Beside the sound control, under the main camera.
  engine::Transform* beside = transform()->parent();
  // On a second run the existing source keeps its volume; UpdateBGMVolumn is what refreshes it.
  if (!DialogBGM) {
    if (engine::AudioSource* dialog = CopyTemplate(beside)) {
      dialog->loop = true;
      dialog->spatialBlend = 0;
      dialog->volume = MusicVolume(settings.DialogBGMVolume);
      dialog->ignoreListenerVolume = true;
      dialog->ignoreListenerPause = true;
      dialog->gameObject()->SetActive(false);
      DialogBGM = dialog;
    }
  }
  if (DialogSounds.empty()) {
    for (int i = 0; i < 2; ++i) {
      engine::AudioSource* voice = CopyTemplate(beside);
      if (!voice) break;
      voice->loop = false;
      voice->spatialBlend = 0;
      voice->volume = settings.BGMVolume;
      voice->gameObject()->SetActive(false);
      DialogSounds.emplace_back(voice);
    }
  }
  // One more than the limit, to match the source PlayClip holds back: a limit of 3 builds four
  // sources, of which three can sound at once.
  for (int i = 0; i <= settings.AudioLimitCount; ++i) {
    engine::AudioSource* pooled = CopyTemplate(transform());
    if (!pooled) break;
    pooled->loop = false;
    pooled->spatialBlend = settings.AudioIs3D ? 1.0f : 0.0f;
    pooled->dopplerLevel = 0;
    pooled->volume = settings.AudioVolume;
    Rest(*pooled);
    AudioSourceList.emplace_back(pooled);
  }

  // Clips already loaded are entered by name, so their first lookup needs no load. Of two clips
  // with the same name the later one stays.
  for (const std::shared_ptr<engine::AudioClip>& clip : engine::AudioClip::AllInMemory())
    SoundPrefabMap[clip->name] = clip;

  // Must precede the call below, since PlayBGM only notes the name while Ready is unset. That call
  // starts the music asked for during the set-up.
  Ready = true;
  if (!BGM || !BGM->clip || BGM->clip->name != CurrentBGMName) PlayBGM(CurrentBGMName);
}

void SoundControl::InitSound() { StartCoroutine(CoInitSound()); }

// True means that the request was started, not that the clip exists; a missing clip shows only
// later, in the coroutine.
bool SoundControl::PlayBGM(const std::string& inName) {
  CurrentBGMName = inName;
  if (!Ready) return false;
  StartCoroutine(CoPlayBGM(inName));
  return true;
}

engine::Task SoundControl::CoPlayBGM(std::string inName) {
  if (BGM) BGM->mute = false;
  if (DialogBGM) DialogBGM->gameObject()->SetActive(false);
  // The same track goes on without a restart. The lines above have by then ended a mute and
  // switched the dialogue music off.
  if (BGM && BGM->isPlaying() && BGM->clip && BGM->clip->name == inName) co_return;

  std::shared_ptr<engine::AudioClip> found;
  engine::Task lookup = GetAudioClipPrefab(inName, [&found](std::shared_ptr<engine::AudioClip> clip) {
    found = std::move(clip);
  });
  co_yield std::move(lookup);
  // Not found: whatever plays goes on.
  if (!found || !BGM) co_return;
  BGM->clip = found;
  BGM->Play();
  engine::Log::Infof("[SoundControl] the music {} plays", inName);
}

void SoundControl::PlayDialogBGM(const std::string& inName) {
  if (!Ready || Muted()) return;
  StartCoroutine(CoPlayDialogBGM(inName));
}

engine::Task SoundControl::CoPlayDialogBGM(std::string inName) {
  if (!DialogBGM) co_return;
  DialogBGM->gameObject()->SetActive(true);
  std::shared_ptr<engine::AudioClip> found;
  engine::Task lookup = GetAudioClipPrefab(inName, [&found](std::shared_ptr<engine::AudioClip> clip) {
    found = std::move(clip);
  });
  co_yield std::move(lookup);
  if (found && DialogBGM) {
    DialogBGM->clip = found;
    DialogBGM->Play();
  }
  // Paused only after the lookup, so the main music keeps sounding while the dialogue clip loads.
  if (BGM) BGM->Pause();
}

void SoundControl::PlayDialogSound(const std::string& inName, int inIndex, DialogSoundCallback inCallback) {
  if (!Ready || Muted()) {
    if (inCallback) inCallback(0, nullptr);
    return;
  }
  StartCoroutine(CoPlayDialogSound(inName, inIndex, std::move(inCallback)));
}

// Each return answers the callback: length 0 and no source when nothing plays, else the clip's
// length and the voice playing it.
engine::Task SoundControl::CoPlayDialogSound(std::string inName, int inIndex, DialogSoundCallback inCallback) {
  auto answer = [&inCallback](float length, engine::AudioSource* source) {
    if (inCallback) inCallback(length, source);
  };
  if (inIndex >= 2) {
    engine::Log::Info("對話 sound 最多兩個");
    answer(0, nullptr);
    co_return;
  }
  // Voices are numbered 0 and 1. An index in that range still fails here when the set-up has made
  // no voice for it.
  if (inIndex < 0 || static_cast<std::size_t>(inIndex) >= DialogSounds.size()) {
    engine::Log::Info("對話 未初始化");
    answer(0, nullptr);
    co_return;
  }
  engine::Ref<engine::AudioSource> channel = DialogSounds[static_cast<std::size_t>(inIndex)];
  if (Gone(channel)) {
    answer(0, nullptr);
    co_return;
  }
  channel->gameObject()->SetActive(true);
  std::shared_ptr<engine::AudioClip> found;
  engine::Task lookup = GetAudioClipPrefab(inName, [&found](std::shared_ptr<engine::AudioClip> clip) {
    found = std::move(clip);
  });
  co_yield std::move(lookup);
  // The voice was alive before the lookup but may have been destroyed during it.
  if (!found || Gone(channel)) {
    answer(0, nullptr);
    co_return;
  }
  channel->clip = found;
  channel->Play();
  answer(found->length, channel.get());
}

void SoundControl::StopDialogSound() {
  for (const engine::Ref<engine::AudioSource>& voice : DialogSounds)
    if (voice) voice->Stop();
}

void SoundControl::PlaySound(const std::string& inName, engine::GameObject* inSource, bool IgnoreTimePause) {
  if (inName.empty() || !Ready || Muted()) return;
  // The object is held by a handle because it may go while the clip loads; the sound then plays at
  // the sound control instead.
  StartCoroutine(CoPlaySound(inName, engine::Ref<engine::GameObject>(inSource), IgnoreTimePause));
}

void SoundControl::PlaySound(std::shared_ptr<engine::AudioClip> inClip, engine::GameObject* inSource,
                             bool IgnoreTimePause) {
  if (!inClip || !Ready || Muted()) return;
  PlayClip(inClip, inSource, IgnoreTimePause);
}

engine::Task SoundControl::CoPlaySound(std::string inName, engine::Ref<engine::GameObject> inSource,
                                       bool IgnoreTimePause) {
  // A name already being looked up is dropped, not queued: three requests during one load give one
  // sound.
  if (inName.empty() || std::find(LoadingList.begin(), LoadingList.end(), inName) != LoadingList.end()) co_return;
  LoadingList.push_back(inName);
  std::shared_ptr<engine::AudioClip> found;
  engine::Task lookup = GetAudioClipPrefab(inName, [&found](std::shared_ptr<engine::AudioClip> clip) {
    found = std::move(clip);
  });
  co_yield std::move(lookup);
  if (!found) {
    engine::Log::Error("Sound not found! " + inName);
    // Removed on failure too, or later requests for this name would be refused for good.
    EraseFirst(LoadingList, inName);
    co_return;
  }
  PlayClip(found, inSource.get(), IgnoreTimePause);
  EraseFirst(LoadingList, inName);
}

void SoundControl::PlayClip(const std::shared_ptr<engine::AudioClip>& inClip, engine::GameObject* inSource,
                            bool IgnoreTimePause) {
  // One free source always stays in the pool: it is what a source destroyed
  // while lent out is rebuilt from.
  if (!inClip || AudioSourceList.size() < 2) return;
  const float now = engine::Time::unscaledTime();
  // Keeps the same clip from stacking up: after a play at 10 s, another is refused until
  // kRepeatGuardSeconds have passed. Time is unscaled, so the guard also runs out while game time
  // stands still. IgnoreTimePause skips the test, yet its play is still recorded for later calls.
  if (!IgnoreTimePause)
    if (auto it = SoundPlayTimeMap.find(inClip->name);
        it != SoundPlayTimeMap.end() && std::fabs(now - it->second) < kRepeatGuardSeconds)
      return;
  SoundPlayTimeMap[inClip->name] = now;

  // Taken from the front and returned to the back, so the pool is used in turn.
  engine::Ref<engine::AudioSource> lent = AudioSourceList.front();
  AudioSourceList.erase(AudioSourceList.begin());
  if (Gone(lent)) return;
  engine::GameObject* follow = inSource ? inSource : gameObject();
  engine::Transform* place = lent->transform();
  // As a child the source follows a moving object, but it is also destroyed with it;
  // RecoverAudioSource makes up for that loss.
  place->SetParent(follow->transform(), true);
  place->SetPosition(follow->transform()->position());
  place->SetRotation(follow->transform()->rotation());
  lent->clip = inClip;
  lent->gameObject()->SetActive(true);
  lent->Play();
  StartCoroutine(RecoverAudioSource(lent));
}

// Returns a lent source to the pool, or a replacement if it was destroyed. The wait is the clip's
// length in unscaled time, not a watch on isPlaying. A source that is not sounding, for instance
// under an inactive object, comes back without a wait.
engine::Task SoundControl::RecoverAudioSource(engine::Ref<engine::AudioSource> inSource) {
  if (!inSource) co_return;
  if (inSource->gameObject()->activeInHierarchy() && inSource->isPlaying()) {
    // Read before the wait, because the source may be gone by its end.
    const float length = inSource->clip ? inSource->clip->length : 0.0f;
    const float endTime = engine::Time::unscaledTime() + length;
    while (engine::Time::unscaledTime() < endTime) co_yield engine::WaitForEndOfFrame{};
  }
  engine::Ref<engine::AudioSource> back = inSource;
  if (Gone(back)) {
    back.reset();
    for (const engine::Ref<engine::AudioSource>& spare : AudioSourceList) {
      if (Gone(spare)) continue;
      // A resting source serves as the pattern. With four in the pool and one destroyed while
      // lent, the copy brings the three left back to four.
      engine::GameObject* copy = engine::Instantiate(*spare->gameObject(), transform(), false);
      back = copy->GetComponent<engine::AudioSource>();
      break;
    }
    if (!back) co_return;
  }
  back->transform()->SetParent(transform(), true);
  Rest(*back);
  AudioSourceList.push_back(back);
}

// Prefers an audio-source template of that name, played by the character itself; without one, the
// name is played as an ordinary effect at the character's object. A null character ends in silence
// after the lookup.
engine::Task SoundControl::CoPlayCharacterSound(std::string inName, ICharacterSound* inCharacter) {
  engine::Ref<SoundControl> self(this);
  engine::Ref<engine::Component> character(inCharacter ? inCharacter->CharacterComponent() : nullptr);
  engine::Ref<engine::AudioSource> found;
  engine::Task lookup = GetAudioSourcePrefab(inName, [&found](engine::AudioSource* source) { found = source; });
  co_yield std::move(lookup);
  // The raw inCharacter pointer may be used only after this test, since the character can vanish
  // during the load.
  if (!character || character->IsDestroying()) co_return;
  if (found) {
    inCharacter->PlayCharacterSound(found.get());
    co_return;
  }
  if (self) self->PlaySound(inName, character->gameObject(), false);
}

// To be called after the user's music volume changes, as the sources hold a computed level.
// Dialogue voices and pooled effects are not touched.
void SoundControl::UpdateBGMVolumn() {
  const SoundSettings settings = SoundServices::Current().GetBuildSettings();
  if (DialogBGM) DialogBGM->volume = MusicVolume(settings.DialogBGMVolume);
  if (BGM) BGM->volume = MusicVolume(settings.BGMVolume);
}

// A known clip is answered at once, without a load; an entry whose clip is empty counts as
// unknown. The callback receives an empty clip when nothing is found.
engine::Task SoundControl::GetAudioClipPrefab(std::string inName, ClipCallback inCallback) {
  if (auto it = SoundPrefabMap.find(inName); it != SoundPrefabMap.end() && it->second) {
    if (inCallback) inCallback(it->second);
    co_return;
  }
  // The caller may run this on its own component: the map is this sound
  // control's and may be gone when the clip arrives.
  engine::Ref<SoundControl> self(this);
  // Owned jointly with the load's callback, so the result has a place to go whichever of the two
  // ends first.
  auto found = std::make_shared<std::shared_ptr<engine::AudioClip>>();
  engine::Task load = FileSystem::Instance().CoLoadAudioClipAsync(
      std::string(kSoundFolder) + inName,
      [found](std::shared_ptr<engine::AudioClip> clip) { *found = std::move(clip); });
  co_yield std::move(load);
  // Only clips that were found are kept, so a missing name is looked for again on the next
  // request.
  if (*found && self) self->SoundPrefabMap[inName] = *found;
  if (inCallback) inCallback(*found);
}

// Hands over the loaded template itself, not a copy, and does not enter it in SoundPrefabMap. The
// callback gets null both when the object is missing and when it has no audio source.
engine::Task SoundControl::GetAudioSourcePrefab(std::string inName, SourceCallback inCallback) {
  auto found = std::make_shared<engine::Ref<engine::GameObject>>();
  engine::Task load = FileSystem::Instance().CoLoadGameObjectAsync(
      std::string(kSoundFolder) + inName, [found](engine::GameObject* go) { *found = go; });
  co_yield std::move(load);
  engine::GameObject* go = found->get();
  if (inCallback) inCallback(go ? go->GetComponent<engine::AudioSource>() : nullptr);
}

// The music and dialogue music sources are set to ignore this pause.
void SoundControl::OnApplicationPause(bool paused) { engine::AudioListener::SetPause(paused); }

void SoundControl::OnDestroy() {
  SoundPrefabMap.clear();
  for (const engine::Ref<engine::AudioSource>& free : AudioSourceList)
    if (free && free->gameObject()) engine::Destroy(free->gameObject());
  AudioSourceList.clear();
  // Instance may already have put a successor in place while this control was being destroyed;
  // that one must stay.
  if (m_Instance.get() == this) m_Instance.reset();
}
