#pragma once

#include <cstdint>
#include <map>

// A sliding window of whole seconds behind the timed star conditions: values
// reported per second, summed over the last Time seconds. Once a window sum
// reaches TargetValue the condition is met for good and the window freezes.
//
// Main thread only.
class TimeCondition {
 public:
  TimeCondition() = default;
  TimeCondition(int32_t inTime, int32_t inTargetValue) : Time(inTime), TargetValue(inTargetValue) {}

  int32_t Time = 0;
  int32_t TargetValue = 0;
  // Second of the battle to the sum reported in it.
  std::map<int32_t, int64_t> ValueMap;
  int64_t BestValue = 0;
  bool IsFinish = false;

  void Update(int32_t inTime, int64_t inValue);
};
