#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <string_view>
#include <vector>

class CharacterControl;

// A wave of the level: its scene-object name is the wave name. The monsters
// it spawns remember it and tell it of their deaths; its spawning, its end and
// the final wave's slow motion come with the waves.
class WaveControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "WaveControl";

  // Running, and ended (never cleared once set).
  bool WaveEnable = false;
  bool WaveFinish = false;
  // Monsters of the wave still alive.
  int32_t LiveCount = 0;
  int32_t GetLiveCount() const { return LiveCount; }

  // The monsters of the wave that died, in order.
  std::vector<engine::Ref<CharacterControl>> DeadCharacters;

  virtual void OnCharacterDead(CharacterControl* inCharacter);
};
BOOST_DESCRIBE_STRUCT(WaveControl, (engine::Behaviour), ())
