#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

#include <boost/describe.hpp>

#include <memory>
#include <string_view>

namespace engine {

enum class AudioRolloffMode { Logarithmic, Linear, Custom };
BOOST_DESCRIBE_ENUM(AudioRolloffMode, Logarithmic, Linear, Custom)

// Plays a clip, headless: what it plays, where it is in the clip and its
// settings are the state; nothing is heard. A source keeps time in unscaled
// time, so sounds go on while the game's time scale is 0; a source that
// does not ignore the listener's pause holds its place while the listener is
// paused. A clip that does not loop ends after its length, and the source
// stops. The clock starts in the frame after Play, whichever order the
// frame's updates run in.
//
// Deactivating or disabling the source stops it; with playOnAwake it starts
// its clip each time it becomes active and enabled. A source that is not
// active and enabled cannot play. Assigning another clip stops the source.
class AudioSource : public Behaviour {
 public:
  static constexpr std::string_view kTypeName = "AudioSource";

  AudioSource() = default;
  // A copy has the settings and the clip, and is not playing.
  AudioSource(const AudioSource& other);

  std::shared_ptr<AudioClip> clip;
  float volume = 1.0f;
  bool loop = false;
  bool mute = false;
  bool playOnAwake = true;
  // 0 is 2D, 1 is fully 3D.
  float spatialBlend = 0.0f;
  float dopplerLevel = 1.0f;
  AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
  float minDistance = 1.0f;
  float maxDistance = 500.0f;
  bool ignoreListenerVolume = false;
  bool ignoreListenerPause = false;

  // Starts the clip from its beginning; nothing without a clip.
  void Play();
  // Stops and goes back to the beginning of the clip.
  void Stop();
  // Holds the place in the clip; the source is not playing until Play,
  // which starts over.
  void Pause();

  bool isPlaying() const;
  // Seconds into the clip.
  float time() const { return time_; }
  // Within the clip's length.
  void set_time(float seconds);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  bool ClipChanged() const { return clip != playing_; }

  std::shared_ptr<AudioClip> playing_;  // the clip Play started; null when stopped
  bool paused_ = false;
  float time_ = 0.0f;
  int startFrame_ = -1;
};
BOOST_DESCRIBE_STRUCT(AudioSource, (Behaviour),
                      (clip, volume, loop, mute, playOnAwake, spatialBlend, dopplerLevel, rolloffMode, minDistance,
                       maxDistance, ignoreListenerVolume, ignoreListenerPause))

}  // namespace engine
