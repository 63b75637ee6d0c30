#pragma once

#include "hero/model/RoleData.h"
#include "startup/model/AccountData.h"

#include <boost/describe.hpp>

#include <vector>

// One hero with the account that owns it: a friend's lent hero with the
// friend's account as the server sends it (its Info names the lender), or
// one of the player's own heroes in a team slot, against a copy without an
// id. The copy's hero map holds at most the one hero.
struct GameFriendFightData {
  AccountData FightAccountData;

  // The first hero of the copy's map; a blank hero, not stored, when the
  // map is empty.
  RoleData Role() const {
    if (FightAccountData.RoleMap.empty()) return RoleData{};
    return FightAccountData.RoleMap.begin()->second;
  }
  // Empties the map and keeps a copy of the hero under its StaticID; a hero
  // without one is not kept. The record owns its copy: later changes to the
  // hero passed in do not reach it.
  void SetRole(const RoleData& inRole) {
    FightAccountData.RoleMap.clear();
    if (!inRole.StaticID.empty()) FightAccountData.RoleMap.Set(inRole.StaticID, inRole);
  }
};
BOOST_DESCRIBE_STRUCT(GameFriendFightData, (), (FightAccountData))

// The answer of "FriendFightHelpHandler.QueryFriendHelper": one entry per
// friend with the hero that friend lends.
struct GameFriendFightDataList {
  std::vector<GameFriendFightData> List;
};
BOOST_DESCRIBE_STRUCT(GameFriendFightDataList, (), (List))
