#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <boost/describe.hpp>

#include <string_view>
#include <vector>

class WaveControl;

// A trigger volume of the level, keyed by its unique name in the level
// design. The waves of its list gate it; what it activates comes with the
// level objects.
class TriggerEventControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "TriggerEventControl";

  // The waves that gate it; the level design adds it to each wave's list.
  std::vector<engine::Ref<WaveControl>> TriggerWaveList;
};
BOOST_DESCRIBE_STRUCT(TriggerEventControl, (engine::Behaviour), (TriggerWaveList))
