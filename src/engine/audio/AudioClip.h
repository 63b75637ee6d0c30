#pragma once

#include <boost/json.hpp>

#include <memory>
#include <string>
#include <string_view>

namespace engine {

// A sound, headless: its description, no samples. In the resource folder and
// in bundles a clip is a JSON description "<path>.clip":
//
//   { "length": 1.5, "frequency": 44100, "channels": 2 }
//
// Every key is optional; an unknown key or a value of the wrong kind makes
// the description unusable.
class AudioClip {
 public:
  std::string name;
  float length = 0.0f;  // seconds
  int frequency = 44100;
  int channels = 2;

  // Null (with `error` set) when the description is wrong.
  static std::shared_ptr<AudioClip> FromDescription(std::string name, const boost::json::object& description,
                                                    std::string& error);
  // The clip "<path>.clip" of the resource folder, or null.
  static std::shared_ptr<AudioClip> Load(std::string_view resourcePath);
};

}  // namespace engine
