#pragma once

#include "engine/core/Component.h"
#include "engine/runtime/Task.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class LevelDesignControl;

// The stage's time limit, on the level design's object (added by the level
// when its first wave starts and its LimitTime is above 0). It has no clock
// of its own: it reads the whole seconds the HUD feeds into the battle
// statistics (FinishTime) and switches that feed on and off, so the time
// star condition and the countdown always agree. It writes the HUD's
// read-out, announces the last minutes and seconds and raises a time-out
// once through the level.
class StageTimeControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "StageTimeControl";

  struct TimeShowInfo {
    // Seconds left at which the row is announced.
    int32_t Time = 0;
    float TweenDuration = 0;
    // Empty: the standard "time remaining" text.
    std::string Message;
  };

  StageTimeControl();

  // The level's limit at start, plus every bonus since.
  float LimitTime = 0;
  // The elapsed whole seconds last read from the statistics.
  float RunTime = 0;
  bool IsTimeRun = false;
  // Rows not yet passed, ascending; a passed row never comes back.
  std::vector<TimeShowInfo> TimeShowInfoList;

  // Runs the countdown and the statistics' clock.
  void StartLimitTime();
  // Stops both; the elapsed time freezes.
  void StopLimitTime();
  // Bonus seconds of a killed monster, shown on the HUD as "+n".
  void AddTime(int32_t inTime);
  void SetTimeMessage(float inTime, const std::string& inMessage);
  // Seconds since the battle start, unrounded.
  float GetFinishTime() const;
  // Moves the battle start so that the elapsed time is inFinishTime.
  void SetFinishTime(float inFinishTime);

  // The read-out of the seconds left: "mm:ss", "0:0" below zero.
  static std::string TimeText(float inLeft);
  // The announcement of a row.
  static std::string RowMessage(const TimeShowInfo& inRow);

 protected:
  void Start() override;
  void Update() override;

 private:
  ::LevelDesignControl* Level() const;
  engine::Task CoTimeUp();
};
BOOST_DESCRIBE_STRUCT(StageTimeControl, (engine::Behaviour), ())
