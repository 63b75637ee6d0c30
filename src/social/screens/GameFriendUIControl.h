#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RecyclingScrollList.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/core/DateTime.h"
#include "social/model/GameFriendData.h"

#include <boost/describe.hpp>

#include <string>
#include <string_view>
#include <vector>

class FBManager;
class FriendManager;
class GameFriendCheckBox;
namespace Game {
struct FBInviteRewardStaticData;
struct GFInviteRewardStaticData;
}  // namespace Game

// The in-game friends view inside the friends window: six pages chosen by
// tabs (friends, requests, black list, friend code, find, social invites).
// Every enabling queries the friend data again; the lists are the friend
// service's, so the view keeps no copy and its sorting reorders them.
//
// Until a query has answered there are no lists: the pages read as empty
// (0 of the limit, no rows, the code entry open) and the service sends
// nothing for their buttons.
//
// The find page shows the server's recommendations, held 3 s on the game
// clock while not empty, and a search by friend code; a friend request
// always takes its player off the recommendations. The friend-code page
// shows the own code, the one-time entry of another's code (locked with
// that code once entered) and the rewards for the players who entered the
// own code. The social invite page asks for the week's invitations each
// time it opens. Search, code entry and recommendations each wait 3 s on
// the game clock after a sent request, and only a sent request moves them.
//
// Created and destroyed with the friends window; main thread only. Answers
// that come back after the player changed the page redraw through the
// action's page handler, which does nothing unless that tab is on.
class GameFriendUIControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "GameFriendUIControl";

  enum class EUIType { FriendList = 0, AskList = 1, BlackList = 2, InviteReward = 3, FindFriend = 4, InviteFB = 5 };
  BOOST_DESCRIBE_NESTED_ENUM(EUIType, FriendList, AskList, BlackList, InviteReward, FindFriend, InviteFB)

  EUIType UIType = EUIType::FriendList;
  engine::Ref<engine::Toggle> FriendToggle;
  engine::Ref<engine::Toggle> AskToggle;
  engine::Ref<engine::GameObject> AskRemind;
  engine::Ref<engine::Toggle> BlackToggle;
  engine::Ref<engine::Toggle> FriendCodeToggle;
  engine::Ref<engine::Toggle> FindFriendToggle;
  engine::Ref<engine::GameObject> FriendCodeObject;
  engine::Ref<engine::GameObject> FindFriendObject;
  engine::Ref<engine::RecyclingScrollList> FriendList;
  engine::Ref<engine::RecyclingScrollList> RewardList;
  engine::Ref<engine::RecyclingScrollList> FBRewardList;
  engine::Ref<engine::GameObject> NoFriendObj;
  engine::Ref<engine::Toggle> FBToggle;
  engine::Ref<engine::GameObject> FBInvitePanel;
  engine::Ref<engine::GameObject> FBConnected;
  // True: latest login first.
  bool SortAscending = true;
  engine::Ref<engine::GameObject> SortButton;
  engine::Ref<engine::GameObject> SendAllGiftButton;
  // Covers the send-to-all button while no friend awaits today's gift.
  engine::Ref<engine::GameObject> SendAllGiftHide;
  engine::Ref<engine::GameObject> AllAgreeAskButton;
  engine::Ref<engine::GameObject> AllRejectAskButton;
  engine::Ref<engine::GameObject> FriendCountRoot;
  engine::Ref<engine::Text> FriendCountTitle;
  engine::Ref<engine::Text> FriendCountText;
  std::vector<engine::Ref<engine::GameObject>> FriendPointList;
  engine::Ref<engine::Text> FriendPointText;
  std::vector<GameFriendData> RecommendFriends;
  engine::Ref<engine::GameObject> AskSettingObject;
  engine::Ref<engine::Toggle> AskSetting_NotAccept;
  engine::Ref<engine::Toggle> AskSetting_NeedCheck;
  engine::Ref<engine::Toggle> AskSetting_AutoAgree;
  engine::Ref<engine::Text> SelfFriendCode;
  engine::Ref<engine::InputField> FriendCodeInput;
  engine::Ref<engine::GameObject> FriendCodeButton;
  engine::Ref<engine::GameObject> FriendCodeButtonText;
  engine::Ref<engine::InputField> FindFriendInput;
  engine::Ref<::GameFriendCheckBox> GameFriendCheckBox;
  // No new request before these, on the game clock; 3 s back at creation.
  DateTime UpdateRecommendFriendCD;
  DateTime ClickFriendCodeCD;
  DateTime ClickFindFriendCD;

  // Fresh localized texts.
  static std::string CheckDeleteFriendMsg();
  static std::string AskSuccessMsg();
  static std::string InputWarringMsg();
  static std::string FindWarringMsg();
  static std::string RewardTitle();
  static std::string AskTitle();
  static std::string BlackTitle();
  static std::string InviteTitle();

  // The services of the current login; null without one.
  static ::FriendManager* FriendManager();
  static ::FBManager* FBManager();

  // Tab handlers: each does nothing unless its tab is on (OnFBButton has
  // no tab test, the social window redraws it).
  void OnFriendList();
  void OnAskList();
  void OnBlackList();
  void OnInviteReward();
  void OnFindFriend();
  void OnFBButton();

  void OnShowAskSetting();
  // Sends the first of the three settings that is on and interactive.
  void OnAskSettingChange();
  void OnSort();
  void OnSendAllGift();
  void OnAllAgreeAsk();
  void OnAllRejectAsk();

  // The filler of FriendList.
  void DisplayFriend(engine::Transform* inRow, int inIndex);
  // Row actions.
  void OnDeleteFriend(const GameFriendData& inFriend);
  void OnSendGift(const std::string& inAID);
  void OnAgreeAsk(const std::string& inAID);
  void OnRejectAsk(const std::string& inAID);
  void OnRemoveBlack(const std::string& inAID);

  // Find page: the search button, and the add button of a recommended row
  // or of the search card.
  void OnFindFriendClick();
  void OnAddFriend(const GameFriendData& inPlayer);
  // Friend-code page.
  void OnInputFriendCodeClick();
  void DisplayReward(engine::Transform* inRow, int inIndex);
  void OnInviteRewardClick(const Game::GFInviteRewardStaticData& inReward);
  // Social invite page.
  void DisplayFBReward(engine::Transform* inRow, int inIndex);
  void OnGetInviteReward(const Game::FBInviteRewardStaticData& inReward);

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  // The widget table of page switching.
  void ShowPage(EUIType inPage);
  void SetCount(std::string_view inTitle, int inCount, int inLimit);
  void FillList(int inCount);
  // The service's data, or an empty one until a query answered.
  const NetGameFriendData& Data() const;
  static bool IsOn(const engine::Ref<engine::Toggle>& inToggle);
  // The entry button shown while no code is entered; else the input holds
  // the entered code, locked.
  void ShowFriendCodeEntry();
  void FillRecommendations();
  void DrawFBPage();
  static void FillRewards(engine::RecyclingScrollList* inList, int inCount);
};
BOOST_DESCRIBE_STRUCT(GameFriendUIControl, (engine::Behaviour),
                      (FriendToggle, AskToggle, AskRemind, BlackToggle, FriendCodeToggle, FindFriendToggle,
                       FriendCodeObject, FindFriendObject, FriendList, RewardList, FBRewardList, NoFriendObj,
                       FBToggle, FBInvitePanel, FBConnected, SortButton, SendAllGiftButton, SendAllGiftHide,
                       AllAgreeAskButton, AllRejectAskButton, FriendCountRoot, FriendCountTitle, FriendCountText,
                       FriendPointList, FriendPointText, AskSettingObject, AskSetting_NotAccept,
                       AskSetting_NeedCheck, AskSetting_AutoAgree, SelfFriendCode, FriendCodeInput,
                       FriendCodeButton, FriendCodeButtonText, FindFriendInput, GameFriendCheckBox))
