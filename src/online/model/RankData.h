#pragma once

#include "items/model/ItemData.h"
#include "startup/model/AccountData.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <string>
#include <vector>

// A one-against-one score record: the player's short profile with the
// score and team. Its score rule comes with the one-against-one mode.
struct PVP1V1Score : AccountSubInfo {
  int32_t Score = 0;
  std::vector<std::string> RoleIDs;
};
BOOST_DESCRIBE_STRUCT(PVP1V1Score, (AccountSubInfo), (Score, RoleIDs))

// One leaderboard entry, shared by every board of the game.
struct RankData {
  // The account id.
  std::string _id;
  // The place; 0 is unranked.
  int32_t Rank = 0;
  // The player's or the guild's name.
  std::string Name;
  // The head picture id, or the guild emblem text on guild boards.
  std::string Icon;
  std::string Frame;
  std::vector<std::string> RoleIDs;
  // The row's second text: the guild name on player boards.
  std::string SecendValue;
  int32_t Value = 0;

  void SetInfo(const AccountSubInfo& inInfo);
  // The same, and the account id.
  void SetInfo(const AccountInfo& inInfo);
  void Set1V1Info(const PVP1V1Score& inScore);
};
BOOST_DESCRIBE_STRUCT(RankData, (), (_id, Rank, Name, Icon, Frame, RoleIDs, SecendValue, Value))

// A board as the server sends it: the entries and the asking player's (or
// guild's) own entry.
struct RankDataList {
  std::vector<RankData> Ranks;
  RankData PlayerData;
  std::vector<ItemData> Items;

  // The reply carried an own entry (a board without one leaves it blank).
  bool HasPlayerData() const { return !PlayerData.Name.empty() || !PlayerData._id.empty(); }
  // The entry is the appended copy of the own entry.
  bool IsPlayerEntry(const RankData& inEntry) const {
    return HasPlayerData() && inEntry.Name == PlayerData.Name && inEntry.Rank == PlayerData.Rank &&
           inEntry.Value == PlayerData.Value && inEntry._id == PlayerData._id;
  }
  // Sorts by Value, highest first, equal values sharing the place of the
  // first of them; PlayerData keeps the place the server gave it, and the
  // entries equal to it take that place when it starts their group.
  void ReRankAll();
};
BOOST_DESCRIBE_STRUCT(RankDataList, (), (Ranks, PlayerData, Items))
