#pragma once

#include "engine/anim/StateMachineBehaviour.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"

#include <boost/describe.hpp>

#include <string_view>

// On an animation state: plays a sound each time the state is entered. Every
// Sound behaviour plays the one shared copy (AudioSourceInstance), made at
// the world origin from the template of the first behaviour that needed it
// and kept until it goes with its scene. Main thread only.
class Sound : public engine::StateMachineBehaviour {
 public:
  static constexpr std::string_view kTypeName = "Sound";

  // The audio-source template, set by the content.
  engine::Ref<engine::AudioSource> AudioSourcePrefab;

  static inline engine::Ref<engine::AudioSource> AudioSourceInstance;

  void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo, int layerIndex) override;
};
BOOST_DESCRIBE_STRUCT(Sound, (), (AudioSourcePrefab))
