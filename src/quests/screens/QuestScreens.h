#pragma once

// The quest screen, its rows and the tutorial driver and panel: their
// component types and the handlers their templates name.
class QuestScreens {
 public:
  static void RegisterTypes();
};
