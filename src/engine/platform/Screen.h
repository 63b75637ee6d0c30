#pragma once

namespace engine {

// The device screen: its size in pixels, the render resolution the game asked
// for, and whether the display may dim and sleep. The desktop stand-in starts
// at the device size a test or the command line set (1920 by 1080 landscape
// otherwise); SetResolution changes what width and height report, as on a
// device, so code that wants the device's own size must read it first.
//
// Process-wide; main thread only.
class Screen {
 public:
  // Screen::sleepTimeout values, as on the devices.
  static constexpr int NeverSleep = -1;
  static constexpr int SystemSetting = -2;

  // The render resolution.
  static int width();
  static int height();
  // The device's own size, whatever resolution the game renders at.
  static int deviceWidth();
  static int deviceHeight();
  static bool fullScreen();
  static void SetResolution(int width, int height, bool fullScreen);

  static int sleepTimeout();
  static void SetSleepTimeout(int timeout);

  // Stand-in controls: the physical size, which also becomes the current one.
  static void SetDeviceSize(int width, int height);
  static void Reset();
};

}  // namespace engine
