#pragma once

#include "items/model/ItemData.h"
#include "startup/model/AccountData.h"

#include <boost/describe.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One player's weekly one-against-one ladder entry: the short profile with
// the week's score and team. The score level is the ladder's band: level 1
// from 0, each higher level from its entry of sLevelScores, MaxLevel at the
// top; a negative score is level 0.
struct PVP1V1Score : AccountSubInfo {
  static constexpr std::array<int32_t, 8> sLevelScores{0, 300, 600, 900, 1200, 1600, 2000, 2400};
  static constexpr int32_t MaxLevel = 8;
  static constexpr std::string_view NowScoreKey = "NowScore";
  static constexpr std::string_view AddScoreKey = "AddScore";
  static constexpr std::string_view AccountIDKey = "AID";
  static constexpr std::string_view WeekKey = "Week";
  static constexpr std::string_view ScoreKey = "Score";
  static constexpr std::string_view IsGotRewardKey = "IsGotReward";

  std::string _id;
  int32_t Score = 0;
  int32_t Week = 0;
  std::vector<std::string> RoleIDs;
  bool IsGotReward = false;

  static int32_t GetScoreLevel(int32_t inScore) {
    for (std::size_t i = 0; i < sLevelScores.size(); ++i)
      if (inScore < sLevelScores[i]) return static_cast<int32_t>(i);
    return MaxLevel;
  }
  int32_t ScoreLevel() const { return GetScoreLevel(Score); }
};
BOOST_DESCRIBE_STRUCT(PVP1V1Score, (AccountSubInfo), (_id, Score, Week, RoleIDs, IsGotReward))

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
