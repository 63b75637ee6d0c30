#include "engine/platform/LoadedObjects.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Profiler.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"

#include <set>

namespace engine {

std::vector<LoadedObject> LoadedObjects::AnimationClips() {
  std::vector<LoadedObject> out;
  std::set<const AnimationClip*> seen;
  for (const Animator* animator : GameObject::FindObjectsOfType<Animator>(true)) {
    if (!animator->runtimeAnimatorController()) continue;
    for (const auto& clip : animator->runtimeAnimatorController()->animationClips())
      if (clip && seen.insert(clip.get()).second)
        out.push_back({clip->name, clip->length, 0, 0, Profiler::GetRuntimeMemorySizeLong(clip.get())});
  }
  return out;
}

std::vector<LoadedObject> LoadedObjects::Textures() {
  std::vector<LoadedObject> out;
  std::set<const Texture*> seen;
  const auto add = [&](const Texture* texture, const std::string& name) {
    if (!texture || !seen.insert(texture).second) return;
    out.push_back({name, 0, texture->textureWidth(), texture->textureHeight(),
                   Profiler::GetRuntimeMemorySizeLong(texture)});
  };
  for (const Image* image : GameObject::FindObjectsOfType<Image>(true))
    for (const auto* sprite : {image->sprite.get(), image->overrideSprite.get()})
      if (sprite && sprite->texture) add(sprite->texture.get(), sprite->texture->name);
  for (const RawImage* image : GameObject::FindObjectsOfType<RawImage>(true)) {
    const auto* picture = dynamic_cast<const Texture2D*>(image->texture.get());
    add(image->texture.get(), picture ? picture->name : std::string());
  }
  return out;
}

std::vector<LoadedObject> LoadedObjects::AudioClips() {
  std::vector<LoadedObject> out;
  for (const auto& clip : AudioClip::AllInMemory())
    out.push_back({clip->name, clip->length, 0, 0, Profiler::GetRuntimeMemorySizeLong(clip.get())});
  return out;
}

}  // namespace engine
