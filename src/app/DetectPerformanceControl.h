#pragma once

#include <string_view>

class GameControl;

// The first-start graphics level. On the first start on a device (no level
// stored yet) the test picks a level from the system memory and stores it,
// so that weak devices begin with cheap graphics:
//
//   3400 MB and more   level 2
//   1600 to 3399 MB    level 3
//   below 1600 MB      level 4, with a message box that says why
//
// The stored level is the test's record, not the player's choice: a level
// picked later in the settings screen does not change it, and the test runs
// again only after SetLevel(PerformanceLevel_None).
//
// Main thread only.
class DetectPerformanceControl {
 public:
  static constexpr int PerformanceLevel_None = -1;
  static constexpr std::string_view NowPerformanceLevelKey = "NowPerformanceLevel2";
  static constexpr int kHighMemoryMB = 3400;
  static constexpr int kLowMemoryMB = 1600;

  static int NowPerformanceLevel();
  static void SetNowPerformanceLevel(int value);

  // Stores the level and applies it as the graphics level of the
  // application object's settings (of the preference store alone while
  // there is no application object).
  static void SetLevel(int inLevel);

  // The test; nothing when a level is stored already.
  static void ProcessTest(GameControl* inGameControl);

  // Answers the start-up task's performance-test hook (unless something
  // else already does).
  static void Install();
};
