/*
 * Plays one shared audio source whenever an animator state is entered, copying the template only
 * when no live copy exists.
 */
#include "foundation/audio/Sound.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "foundation/resources/FileSystem.h"

void Sound::OnStateEnter(engine::Animator&, const engine::AnimatorStateInfo&, int) {
  // A copy marked for destruction can still be referenced, so it is replaced too.
  if (!AudioSourceInstance || AudioSourceInstance->IsDestroying()) {
    if (!AudioSourcePrefab) return;
    engine::AudioSource* copy = FileSystem::InstantiateObject(AudioSourcePrefab.get());
    if (!copy) return;
    copy->transform()->SetPosition(engine::Vector3::zero());
    copy->transform()->SetRotation(engine::Quaternion::identity());
    AudioSourceInstance = copy;
  }
  AudioSourceInstance->Play();
}
