#pragma once

#include "engine/core/Component.h"

#include <boost/describe.hpp>

#include <string_view>

namespace engine {

// The ears of the scene, on its main camera. The master volume and pause are
// the listener's and process-wide, whether or not a listener object exists:
// a source that does not ignore the listener's volume plays at its own volume
// times the master volume, and while the listener is paused every source that
// does not ignore the pause holds its place in its clip.
//
// Main thread only.
class AudioListener : public Behaviour {
 public:
  static constexpr std::string_view kTypeName = "AudioListener";

  static float volume();
  static void SetVolume(float value);
  static bool pause();
  static void SetPause(bool value);

  // Volume 1, not paused: as a process starts. For tests.
  static void Reset();
};
BOOST_DESCRIBE_STRUCT(AudioListener, (Behaviour), ())

}  // namespace engine
