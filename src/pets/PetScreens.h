#pragma once

// The pets' component types and template handlers: the 2D character model
// and its texture pool, the 2D pet view and the reward popup. Registered
// with the UI services, since the popup serves screens of other areas.
struct PetScreens {
  static void RegisterTypes();
};
