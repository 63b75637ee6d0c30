/*
 * Keeps the device size and render size in one process-wide record. SetResolution touches only the
 * render side, while SetDeviceSize overwrites both, so a resolution chosen earlier is lost when
 * the device size is set afterwards.
 */
#include "engine/platform/Screen.h"

namespace engine {

namespace {
struct ScreenState {
  int deviceWidth = 1920;
  int deviceHeight = 1080;
  int width = 1920;
  int height = 1080;
  bool fullScreen = true;
  int sleepTimeout = Screen::SystemSetting;
};
ScreenState& S() {
  static ScreenState state;
  return state;
}
}  // namespace

int Screen::deviceWidth() { return S().deviceWidth; }
int Screen::deviceHeight() { return S().deviceHeight; }
int Screen::width() { return S().width; }
int Screen::height() { return S().height; }
bool Screen::fullScreen() { return S().fullScreen; }

void Screen::SetResolution(int width, int height, bool fullScreen) {
  // A non-positive dimension rejects the whole call: (0, 720, false) leaves fullScreen unchanged
  // too.
  if (width <= 0 || height <= 0) return;
  S().width = width;
  S().height = height;
  S().fullScreen = fullScreen;
}

int Screen::sleepTimeout() { return S().sleepTimeout; }
void Screen::SetSleepTimeout(int timeout) { S().sleepTimeout = timeout; }

void Screen::SetDeviceSize(int width, int height) {
  S().deviceWidth = width;
  S().deviceHeight = height;
  S().width = width;
  S().height = height;
}

void Screen::Reset() { S() = ScreenState{}; }

}  // namespace engine
