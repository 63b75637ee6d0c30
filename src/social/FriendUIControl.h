#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "foundation/ui/UIPanel.h"
#include "social/GameFriendUIControl.h"

#include <boost/describe.hpp>

#include <string_view>

// The friends window the lobby's friend button opens. It shows the in-game
// friends view first; the social-network pages stay hidden in this build.
// Closing it has the lobby refresh its friend dot.
//
// Main thread only; lives in the lobby canvas and goes with the scene.
class FriendUIControl : public UIPanel<FriendUIControl> {
 public:
  static constexpr std::string_view kTypeName = "FriendUIControl";
  static constexpr std::string_view Name = "UI/Friend/FriendUIControl";

  engine::Ref<engine::GameObject> LoginButton;
  engine::Ref<engine::GameObject> FBList;
  engine::Ref<engine::GameObject> FBInviteReward;
  engine::Ref<::GameFriendUIControl> GameFriendUIControl;

  // The in-game view shown (it queries the friend data), the social pages
  // hidden.
  void OnGameFriend();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};
BOOST_DESCRIBE_STRUCT(FriendUIControl, (UIPanel<FriendUIControl>),
                      (LoginButton, FBList, FBInviteReward, GameFriendUIControl))
