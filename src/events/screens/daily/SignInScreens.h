#pragma once

// The sign-in and carnival windows, the gift-code and first top-up windows and the event
// list: their component types and button handlers. Running it again changes
// nothing.
struct SignInScreens {
  static void RegisterTypes();
};
