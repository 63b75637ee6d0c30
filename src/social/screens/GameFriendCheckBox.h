#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "social/model/GameFriendData.h"

#include <boost/describe.hpp>

#include <functional>
#include <optional>
#include <string_view>

// The card of the player a friend-code search found: filled like a friend
// row, but with the fight value where the row shows the level, and an add
// button that hands the player to the view.
//
// Main thread only.
class GameFriendCheckBox : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "GameFriendCheckBox";

  engine::Ref<engine::Image> HeadPic;
  engine::Ref<engine::Image> HeadFrame;
  engine::Ref<engine::Text> Name;
  engine::Ref<engine::Text> GuildName;
  engine::Ref<engine::Text> LastLogin;
  engine::Ref<engine::Text> FightValue;
  std::function<void(const GameFriendData&)> onAddFriend;

  const GameFriendData* FriendData() const { return _FriendData ? &*_FriendData : nullptr; }
  void FriendData(const GameFriendData& inData);
  void OnAddFriend();

 private:
  std::optional<GameFriendData> _FriendData;
};
BOOST_DESCRIBE_STRUCT(GameFriendCheckBox, (engine::Behaviour), (HeadPic, HeadFrame, Name, GuildName, LastLogin, FightValue))
