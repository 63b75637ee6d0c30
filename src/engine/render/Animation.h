#pragma once

#include "engine/core/Component.h"

#include <boost/describe.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One clip of a simple animation, by name.
struct LegacyAnimationClip {
  std::string name;
  float length = 1.0f;  // seconds
  bool loop = false;
};
BOOST_DESCRIBE_STRUCT(LegacyAnimationClip, (), (name, length, loop))

// The simple (legacy) animation component: plays one of its clips by name,
// with no pose headless; the clip on play and its clock are the state. The
// clock runs on scaled game time from the frame after Play; a clip that does
// not loop stops at its end. With playAutomatically the default clip plays
// each time the component becomes active and enabled; deactivating stops it.
class Animation : public Behaviour {
 public:
  static constexpr std::string_view kTypeName = "Animation";

  Animation() = default;
  // A copy has the clips and is stopped.
  Animation(const Animation& other)
      : Behaviour(other), clip(other.clip), clips(other.clips), playAutomatically(other.playAutomatically) {}

  // The default clip's name.
  std::string clip;
  std::vector<LegacyAnimationClip> clips;
  bool playAutomatically = true;

  // Plays the default clip from its start; false (nothing changes) when
  // there is none.
  bool Play();
  // Plays that clip from its start; false, with a warning, when this
  // component has no clip of that name.
  bool Play(std::string_view clipName);
  void Stop();

  bool isPlaying() const { return playing_; }
  bool IsPlaying(std::string_view clipName) const { return playing_ && playingName_ == clipName; }
  // Seconds into the clip on play.
  float time() const { return time_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  const LegacyAnimationClip* Find(std::string_view clipName) const;

  // By name: the clip list may change while a clip plays.
  std::string playingName_;
  bool playing_ = false;
  float time_ = 0.0f;
  int startFrame_ = -1;
};
BOOST_DESCRIBE_STRUCT(Animation, (Behaviour), (clip, clips, playAutomatically))

}  // namespace engine
