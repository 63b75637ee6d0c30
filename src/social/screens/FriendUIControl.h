#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/RecyclingScrollList.h"
#include "engine/ui/Text.h"
#include "foundation/ui/UIPanel.h"
#include "social/screens/GameFriendUIControl.h"

#include <boost/describe.hpp>

#include <string_view>

class AccountManager;
class FBManager;
class FriendManager;
struct AccountData;
namespace Game {
struct FBInviteRewardStaticData;
}

// The friends window the lobby's friend button opens. It shows the in-game
// friends view first. Its social-network side: a login button while the
// account has no social id, else the social friends ranked by fight value
// with a daily gift each and a gift to all, the rewards for their number,
// and the countdown to the weekly reset, drawn once a second. The social
// login (with binding, and the account chooser when the id belongs to more
// than one account) and the invitation of social friends are started from
// the in-game view's social invite page, which they redraw. Closing it has
// the lobby refresh its friend dot.
//
// Main thread only; lives in the lobby canvas and goes with the scene.
class FriendUIControl : public UIPanel<FriendUIControl> {
 public:
  static constexpr std::string_view kTypeName = "FriendUIControl";
  static constexpr std::string_view Name = "UI/Friend/FriendUIControl";

  engine::Ref<engine::GameObject> LoginButton;
  engine::Ref<engine::GameObject> FBList;
  engine::Ref<engine::Text> FriendCount;
  engine::Ref<engine::GameObject> FBConnected;
  engine::Ref<engine::GameObject> FBInviteReward;
  engine::Ref<engine::Text> FriendCount2;
  engine::Ref<engine::Text> FBReTime;
  engine::Ref<engine::RecyclingScrollList> FriendListScroll;
  engine::Ref<engine::RecyclingScrollList> InviteRewardListScroll;
  // The template's in-game view button; nothing here uses it.
  engine::Ref<engine::GameObject> GameFriendButton;
  engine::Ref<::GameFriendUIControl> GameFriendUIControl;
  // Engine time (s) of the next countdown redraw.
  float LastUpdateTime = 0;

  static ::FriendManager* FriendManager();
  static ::FBManager* FBManager();
  static ::AccountData* AccountData();

  // The in-game view shown (it queries the friend data), the social pages
  // hidden.
  void OnGameFriend();
  void ResetInfo();
  void OnFBList();
  void OnFBReward();
  void CreateFriendList();
  void CreateInviteRewardList();
  void FriendListDisplayItem(engine::Transform* inRow, int inIndex);
  void InviteRewardListDisplayItem(engine::Transform* inRow, int inIndex);
  void OnGetInviteReward(const Game::FBInviteRewardStaticData& inReward);
  void OnSendAllGift();
  void OnFBLogin();
  void OnInvite();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  bool HasSocialID() const;
  void Invite();
};
BOOST_DESCRIBE_STRUCT(FriendUIControl, (UIPanel<FriendUIControl>),
                      (LoginButton, FBList, FriendCount, FBConnected, FBInviteReward, FriendCount2, FBReTime,
                       FriendListScroll, InviteRewardListScroll, GameFriendButton, GameFriendUIControl, LastUpdateTime))
