#pragma once

// The activity windows' widgets and screens for templates (their component
// types and the handlers their buttons name) and what they plug into the
// stage entry and the battle.
class ActivityScreens {
 public:
  static void RegisterTypes();
  static void Install();
};
