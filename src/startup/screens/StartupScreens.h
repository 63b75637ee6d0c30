#pragma once

// Start-up of the screens before the login: registers the splash, opening and
// patch screen types for scenes and templates, and plugs the platform's stand-ins
// into the game: EngineHelper's Wi-Fi check and video player always, and,
// where nothing answers them yet, the permission box's settings button and
// the start-up task's device performance test.
//
// Called once at start, before the first scene loads; running it again
// changes nothing. Main thread only.
class StartupScreens {
 public:
  static void Install();
};
