#pragma once

#include "hero/model/RoleData.h"
#include "startup/model/AccountData.h"

#include <boost/describe.hpp>

// One hero lent for a fight, with the account copy it is worked out against:
// a friend's copy (with the friend's account id and name) for a lent hero,
// a copy without an id for the player's own. The hero is the first of the
// copy's hero map.
struct GameFriendFightData {
  AccountData FightAccountData;

  // The first hero of the copy, or a blank record when the map is empty.
  RoleData Role() const {
    if (FightAccountData.RoleMap.empty()) return RoleData{};
    return FightAccountData.RoleMap.begin()->second;
  }
  // Empties the map and, unless the hero is blank, keeps a copy of it under
  // its id.
  void SetRole(const RoleData& inRole) {
    FightAccountData.RoleMap.clear();
    if (!inRole.StaticID.empty()) FightAccountData.RoleMap.Set(inRole.StaticID, inRole);
  }
};
BOOST_DESCRIBE_STRUCT(GameFriendFightData, (), (FightAccountData))
