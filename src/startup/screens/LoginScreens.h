#pragma once

#include "engine/core/Component.h"

#include <boost/describe.hpp>

#include <string_view>

// The screens of the login road: the login screen, the bulletin, the server
// picker, the account choosers, the removed-account box and the terms, with
// and the account screens the settings open
// (linking, log-out, the language and quality pickers) with the profile
// rows.
//
// RegisterTypes makes their component types and button handlers known to
// the template reader (it runs when the program starts, so any template
// naming them reads). Install also answers the application object's
// bulletin hooks with the bulletin box and the request layer's removed-
// account box with the login screens' one; hooks already set are kept.
//
// Main thread only.
class LoginScreens {
 public:
  static void RegisterTypes();
  static void Install();

  // The login scene through the stage controller's scene change, or loaded
  // directly while there is none.
  static void BackToLogin();
};
