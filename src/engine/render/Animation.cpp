/*
 * Runs a clock over the clip named by the last Play, looking the clip up again each frame and
 * stopping if it is gone.
 */
#include "engine/render/Animation.h"

#include "engine/core/Log.h"
#include "engine/runtime/Time.h"

#include <cmath>

namespace engine {

const LegacyAnimationClip* Animation::Find(std::string_view clipName) const {
  for (const LegacyAnimationClip& c : clips)
    if (c.name == clipName) return &c;
  return nullptr;
}

bool Animation::Play() { return !clip.empty() && Play(clip); }

bool Animation::Play(std::string_view clipName) {
  const LegacyAnimationClip* found = Find(clipName);
  if (!found) {
    Log::Warningf("[Animation] '{}' has no clip \"{}\" to play", name(), clipName);
    return false;
  }
  playingName_ = found->name;
  playing_ = true;
  time_ = 0.0f;
  // Update skips this frame, so the clip's first frame is not cut short.
  startFrame_ = Time::frameCount();
  return true;
}

void Animation::Stop() {
  playing_ = false;
  playingName_.clear();
  time_ = 0.0f;
}

void Animation::OnEnable() {
  if (playAutomatically) Play();
}

void Animation::OnDisable() { Stop(); }

void Animation::Update() {
  if (!playing_ || startFrame_ == Time::frameCount()) return;
  const LegacyAnimationClip* c = Find(playingName_);
  if (!c) {
    Stop();
    return;
  }
  time_ += Time::deltaTime();
  if (time_ < c->length) return;
  // Keeps the overshoot: 1.25 s into a 1 s clip becomes 0.25. A looping clip of no length stops,
  // as fmod by zero gives NaN.
  if (c->loop && c->length > 0.0f)
    time_ = std::fmod(time_, c->length);
  else
    Stop();
}

}  // namespace engine
