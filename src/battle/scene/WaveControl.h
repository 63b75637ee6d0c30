#pragma once

#include "engine/core/Component.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <string_view>

// A wave of the level: its scene-object name is the wave name. The monsters
// it spawns remember it; its spawning and its end come with the waves.
class WaveControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "WaveControl";

  // Running, and ended (never cleared once set).
  bool WaveEnable = false;
  bool WaveFinish = false;
  // Monsters of the wave still alive.
  int32_t LiveCount = 0;
  int32_t GetLiveCount() const { return LiveCount; }
};
BOOST_DESCRIBE_STRUCT(WaveControl, (engine::Behaviour), ())
