#pragma once

#include "engine/core/Component.h"

#include <boost/describe.hpp>

#include <string_view>

// The automatic fight, added to the battle scene root object and enabled
// when it is switched on. So far only its presence and enabled state count
// (BattleStageControl::IsAutoPlaying); the fighting comes with the battle
// input.
class AutoFightControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "AutoFightControl";
};
BOOST_DESCRIBE_STRUCT(AutoFightControl, (engine::Behaviour), ())
