#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/runtime/Task.h"

#include <boost/describe.hpp>

#include <string_view>

// A self-removing copy of an audio-source template: it plays by the
// template's own play-on-creation setting and its object goes once the clip's
// length has passed in game time. A copy without a clip goes when it first
// runs. Main thread only.
class AudioSourceControl final : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "AudioSourceControl";

  // The source it manages; when none, the one on its own object.
  engine::Ref<engine::AudioSource> AudioSource;
  // Looping is switched off when it first runs.
  bool CantLoop = true;

  // A copy of the template at the source object's position and rotation,
  // not attached to it (the origin without a source object). None without a
  // template or while the listener volume is 0.
  static AudioSourceControl* CreateAudioSource(const engine::AudioSource* inTemplate, engine::GameObject* inSource);

 protected:
  void Start() override;

 private:
  engine::Task CoRemoveAfter(float seconds);
};
BOOST_DESCRIBE_STRUCT(AudioSourceControl, (engine::Behaviour), (AudioSource, CantLoop))
