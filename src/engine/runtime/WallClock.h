#pragma once

#include <chrono>

namespace engine {

using SysMillis = std::chrono::sys_time<std::chrono::milliseconds>;

// The device's wall clock: UTC and the device's local time zone offset.
//
// Game code reads the wall clock only through here. By default it follows the
// system clock, sampled once at the top of each frame (and on the first read
// before any frame), so every reader in one frame sees the same instant. Tests
// and tools set it instead; once set it stays where it was put until it is
// set, advanced or handed back to the system clock.
//
// Process-wide; main thread only.
class WallClock {
 public:
  static SysMillis UtcNow();
  static SysMillis LocalNow() { return UtcNow() + LocalOffset(); }
  static std::chrono::minutes LocalOffset();

  static void Set(SysMillis utc);
  static void Advance(std::chrono::milliseconds by);
  static void SetLocalOffset(std::chrono::minutes offset);
  // Back to the system clock and a local offset of zero.
  static void UseSystemClock();
  static bool IsManual();

  // Called by the runtime at the top of each frame.
  static void BeginFrame();
};

}  // namespace engine
