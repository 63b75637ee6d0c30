/*
 * Keeps one process-wide sample of UTC that readers share until BeginFrame() replaces it. Set()
 * and Advance() switch to manual mode, in which BeginFrame() leaves the sample alone, and
 * UseSystemClock() drops both the sample and the mode.
 */
#include "engine/runtime/WallClock.h"

#include <optional>

namespace engine {

namespace {

struct ClockState {
  bool manual = false;
  std::optional<SysMillis> sample;
  std::chrono::minutes offset{0};
};

ClockState& State() {
  static ClockState state;
  return state;
}

SysMillis ReadSystem() {
  return std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now());
}

}  // namespace

SysMillis WallClock::UtcNow() {
  ClockState& s = State();
  if (!s.sample) s.sample = ReadSystem();
  return *s.sample;
}

std::chrono::minutes WallClock::LocalOffset() { return State().offset; }

void WallClock::Set(SysMillis utc) {
  State().manual = true;
  State().sample = utc;
}

// Starts from the current sample, so on the system clock this also freezes time at that instant
// plus the step.
void WallClock::Advance(std::chrono::milliseconds by) { Set(UtcNow() + by); }

void WallClock::SetLocalOffset(std::chrono::minutes offset) { State().offset = offset; }

void WallClock::UseSystemClock() {
  State() = ClockState{};
}

bool WallClock::IsManual() { return State().manual; }

void WallClock::BeginFrame() {
  ClockState& s = State();
  if (!s.manual) s.sample = ReadSystem();
}

}  // namespace engine
