#pragma once

// The outside services' screens and components: their types and button
// handlers for templates, and the answer handlers the platform's messages
// may reach. Runs when the program starts.
//
// Main thread only.
struct SdkScreens {
  static void RegisterTypes();
};
