#pragma once

// The guild's own views and windows: their component types and the
// handlers their templates name.
class GuildScreens {
 public:
  static void RegisterTypes();
};
