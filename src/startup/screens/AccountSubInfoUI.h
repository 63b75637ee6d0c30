#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "startup/model/AccountData.h"

#include <boost/describe.hpp>

#include <string>
#include <string_view>

// Another player's short public profile on a row or card: name, fight value,
// level, guild, last login, head picture and frame. A template may leave
// out any of the widgets; the others are still filled.
//
// SetHeadIcon is the one routine that puts a player's head picture and
// frame into two images, for every list of players.
//
// Main thread only.
class AccountSubInfoUI : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "AccountSubInfoUI";

  engine::Ref<engine::Text> Name;
  engine::Ref<engine::Text> FightValue;
  engine::Ref<engine::Text> Level;
  engine::Ref<engine::Text> GuildName;
  engine::Ref<engine::Text> LastLoginTime;
  engine::Ref<engine::Image> HeadPic;
  engine::Ref<engine::Image> HeadFrame;

  const AccountSubInfo& AccountInfo() const { return _AccountInfo; }
  // Stores the profile and fills every widget the template has.
  void SetAccountInfo(const AccountSubInfo& inInfo);

  // Head (when given): cleared, then the head-picture row's icon loaded
  // without blocking, or the default head picture at once when no row has
  // the id. The default is the lobby screen's; while there is none (the
  // login scene) the image stays empty. A picture that arrives after a newer
  // request for the same image is dropped, so a reused row never shows the
  // player it showed before.
  // Frame (when given): the head-frame row's icon, through the item icon
  // loader; without a row the image keeps what it shows.
  static void SetHeadIcon(std::string_view inHeadName, std::string_view inFrameName, engine::Image* inHead,
                          engine::Image* inFrame);

 private:
  AccountSubInfo _AccountInfo;
};
BOOST_DESCRIBE_STRUCT(AccountSubInfoUI, (engine::Behaviour),
                      (Name, FightValue, Level, GuildName, LastLoginTime, HeadPic, HeadFrame))
