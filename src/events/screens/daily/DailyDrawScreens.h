#pragma once

// The windows of the daily draws and rewards: their component types and
// button handlers. Running it again changes nothing.
struct DailyDrawScreens {
  static void RegisterTypes();
};
