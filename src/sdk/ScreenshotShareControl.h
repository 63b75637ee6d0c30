#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/runtime/Task.h"
#include "engine/ui/Text.h"

#include <boost/describe.hpp>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The share overlay of the hero screen: it rearranges the screen for a
// picture (the player's name, level and invite code in view), and its
// buttons capture the screen and hand the file to a publisher's share
// sheet. The screen that carries it sets what runs when it closes.
// Main thread only.
class ScreenshotShareControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "ScreenshotShareControl";

  // The row of share buttons, kept out of the picture.
  engine::Ref<engine::GameObject> ShareSelectList;
  std::vector<engine::Ref<engine::GameObject>> ShareShowList;
  std::vector<engine::Ref<engine::GameObject>> ShareHideList;
  bool HideLobbyToolBar = true;
  engine::Ref<engine::Text> AccountNameText;
  engine::Ref<engine::Text> AccountLevelText;
  engine::Ref<engine::Text> FriendInviteCode;
  // The capture is written as JPEG, so its name says so.
  std::string SaveFileName = "Screenshot_Share.jpg";

  std::function<void()> OnCloseAction;

  void OnShare();
  void OnCloseShare();
  void OnShareToQQ();
  void OnShareToWeChat();
  void OnShareToWeibo();
  // Reports the share to the game server only.
  void OnShareToFB();

  // inPlatform: "QQ", "WeChat", "Weibo" or "FB".
  engine::Task CoShareToPlatform(std::string inPlatform);

  // The address the Facebook share gets for a capture: a file URI with the
  // path percent-encoded, so a blank in the data folder survives as %20.
  static std::string FileUri(std::string_view inPath);

  static void RegisterHandlers();

 private:
  void StartShare(std::string inPlatform);
};
BOOST_DESCRIBE_STRUCT(ScreenshotShareControl, (engine::Behaviour),
                      (ShareSelectList, ShareShowList, ShareHideList, HideLobbyToolBar, AccountNameText,
                       AccountLevelText, FriendInviteCode, SaveFileName))
