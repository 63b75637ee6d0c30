#pragma once

// The lobby's screens: the main screen, the tool bar with its title
// component, the description panel and the showroom root.
//
// RegisterTypes makes their component types and button handlers known to
// the template reader (at program start, so the lobby scene reads). Install
// also answers what lower layers and the application object ask of the
// lobby: the tool bar's object as the toasts' parent, whether a bar exists,
// the back-key chain and the main screen's default portrait. Hooks already
// set are kept.
//
// Main thread only.
class LobbyScreens {
 public:
  static void RegisterTypes();
  static void Install();

 private:
  static void RegisterSettingsHandlers();
  // The pet corner's hooks onto the pet and gift managers.
  static void InstallPetCorner();
};
