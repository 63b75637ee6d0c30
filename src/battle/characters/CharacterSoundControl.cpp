/*
 * Looks the template's instance id up in a map: a hit ends the call there, and a miss instantiates
 * a source, places it at the owner and parents it.
 */
#include "battle/characters/CharacterSoundControl.h"

#include "battle/characters/CharacterControl.h"
#include "engine/audio/AudioListener.h"
#include "foundation/resources/FileSystem.h"

void CharacterSoundControl::Play(engine::AudioSource* inPrefab) {
  CharacterControl* owner = Character.get();
  if (engine::AudioListener::volume() == 0.0f || !owner || !inPrefab) return;
  const std::uint64_t key = inPrefab->GetInstanceID();
  if (auto it = AudioSourceMap.find(key); it != AudioSourceMap.end()) {
    if (engine::AudioSource* instance = it->second.get()) {
      instance->Stop();
      instance->Play();
    } else {
      // With the dead entry gone, the next call for this template misses the map and builds a new
      // instance.
      AudioSourceMap.erase(it);
    }
    return;
  }
  engine::Transform* at = owner->transform();
  engine::AudioSource* instance = FileSystem::InstantiateObject(inPrefab);
  if (!instance) return;
  instance->transform()->SetPosition(at->position());
  instance->transform()->SetRotation(at->rotation());
  instance->transform()->SetParent(at, true);
  instance->Play();
  AudioSourceMap[key] = instance;
}
