/*
 * Keeps a play state and a clock for a system, and passes calls on to the systems below it when
 * asked. Two flags and the time make up the state: paused means both flags are set, stopped means
 * neither is. Update feeds game time into Advance, which wraps or ends the run.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/GameObject.h"
#include "engine/runtime/Time.h"

#include <cmath>

namespace engine {

template <typename F>
void ParticleSystem::ForEach(bool withChildren, F&& f) {
  if (!withChildren) {
    f(*this);
    return;
  }
  for (ParticleSystem* system : gameObject()->GetComponentsInChildren<ParticleSystem>(true)) f(*system);
}

void ParticleSystem::Play(bool withChildren) {
  ForEach(withChildren, [](ParticleSystem& s) {
    if (s.isPlaying()) return;
    // A paused system keeps its time, so Play resumes it.
    if (!s.paused_) s.time_ = 0.0f;
    s.playing_ = true;
    s.paused_ = false;
    s.startFrame_ = Time::frameCount();
  });
}

void ParticleSystem::Stop(bool withChildren) {
  ForEach(withChildren, [](ParticleSystem& s) {
    s.playing_ = false;
    s.paused_ = false;
    s.time_ = 0.0f;
  });
}

void ParticleSystem::Pause(bool withChildren) {
  ForEach(withChildren, [](ParticleSystem& s) {
    if (s.playing_) s.paused_ = true;
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForEach(withChildren, [](ParticleSystem& s) { ++s.clearCount_; });
}

void ParticleSystem::Simulate(float seconds, bool withChildren, bool restart) {
  ForEach(withChildren, [seconds, restart](ParticleSystem& s) {
    if (restart) s.time_ = 0.0f;
    s.playing_ = true;
    s.paused_ = true;
    // The flags are set before this call because Advance clears both when a run that does not loop
    // reaches its end.
    s.Advance(seconds > 0.0f ? seconds : 0.0f);
  });
}

void ParticleSystem::Advance(float seconds) {
  time_ += seconds;
  if (time_ < duration) return;
  if (loop && duration > 0.0f) {
    // Keeps the overshoot: with a duration of 1, a time of 2.5 becomes 0.5.
    time_ = std::fmod(time_, duration);
  } else {
    playing_ = false;
    paused_ = false;
    time_ = 0.0f;
  }
}

void ParticleSystem::OnEnable() {
  if (playOnAwake) {
    Stop(false);
    Play(false);
  }
}

void ParticleSystem::OnDisable() { Stop(false); }

void ParticleSystem::Update() {
  if (!isPlaying() || startFrame_ == Time::frameCount()) return;
  Advance(Time::deltaTime());
}

}  // namespace engine
