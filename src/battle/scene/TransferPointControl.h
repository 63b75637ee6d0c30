#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <boost/describe.hpp>

#include <string_view>
#include <vector>

class WaveControl;

// A transfer point of the level: where the player is carried on once the
// waves of its list allow it. The transfer itself comes with the level
// objects.
class TransferPointControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "TransferPointControl";

  // The waves that gate it; the level design adds it to each wave's list.
  std::vector<engine::Ref<WaveControl>> TriggerWaveList;
};
BOOST_DESCRIBE_STRUCT(TransferPointControl, (engine::Behaviour), (TriggerWaveList))
