#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// What the developer reports list of the objects of one kind in memory:
// the clips the scene's animators can play (placed or not, active or not),
// the pictures its images and raw images draw, and every audio clip.
// Sizes are the profiler's (0: unmeasured in this build).
struct LoadedObject {
  std::string name;
  float length = 0;
  int width = 0;
  int height = 0;
  int64_t size = 0;
};

class LoadedObjects {
 public:
  static std::vector<LoadedObject> AnimationClips();
  static std::vector<LoadedObject> Textures();
  static std::vector<LoadedObject> AudioClips();
};

}  // namespace engine
