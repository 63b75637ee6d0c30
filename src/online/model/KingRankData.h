#pragma once

#include "items/model/ItemData.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <string>
#include <vector>

// The score block of one King player: what the room counts in a battle and
// what the leaderboard keeps.
struct KingScore {
  int32_t Score = 0;
  int32_t Kill = 0;
  // Kings this player has killed.
  int32_t BossKill = 0;
  int32_t Dead = 0;
  std::string HeadPic;
  std::string HeadFrame;

  // The six values into the other block; the other's own fields stay.
  void CopyTo(KingScore& ioOther) const {
    ioOther.Score = Score;
    ioOther.Kill = Kill;
    ioOther.BossKill = BossKill;
    ioOther.Dead = Dead;
    ioOther.HeadPic = HeadPic;
    ioOther.HeadFrame = HeadFrame;
  }
};
BOOST_DESCRIBE_STRUCT(KingScore, (), (Score, Kill, BossKill, Dead, HeadPic, HeadFrame))

// A score block with the player it belongs to.
struct KingScoreData : KingScore {
  std::string Name;
  int FightValue = 0;
  std::string Guild;
  std::vector<std::string> RoleIDs;
};
BOOST_DESCRIBE_STRUCT(KingScoreData, (KingScore), (Name, FightValue, Guild, RoleIDs))

// One entry of the King ranking, or one player's row in a room battle.
struct KingRankData : KingScoreData {
  int Rank = 0;
};
BOOST_DESCRIBE_STRUCT(KingRankData, (KingScoreData), (Rank))

// The world King ranking: the others' entries, the player's own, and the
// items the answer hands over (the ranking's rewards).
struct KingRankDataList {
  KingRankData MyData;
  std::vector<KingRankData> RankList;
  std::vector<ItemData> Items;
};
BOOST_DESCRIBE_STRUCT(KingRankDataList, (), (MyData, RankList, Items))
