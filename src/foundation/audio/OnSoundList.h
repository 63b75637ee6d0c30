#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <boost/describe.hpp>

#include <memory>
#include <string_view>
#include <vector>

// Sounds the content puts on a character for its animation events to pick
// from: a random audio-source template when SourceList has any, else a
// random clip of SoundList. Data only.
class OnSoundList final : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "OnSoundList";

  std::vector<std::shared_ptr<engine::AudioClip>> SoundList;
  std::vector<engine::Ref<engine::AudioSource>> SourceList;
};
BOOST_DESCRIBE_STRUCT(OnSoundList, (engine::Component), (SoundList, SourceList))
