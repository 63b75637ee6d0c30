#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "foundation/ui/UIPanel.h"

#include <boost/describe.hpp>

#include <functional>
#include <string>
#include <string_view>

// The server's login bulletin, shown during the patch stage on the top
// canvas; the start-up goes on when the player closes it. A box that cannot
// be shown counts as closed at once.
//
// Main thread only.
class LoginBulletinUIControl : public UIPanel<LoginBulletinUIControl> {
 public:
  static constexpr std::string_view kTypeName = "LoginBulletinUIControl";
  static constexpr std::string_view Name = "UI/LoginBulletinUIControl";
  static constexpr bool IsPopup = true;

  engine::Ref<engine::Text> TitleText;
  engine::Ref<engine::Text> ContentText;
  std::function<void()> Callback;

  static void ShowPanel(const std::string& title, const std::string& content, std::function<void()> inCallback);
  // Closes the box through OnClose when there is one.
  static void HidePanel();

  // Hides the box, then runs Callback once.
  void OnClose();
};
BOOST_DESCRIBE_STRUCT(LoginBulletinUIControl, (UIPanel<LoginBulletinUIControl>), (TitleText, ContentText))
