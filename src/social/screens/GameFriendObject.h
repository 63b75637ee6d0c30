#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "social/model/GameFriendData.h"

#include <boost/describe.hpp>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

// One player row of the friends view: portrait, name, guild, level and last
// login, and the buttons of the list it stands in (friends, requests, black
// list, recommendations). The view sets the mode and the callbacks; a row is
// reused for other players as the list moves, so every fill redraws all it
// shows. A button does nothing without an entry or without its callback.
//
// Main thread only.
class GameFriendObject : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "GameFriendObject";

  engine::Ref<engine::Image> HeadPic;
  engine::Ref<engine::Image> HeadFrame;
  engine::Ref<engine::Text> Name;
  engine::Ref<engine::Text> GuildName;
  engine::Ref<engine::Text> LastLogin;
  // Shows the level: the row has no room for the fight value.
  engine::Ref<engine::Text> FightValue;
  engine::Ref<engine::GameObject> DeleteButton;
  engine::Ref<engine::GameObject> DeleteButtonText;
  engine::Ref<engine::GameObject> RejectButton;
  engine::Ref<engine::GameObject> RejectButtonText;
  engine::Ref<engine::GameObject> AgreeButton;
  engine::Ref<engine::GameObject> AgreeButtonText;
  engine::Ref<engine::GameObject> GiftButton;
  engine::Ref<engine::GameObject> GiftButtonText;
  // Today's gift has gone to this friend.
  engine::Ref<engine::GameObject> GiftHide;
  engine::Ref<engine::GameObject> RemoveButton;
  engine::Ref<engine::GameObject> RemoveButtonText;
  engine::Ref<engine::GameObject> AddButton;
  engine::Ref<engine::GameObject> AddButtonText;

  std::function<void(const GameFriendData&)> onDeleteFriend;
  std::function<void(const GameFriendData&)> onAddFriend;
  std::function<void(const std::string& inAID)> onSendGift;
  std::function<void(const std::string& inAID)> onAgreeAsk;
  std::function<void(const std::string& inAID)> onRejectAsk;
  std::function<void(const std::string& inAID)> onRemoveBlack;

  // The entry shown; null before the first.
  const GameFriendData* FriendData() const { return _FriendData ? &*_FriendData : nullptr; }
  // Keeps a copy of the entry and fills the row with it.
  void SetFriendData(const GameFriendData& inData);

  // The row modes: which buttons show.
  void IsFriendList();
  void IsAskList();
  void IsBlackList();
  void IsAddFriendList();

  void OnDeleteFriend();
  void OnAddFriend();
  void OnSendGift();
  void OnAgreeAsk();
  void OnRejectAsk();
  void OnRemoveBlack();
  // Opens the player's card, which is looked up by player name.
  void OnClick();

 private:
  void SetButtons(bool inDelete, bool inReject, bool inAgree, bool inGift, bool inRemove, bool inAdd);
  void ById(const std::function<void(const std::string&)>& inCallback) const;

  std::optional<GameFriendData> _FriendData;
};
BOOST_DESCRIBE_STRUCT(GameFriendObject, (engine::Behaviour),
                      (HeadPic, HeadFrame, Name, GuildName, LastLogin, FightValue, DeleteButton, DeleteButtonText,
                       RejectButton, RejectButtonText, AgreeButton, AgreeButtonText, GiftButton, GiftButtonText,
                       GiftHide, RemoveButton, RemoveButtonText, AddButton, AddButtonText))
