/*
 * Copies an audio-source template into the scene and removes the copy after one clip length. The
 * factory places the copy and ties a control to it. Start then either destroys the object for want
 * of a clip or begins the timed removal.
 */
#include "foundation/audio/AudioSourceControl.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Transform.h"
#include "engine/runtime/Runtime.h"
#include "foundation/resources/FileSystem.h"

AudioSourceControl* AudioSourceControl::CreateAudioSource(const engine::AudioSource* inTemplate,
                                                          engine::GameObject* inSource) {
  if (!inTemplate || engine::AudioListener::volume() <= 0.0f) return nullptr;
  engine::AudioSource* copy = FileSystem::InstantiateObject(inTemplate);
  if (!copy) return nullptr;
  if (inSource) {
    copy->transform()->SetPosition(inSource->transform()->position());
    copy->transform()->SetRotation(inSource->transform()->rotation());
  }
  auto* control = copy->gameObject()->AddComponent<AudioSourceControl>();
  control->AudioSource = copy;
  return control;
}

void AudioSourceControl::Start() {
  if (!AudioSource) AudioSource = GetComponent<engine::AudioSource>();
  if (!AudioSource || !AudioSource->clip) {
    engine::Destroy(gameObject());
    return;
  }
  if (CantLoop) AudioSource->loop = false;
  // The length is read once, so a clip swapped in later does not move the removal time.
  StartCoroutine(CoRemoveAfter(AudioSource->clip->length));
}

engine::Task AudioSourceControl::CoRemoveAfter(float seconds) {
  co_yield engine::WaitForSeconds{seconds};
  // The source may have gone during the wait.
  if (AudioSource && AudioSource->gameObject()) engine::Destroy(AudioSource->gameObject());
}
