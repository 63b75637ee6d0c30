#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <boost/describe.hpp>

#include <string_view>
#include <vector>

class WaveControl;

// A door of the level: a passage that waves and triggers open and close, and
// that the waves of its list gate. The opening, closing and gating come with
// the level objects.
class DoorControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "DoorControl";

  // The waves that gate it; the level design adds it to each wave's list.
  std::vector<engine::Ref<WaveControl>> TriggerWaveList;
};
BOOST_DESCRIBE_STRUCT(DoorControl, (engine::Behaviour), (TriggerWaveList))
