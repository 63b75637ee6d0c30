#pragma once

#include "foundation/ui/UIPanel.h"

#include <boost/describe.hpp>

#include <string_view>

// The settings screen's log-out: back to the login scene, signed out of the
// outside services and without the account saved for the server. A guest
// account (linked to nothing) is asked first, since it cannot be signed in
// to again.
//
// Main thread only.
class LogoutPanel : public UIPanel<LogoutPanel> {
 public:
  static constexpr std::string_view kTypeName = "LogoutPanel";
  static constexpr std::string_view Name = "UI/Settings/LogoutPanel";

  static void ShowPanel();

  // A linked account logs out at once; a guest is warned first and No
  // keeps him in the game.
  void OnLogout();
  // Back to the login scene with the same account: nothing is signed out.
  void OnReturnToLogin();

  // The log-out itself, in this order: the login scene's restart flag, the
  // next publisher login counted as an account change, the saved account
  // forgotten, the Google, Facebook and SouthAsia publisher sign-outs (a
  // failing one never stops the rest), the login scene.
  static void Logout();
};
BOOST_DESCRIBE_STRUCT(LogoutPanel, (UIPanel<LogoutPanel>), ())
