/*
 * Runs playback as a small state machine over playing_, paused_ and time_. Play records the clip
 * and the frame, Update moves the time on in later frames, and Stop lets the clip go and returns
 * to 0. The public clip field needs no setter, because isPlaying and Update compare it with
 * playing_.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/runtime/Time.h"

#include <cmath>

namespace engine {

// The playback fields are left out of this list, so they take their defaults and the copy starts
// out stopped.
AudioSource::AudioSource(const AudioSource& other)
    : Behaviour(other),
      clip(other.clip),
      volume(other.volume),
      loop(other.loop),
      mute(other.mute),
      playOnAwake(other.playOnAwake),
      spatialBlend(other.spatialBlend),
      dopplerLevel(other.dopplerLevel),
      rolloffMode(other.rolloffMode),
      minDistance(other.minDistance),
      maxDistance(other.maxDistance),
      ignoreListenerVolume(other.ignoreListenerVolume),
      ignoreListenerPause(other.ignoreListenerPause) {}

void AudioSource::Play() {
  if (!clip) return;
  if (!isActiveAndEnabled()) {
    Log::Warningf("[AudioSource] '{}' is not active and enabled and cannot play", name());
    return;
  }
  playing_ = clip;
  paused_ = false;
  time_ = 0.0f;
  startFrame_ = Time::frameCount();
}

void AudioSource::Stop() {
  playing_.reset();
  paused_ = false;
  time_ = 0.0f;
}

void AudioSource::Pause() {
  if (isPlaying()) paused_ = true;
}

bool AudioSource::isPlaying() const { return playing_ && !paused_ && !ClipChanged(); }

// With a 10 second clip, 12 becomes 10 and -1 becomes 0. NaN fails the first comparison and also
// gives 0, as does any value without a clip.
void AudioSource::set_time(float seconds) {
  const float length = clip ? clip->length : 0.0f;
  time_ = seconds > 0.0f ? (seconds < length ? seconds : length) : 0.0f;
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Update() {
  if (!playing_) return;
  if (ClipChanged()) {
    Stop();
    return;
  }
  if (paused_ || startFrame_ == Time::frameCount()) return;
  if (AudioListener::pause() && !ignoreListenerPause) return;
  time_ += Time::unscaledDeltaTime();
  const float length = playing_->length;
  if (time_ < length) return;
  // The remainder keeps the overshoot: 1.1 seconds into a 1 second clip goes on at 0.1. The length
  // check avoids fmod by 0, which gives NaN.
  if (loop && length > 0.0f)
    time_ = std::fmod(time_, length);
  else
    Stop();
}

}  // namespace engine
