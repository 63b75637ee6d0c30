#pragma once

#include "foundation/ui/UIPanel.h"
#include "startup/model/LoginInfo.h"

#include <boost/describe.hpp>

#include <functional>
#include <string_view>

// The Korea edition's choice of sign-in on a first login: Google, Facebook,
// or a guest bound to the device (after a warning that a guest account is
// bound to nothing). It answers once, with the choice's login record, and
// hides; a failed Google or Facebook sign-in says so and stays open for
// another try.
//
// Main thread only.
class HaldenLoginPanel : public UIPanel<HaldenLoginPanel> {
 public:
  static constexpr std::string_view kTypeName = "HaldenLoginPanel";
  static constexpr std::string_view Name = "UI/Login/HaldenLoginPanel";
  static constexpr bool IsPopup = true;

  std::function<void(const LoginInfo&)> Callback;

  // Nothing is answered while the panel cannot be shown: the login waits
  // for a choice only the player can make.
  static void ShowPanel(std::function<void(const LoginInfo&)> inCallback);

  void OnGoogleSignIn();
  void OnFacebookLogin();
  void OnGuestLogin();

 private:
  void Answer(const LoginInfo& inChoice);
};
BOOST_DESCRIBE_STRUCT(HaldenLoginPanel, (UIPanel<HaldenLoginPanel>), ())
