#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "startup/model/AccountData.h"

#include <boost/describe.hpp>

#include <string_view>

// One of the player's own accounts on a row: name, level, last login, head
// picture and frame. The rows of the account chooser and of the guild's
// member lists carry it.
//
// Main thread only.
class AccountInfoUIControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "AccountInfoUIControl";

  engine::Ref<engine::Text> Name;
  engine::Ref<engine::Text> Level;
  engine::Ref<engine::Text> LastLoginTime;
  engine::Ref<engine::Image> HeadPic;
  engine::Ref<engine::Image> HeadFrame;

  const ::AccountInfo& AccountInfo() const { return _AccountInfo; }
  // Stores the account and fills the row; every text under the row gets the
  // shared interface font where it has none.
  void SetAccountInfo(const ::AccountInfo& inInfo);

 private:
  ::AccountInfo _AccountInfo;
};
BOOST_DESCRIBE_STRUCT(AccountInfoUIControl, (engine::Behaviour), (Name, Level, LastLoginTime, HeadPic, HeadFrame))
