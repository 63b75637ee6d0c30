#pragma once

namespace engine {

// Where "real time since start" comes from. Tests and tools that drive frames
// themselves let it follow the frame times they pass in, so runs repeat
// exactly; the game follows the machine's steady clock.
enum class RealTimeSource { Steps, SteadyClock };

// The frame clocks of the running runtime, read through static accessors like
// the engine's usual time API. All values are in seconds.
class Time {
 public:
  // Scaled frame time; the fixed step while fixed updates run.
  static float deltaTime();
  static float unscaledDeltaTime();
  // Scaled game time since start; stops while the time scale is 0.
  static float time();
  static double timeAsDouble();
  static float unscaledTime();
  static float realtimeSinceStartup();
  static double realtimeAsDouble();
  static float fixedDeltaTime();
  static void SetFixedDeltaTime(float seconds);
  static float fixedTime();
  static float timeScale();
  static void SetTimeScale(float scale);
  static float maximumDeltaTime();
  static int frameCount();
  static bool inFixedTimeStep();
};

struct TimeState {
  double time = 0;
  double unscaledTime = 0;
  double realtime = 0;
  double fixedTime = 0;
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  float fixedDeltaTime = 0.02f;
  float timeScale = 1;
  float maximumDeltaTime = 1.0f / 3.0f;
  int frameCount = 0;
  bool inFixedStep = false;
};

}  // namespace engine
