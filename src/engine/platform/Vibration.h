#pragma once

namespace engine {

// The device's vibration motor. The desktop stand-in has no motor: it counts
// the pulses asked for, and that count is what tests read.
//
// Process-wide; main thread only.
class Vibration {
 public:
  // One short pulse.
  static void Vibrate();

  // Stand-in controls.
  static int count();
  static void Reset();
};

}  // namespace engine
