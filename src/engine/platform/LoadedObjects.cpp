/*
 * Lists the clips, textures and audio clips in memory by joining two sources: what was reported to
 * a process-wide registry, and what the game objects of all scenes point at. Loaders add weak
 * entries under a mutex, while render textures add and remove raw pointers. A listing copies the
 * registry under the lock, releases it, then walks the objects, using a set of addresses to name
 * each clip or texture once.
 */
#include "engine/platform/LoadedObjects.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Profiler.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Runtime.h"
#include "engine/scenes/Scene.h"
#include "engine/ui/Image.h"

#include <algorithm>
#include <mutex>
#include <set>

namespace engine {

namespace {

// Never freed: owners held by process-wide caches let their objects go
// after every static has been destroyed.
struct Registry {
  // Guards the three lists below. It is not recursive, so nothing that reports to the registry may
  // run while it is held.
  std::mutex mutex;
  std::vector<std::weak_ptr<const Texture>> textures;
  std::vector<std::weak_ptr<const AnimationClip>> clips;
  std::vector<const RenderTexture*> renderTextures;
};

Registry& Held() {
  static auto* registry = new Registry;
  return *registry;
}

template <typename T>
void Remember(std::vector<std::weak_ptr<const T>>& ioList, const std::shared_ptr<const T>& inObject) {
  // Dead entries are swept on each report, so the list stays near the number of living objects
  // instead of growing with every load. An object reported twice is kept twice; the listings drop
  // the repeat.
  std::erase_if(ioList, [](const std::weak_ptr<const T>& entry) { return entry.expired(); });
  ioList.push_back(inObject);
}

// Turns the entries that still have an owner into owning pointers, so the objects cannot die while
// the caller reads them. Expired entries are skipped, not removed.
template <typename T>
std::vector<std::shared_ptr<const T>> Living(std::vector<std::weak_ptr<const T>>& inList) {
  std::vector<std::shared_ptr<const T>> out;
  for (const auto& entry : inList)
    if (auto owned = entry.lock()) out.push_back(std::move(owned));
  return out;
}

}  // namespace

void LoadedObjects::Loaded(const std::shared_ptr<const Texture>& inTexture) {
  if (!inTexture) return;
  std::lock_guard lock(Held().mutex);
  Remember(Held().textures, inTexture);
}

void LoadedObjects::Loaded(const std::shared_ptr<const AnimationClip>& inClip) {
  if (!inClip) return;
  std::lock_guard lock(Held().mutex);
  Remember(Held().clips, inClip);
}

void LoadedObjects::Created(const RenderTexture* inTexture) {
  std::lock_guard lock(Held().mutex);
  Held().renderTextures.push_back(inTexture);
}

// Must run before the render texture's memory goes, since the list holds a plain pointer that
// Textures() follows. A pointer that is not listed is ignored.
void LoadedObjects::Destroyed(const RenderTexture* inTexture) {
  std::lock_guard lock(Held().mutex);
  std::erase(Held().renderTextures, inTexture);
}

std::vector<GameObject*> LoadedObjects::AllGameObjects() {
  std::vector<GameObject*> out = GameObject::AllObjects(true);
  std::vector<GameObject*> pending = Runtime::Get().assetScene().GetRootGameObjects();
  // The stack is popped from the back, so roots and children are pushed last to first. With roots
  // A and B, and A holding a1 and a2, the stack goes from B, A to B, a2, a1, and the output is A,
  // a1, a2, B.
  std::reverse(pending.begin(), pending.end());
  while (!pending.empty()) {
    GameObject* go = pending.back();
    pending.pop_back();
    out.push_back(go);
    for (int i = go->transform()->childCount() - 1; i >= 0; --i)
      pending.push_back(go->transform()->GetChild(i)->gameObject());
  }
  return out;
}

std::vector<LoadedObject> LoadedObjects::AnimationClips() {
  std::vector<LoadedObject> out;
  std::set<const AnimationClip*> seen;
  // The insert succeeds just the first time an address is seen, so a clip that is both loaded and
  // used by several animators is listed once.
  const auto add = [&](const AnimationClip* clip) {
    if (clip && seen.insert(clip).second)
      out.push_back({clip->name, clip->length, 0, 0, Profiler::GetRuntimeMemorySizeLong(clip)});
  };
  // Declared outside the locked block so that these owners are released after the mutex is. They
  // also keep the addresses in the set from being reused during the walk.
  std::vector<std::shared_ptr<const AnimationClip>> loaded;
  {
    std::lock_guard lock(Held().mutex);
    loaded = Living(Held().clips);
  }
  for (const auto& clip : loaded) add(clip.get());
  for (GameObject* go : AllGameObjects())
    for (const Animator* animator : go->GetComponents<Animator>())
      if (animator->runtimeAnimatorController())
        for (const auto& clip : animator->runtimeAnimatorController()->animationClips()) add(clip.get());
  return out;
}

std::vector<LoadedObject> LoadedObjects::Textures() {
  std::vector<LoadedObject> out;
  std::set<const Texture*> seen;
  const auto add = [&](const Texture* texture) {
    if (!texture || !seen.insert(texture).second) return;
    // Only a Texture2D carries a name here; other textures, render textures among them, are listed
    // with an empty one.
    const auto* picture = dynamic_cast<const Texture2D*>(texture);
    out.push_back({picture ? picture->name : std::string(), 0, texture->textureWidth(), texture->textureHeight(),
                   Profiler::GetRuntimeMemorySizeLong(texture)});
  };
  // Same pattern as for the clips. It matters more here, because a render texture that dies
  // reports to Destroyed, which takes the same mutex.
  std::vector<std::shared_ptr<const Texture>> loaded;
  std::vector<const RenderTexture*> targets;
  {
    std::lock_guard lock(Held().mutex);
    loaded = Living(Held().textures);
    targets = Held().renderTextures;
  }
  for (const auto& texture : loaded) add(texture.get());
  for (const RenderTexture* target : targets) add(target);
  for (GameObject* go : AllGameObjects()) {
    // An image may show its own sprite or an override, so both are listed, and either may be null.
    for (const Image* image : go->GetComponents<Image>())
      for (const auto* sprite : {image->sprite.get(), image->overrideSprite.get()})
        if (sprite) add(sprite->texture.get());
    for (const RawImage* image : go->GetComponents<RawImage>()) add(image->texture.get());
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
