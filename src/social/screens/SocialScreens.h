#pragma once

// The friend, chat and mail screens' types and button handlers for
// templates. Runs when the program starts. Main thread only.
struct SocialScreens {
  static void RegisterTypes();
};
