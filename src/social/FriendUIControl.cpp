#include "social/FriendUIControl.h"

#include "foundation/core/EngineHelper.h"
#include "lobby/main/LobbyMainUIControl.h"

void FriendUIControl::OnEnable() { OnGameFriend(); }

void FriendUIControl::OnDisable() {
  if (LobbyMainUIControl* lobby = LobbyMainUIControl::Instance()) lobby->RefreshRemind_Friend();
}

void FriendUIControl::OnGameFriend() {
  EngineHelper::SetActivity(LoginButton.get(), false);
  EngineHelper::SetActivity(FBList.get(), false);
  EngineHelper::SetActivity(FBInviteReward.get(), false);
  // Showing the view enables it, and every enabling queries the friends;
  // when the window itself opens, the view is enabled with it.
  EngineHelper::SetActivity(GameFriendUIControl.get(), true);
}
