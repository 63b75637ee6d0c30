#pragma once

#include "foundation/core/DateTime.h"
#include "foundation/core/TimeHelper.h"
#include "items/model/ItemData.h"

#include <boost/describe.hpp>

#include <array>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

// The score block of one player of the King battle: the weekly score in
// leaderboard rows, the fight score in a running battle.
struct KingScore {
  // The lowest score of each score level, level 1 first.
  static constexpr std::array<int32_t, 8> sLevelScores{0, 300, 600, 900, 1200, 1600, 2000, 2400};
  static constexpr std::array<int32_t, 5> sRankIntScores{90, 80, 70, 60, 50};
  static constexpr int32_t MaxLevel = 8;

  int32_t Score = 0;
  // Players killed while being the king.
  int32_t Kill = 0;
  // Kings killed.
  int32_t BossKill = 0;
  int32_t Dead = 0;
  std::string HeadPic;
  std::string HeadFrame;

  // The index of the first threshold above the score: below 0 is level 0,
  // 2400 and more level 8. The one-against-one levels use the same rule.
  static int32_t GetScoreLevel(int32_t inScore);
  int32_t ScoreLevel() const { return GetScoreLevel(Score); }
  void CopyTo(KingScore& outOther) const {
    outOther.Score = Score;
    outOther.Kill = Kill;
    outOther.BossKill = BossKill;
    outOther.Dead = Dead;
    outOther.HeadPic = HeadPic;
    outOther.HeadFrame = HeadFrame;
  }
};
BOOST_DESCRIBE_STRUCT(KingScore, (), (Score, Kill, BossKill, Dead, HeadPic, HeadFrame))

struct KingScoreData : KingScore {
  std::string Name;
  int32_t FightValue = 0;
  // The guild's name.
  std::string Guild;
  std::vector<std::string> RoleIDs;
};
BOOST_DESCRIBE_STRUCT(KingScoreData, (KingScore), (Name, FightValue, Guild, RoleIDs))

// One entry of a King ranking or of a room battle's score table.
struct KingRankData : KingScoreData {
  int32_t Rank = 0;
};
BOOST_DESCRIBE_STRUCT(KingRankData, (KingScoreData), (Rank))

// One king buff of the rotation.
struct KingBuffSetting {
  std::string BuffID = "903";
  std::string Icon = "UI/MonsterImage/King_001";
  // Localization key.
  std::string Description = "UI_PVP_KingDescription1";

  std::string DescriptionText() const;
};
BOOST_DESCRIBE_STRUCT(KingBuffSetting, (), (BuffID, Icon, Description))

// The king buff rotation: each buff lasts Day days from StartDateTime, the
// list cycling.
struct KingSetting {
  std::string _id;
  int32_t Day = 7;
  DateTime StartDateTime = TimeHelper::NowTime() - std::chrono::hours(24);
  std::vector<KingBuffSetting> Buffs;

  // The buff in force on the game clock. With no buffs it is the default
  // buff; a clock before the start counts back through the list.
  KingBuffSetting NowBuffSetting() const;
  static KingSetting CreateDefaultSetting();
};
BOOST_DESCRIBE_STRUCT(KingSetting, (), (_id, Day, StartDateTime, Buffs))

// The player's daily best scores as the server keeps them; kept unread.
struct BestKingScoreData {
  DateTime Time = TimeHelper::NowTime();
  std::vector<int32_t> Scores;
  int32_t Count = 0;
};
BOOST_DESCRIBE_STRUCT(BestKingScoreData, (), (Time, Scores, Count))

// The world King ranking ("MatchRoomHandler.QueryWorldKingRankDatas"): the
// buff rotation, the player's own entry, the others' entries, the best
// scores, and the items the answer hands over (the ranking's rewards).
struct KingRankDataList {
  KingSetting Settings;
  KingRankData MyData;
  std::vector<KingRankData> RankList;
  BestKingScoreData BestData;
  std::vector<ItemData> Items;
};
BOOST_DESCRIBE_STRUCT(KingRankDataList, (), (Settings, MyData, RankList, BestData, Items))
