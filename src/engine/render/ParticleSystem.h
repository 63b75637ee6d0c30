#pragma once

#include "engine/core/Component.h"

#include <boost/describe.hpp>

#include <string_view>

namespace engine {

// A particle emitter, headless: there are no particles, only the system's
// clock and whether it plays. The clock runs on scaled game time from the
// frame after Play; a system that does not loop stops after `duration`.
//
// The calls act on this system and, with `withChildren`, on every particle
// system below its object (inactive ones included); a system on an inactive
// object keeps its state and its clock stands still. Deactivating a system's
// object stops it; with playOnAwake it plays each time it becomes active.
class ParticleSystem : public Behaviour {
 public:
  static constexpr std::string_view kTypeName = "ParticleSystem";

  ParticleSystem() = default;
  // A copy has the settings and is stopped.
  ParticleSystem(const ParticleSystem& other)
      : Behaviour(other), duration(other.duration), loop(other.loop), playOnAwake(other.playOnAwake) {}

  float duration = 5.0f;
  bool loop = true;
  bool playOnAwake = true;

  // Starts a stopped system from the beginning and goes on with a paused one.
  void Play(bool withChildren = true);
  // Stops and goes back to the beginning.
  void Stop(bool withChildren = true);
  void Pause(bool withChildren = true);
  // Takes away the particles alive now; headless it only counts.
  void Clear(bool withChildren = true);
  // Moves the clock on by `seconds` at once (from the beginning with
  // `restart`) and leaves the system paused there.
  void Simulate(float seconds, bool withChildren = true, bool restart = true);

  bool isPlaying() const { return playing_ && !paused_; }
  bool isPaused() const { return paused_; }
  bool isStopped() const { return !playing_ && !paused_; }
  // Seconds into the current run.
  float time() const { return time_; }
  int clearCount() const { return clearCount_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  template <typename F>
  void ForEach(bool withChildren, F&& f);
  void Advance(float seconds);

  bool playing_ = false;
  bool paused_ = false;
  float time_ = 0.0f;
  int startFrame_ = -1;
  int clearCount_ = 0;
};
BOOST_DESCRIBE_STRUCT(ParticleSystem, (Behaviour), (duration, loop, playOnAwake))

}  // namespace engine
