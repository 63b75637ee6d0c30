#pragma once

// The screens on the way from the lobby into a stage: the chapter list, the
// stage list with its rows, the element chart and the star reward panel,
// and the stage entry panel they open.
//
// RegisterTypes makes their component types and button handlers known to
// the template reader (at program start, so the lobby's panels read), with
// the main screen's start button that opens the chapter list.
//
// Main thread only.
class StageListScreens {
 public:
  static void RegisterTypes();
  static void Install();
};
