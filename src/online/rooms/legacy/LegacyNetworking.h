#pragma once

// The older shared-battle path's part of the game's install: its component
// types (with the engine's networking ones) for the templates and scenes
// that carry them, and the wave-off action's hooks, which reach the local
// player's companion on that path. Hooks already set are kept.
//
// Main thread only.
class LegacyNetworking {
 public:
  static void RegisterTypes();
  static void Install();
};
