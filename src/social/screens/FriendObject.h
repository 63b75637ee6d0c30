#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/core/DateTime.h"
#include "social/model/FriendData.h"

#include <boost/describe.hpp>

#include <optional>
#include <string>
#include <string_view>

// A row of the social-network friends: rank, portrait, the game name with
// the social name, last login, fight value and today's gift. A friend
// without a game account shows the no-account text, "???" for what only a
// game account has, and no gift button. The last-login text is shared by
// every profile row.
//
// Main thread only (the texts come from the localized text store).
class FriendObject : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "FriendObject";

  engine::Ref<engine::Text> Rank;
  engine::Ref<engine::Image> HeadPic;
  engine::Ref<engine::Image> HeadFrame;
  // The social network's photo; not filled by the row.
  engine::Ref<engine::Image> Picture;
  engine::Ref<engine::Text> Name;
  engine::Ref<engine::Text> LastLogin;
  engine::Ref<engine::Text> FightValue;
  // Today's gift sent; its parent is the gift button.
  engine::Ref<engine::GameObject> Used;
  std::optional<::FriendData> FriendData;

  // Nothing for an entry without its social side.
  void SetData(const ::FriendData& inData);
  // Today's gift, when due and the friend has a game account; the mark
  // follows the answer either way.
  void OnSendEnergy();

  // "UI_Friend_LastLogin", a blank, and how long ago inTime was on the game
  // clock: more than 365 days is "UI_Time_YearAgo" with 1; at least a whole
  // day, "UI_Time_DayAgo" with the whole days; at least a whole hour,
  // "UI_Time_HourAgo" with the whole hours; otherwise "UI_Time_MinuteAgo"
  // with the whole minutes, and with 1 under a minute (a time ahead of the
  // clock included).
  static std::string GetLastLoginString(DateTime inTime);

 private:
  void ShowUsed();
};
BOOST_DESCRIBE_STRUCT(FriendObject, (engine::Behaviour),
                      (Rank, HeadPic, HeadFrame, Picture, Name, LastLogin, FightValue, Used))
