#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AnimationClip;
class GameObject;
class RenderTexture;
class Texture;

// What the developer reports list of the objects of one kind in memory.
// Sizes are the profiler's (0: unmeasured in this build).
struct LoadedObject {
  std::string name;
  float length = 0;
  int width = 0;
  int height = 0;
  int64_t size = 0;
};

// The engine's view of what it holds: every clip and texture its loaders
// made that someone still owns, every render texture, and whatever the
// objects of every scene (the asset scene of loaded templates included,
// active or not) point at, so a texture made in code is seen while a
// picture shows it. Each object once, in the order first seen.
//
// Main thread only; loaders report from any thread.
class LoadedObjects {
 public:
  static std::vector<LoadedObject> AnimationClips();
  static std::vector<LoadedObject> Textures();
  static std::vector<LoadedObject> AudioClips();
  // Every object of the active, kept and asset scenes, inactive ones too:
  // roots in scene order, children depth first.
  static std::vector<GameObject*> AllGameObjects();

  // Loaders report what they made; the entry lapses with its last owner.
  static void Loaded(const std::shared_ptr<const Texture>& inTexture);
  static void Loaded(const std::shared_ptr<const AnimationClip>& inClip);
  // Render textures report their whole life, as they are not loaded.
  static void Created(const RenderTexture* inTexture);
  static void Destroyed(const RenderTexture* inTexture);
};

}  // namespace engine
