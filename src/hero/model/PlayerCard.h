#pragma once

#include "hero/model/RoleData.h"
#include "startup/model/AccountData.h"

#include <boost/describe.hpp>

#include <string_view>
#include <vector>

// Another player's card: the public view and the heroes shown on it.
struct PlayerCard {
  static constexpr std::string_view CardIDKey = "CardID";

  AccountSubInfo Info;
  std::vector<RoleData> Roles;
};
BOOST_DESCRIBE_STRUCT(PlayerCard, (), (Info, Roles))
