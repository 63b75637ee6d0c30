#pragma once

// The pets' component types and template handlers: the 2D character model
// and its texture pool, the 2D pet view, the reward popup, the pet list, the
// pet hub with its info panel, feeding and class-up pages and dispatch
// screen, the pet cells and the love-level popup.
// Registered with the UI services, since the popup and the cells serve
// screens of other areas.
struct PetScreens {
  static void RegisterTypes();
  // Plugs the pet screens into the pet hub's dispatch tab, the team
  // panel's pet picker and pet icons and the lobby pet corner's story
  // pop-up.
  static void Install();
};
