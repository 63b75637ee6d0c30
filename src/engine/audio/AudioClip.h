#pragma once

#include "engine/assets/AssetCache.h"

#include <boost/json.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A sound, headless: its description, no samples. In the resource folder and
// in bundles a clip is a JSON description "<path>.clip":
//
//   { "length": 1.5, "frequency": 44100, "channels": 2 }
//
// Every key is optional; an unknown key or a value of the wrong kind makes
// the description unusable.
//
// Every clip that exists is "in memory", as the engine sees it, until its
// last owner lets it go; the sound service indexes those it finds there.
// Main thread only.
class AudioClip : public std::enable_shared_from_this<AudioClip> {
 public:
  AudioClip();
  AudioClip(const AudioClip& other);
  AudioClip& operator=(const AudioClip&) = default;
  ~AudioClip();

  std::string name;
  float length = 0.0f;  // seconds
  int frequency = 44100;
  int channels = 2;

  // Null (with `error` set) when the description is wrong.
  static std::shared_ptr<AudioClip> FromDescription(std::string name, const boost::json::object& description,
                                                    std::string& error);
  // The clip "<path>.clip" of the resource folder, or null.
  static std::shared_ptr<AudioClip> Load(std::string_view resourcePath);

  // The clips in memory that are owned by a shared_ptr, oldest first.
  static std::vector<std::shared_ptr<AudioClip>> AllInMemory();
};

// Template fields name clips by path: "Sound/Hit" is "Sound/Hit.clip".
template <>
struct AssetLoader<AudioClip> {
  static constexpr std::string_view kKind = "clip";
  static std::shared_ptr<AudioClip> Load(std::string_view path) { return AudioClip::Load(path); }
};

}  // namespace engine
