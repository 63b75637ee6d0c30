#pragma once

#include "engine/core/Component.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <string_view>

class LevelDesignControl;

// The stage countdown on the level design's object. Started the first time,
// it takes the level's time limit, then counts down in game time while
// started; at zero it tells the level design the time is up, once. It stops
// counting once the final wave is over. Showing the time left belongs to the
// HUD.
class StageTimeControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "StageTimeControl";

  // Seconds left; copied from the level's limit at the first start.
  float TimeLeft = 0;
  bool IsCounting = false;
  bool IsTimeUp = false;

  // Starts (or resumes) counting.
  void StartLimitTime();
  void StopLimitTime();
  // Seconds added by a kill reward.
  void AddTime(int32_t inSeconds);

 protected:
  // Added to the level when the first waves start, it starts with them.
  void Start() override;
  void Update() override;

 private:
  bool m_Started = false;
};
BOOST_DESCRIBE_STRUCT(StageTimeControl, (engine::Behaviour), ())
