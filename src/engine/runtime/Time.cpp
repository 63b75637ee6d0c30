/*
 * Serves the frame clocks by forwarding each read to the current runtime's TimeState, or to a
 * constant default one when there is no runtime. The setters write into the runtime's own state
 * and so go through Runtime::Get() instead of that fallback.
 */
#include "engine/runtime/Time.h"

#include "engine/runtime/Runtime.h"

namespace engine {

namespace {
// Read when no runtime exists (plain unit tests of game code): time stands still.
const TimeState kStill{};

const TimeState& State() {
  Runtime* rt = Runtime::Current();
  return rt ? rt->time() : kStill;
}
}  // namespace

float Time::deltaTime() {
  const TimeState& s = State();
  return s.inFixedStep ? s.fixedDeltaTime : s.deltaTime;
}
float Time::unscaledDeltaTime() { return State().unscaledDeltaTime; }
float Time::time() { return static_cast<float>(State().time); }
double Time::timeAsDouble() { return State().time; }
float Time::unscaledTime() { return static_cast<float>(State().unscaledTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(State().realtime); }
double Time::realtimeAsDouble() { return State().realtime; }
float Time::fixedDeltaTime() { return State().fixedDeltaTime; }
void Time::SetFixedDeltaTime(float seconds) {
  // Zero, negative and NaN values are ignored, leaving the previous step in place.
  if (seconds > 0) Runtime::Get().time().fixedDeltaTime = seconds;
}
float Time::fixedTime() { return static_cast<float>(State().fixedTime); }
float Time::timeScale() { return State().timeScale; }
// A negative scale is stored as 0, so -1 stops scaled time instead of running it backwards.
void Time::SetTimeScale(float scale) { Runtime::Get().time().timeScale = scale < 0 ? 0 : scale; }
float Time::maximumDeltaTime() { return State().maximumDeltaTime; }
int Time::frameCount() { return State().frameCount; }
bool Time::inFixedTimeStep() { return State().inFixedStep; }

}  // namespace engine
