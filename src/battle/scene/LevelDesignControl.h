#pragma once

#include "engine/core/Component.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <string_view>

// The level design of a battle stage: its time limit and its defeat policy.
// So far it keeps the seconds added to the countdown and the player deaths it
// was told of; the countdown, the HUD bonus and the defeat policy come with
// the level.
class LevelDesignControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "LevelDesignControl";

  // The stage's time limit.
  struct StageTime {
    int32_t AddedSeconds = 0;
    void AddTime(int32_t inSeconds) { AddedSeconds += inSeconds; }
  };
  StageTime StageTimeControl;
  // Player deaths reported while the battle was on.
  int32_t PlayerDeadCount = 0;

  // While the battle has started and not ended, the defeat goes to the level
  // policy.
  virtual void OnPlayerDead();
};
BOOST_DESCRIBE_STRUCT(LevelDesignControl, (engine::Behaviour), ())
