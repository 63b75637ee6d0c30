#pragma once

#include "foundation/ui/UIPanel.h"

#include <boost/describe.hpp>

#include <string>
#include <string_view>

// The GM console. Its commands come with the developer tools; the settings
// screen opens it. The server alone decides whether a GM command is allowed:
// the console only sends requests.
class GmCmdUIControl : public UIPanel<GmCmdUIControl> {
 public:
  static constexpr std::string_view kTypeName = "GmCmdUIControl";
  static constexpr std::string_view Name = "UI/GM/GmCmdUIControl";
  static constexpr bool IsPopup = true;

  // The first-failure reward may be offered again (the server resets the
  // account's record).
  void OnRestartFirstFailGame();
  // The seven-day sign-ins: the new accounts' run starts again, its last
  // claim moves a day back, and the account counts as a returning player.
  // Each reports in a message box once the server answered.
  void ResetSignIn();
  void UpdateSignIn();
  void SetReturnSignIn();
};
BOOST_DESCRIBE_STRUCT(GmCmdUIControl, (UIPanel<GmCmdUIControl>), ())
