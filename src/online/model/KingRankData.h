#pragma once

#include "items/model/ItemData.h"

#include <boost/describe.hpp>

#include <string>
#include <vector>

// One entry of the King ranking as the matchmaking service holds it.
struct KingRankData {
  std::string Name;
  int FightValue = 0;
  std::string Guild;
  std::vector<std::string> RoleIDs;
  int Rank = 0;
};
BOOST_DESCRIBE_STRUCT(KingRankData, (), (Name, FightValue, Guild, RoleIDs, Rank))

// The world King ranking: the others' entries, the player's own, and the
// items the answer hands over (the ranking's rewards).
struct KingRankDataList {
  KingRankData MyData;
  std::vector<KingRankData> RankList;
  std::vector<ItemData> Items;
};
BOOST_DESCRIBE_STRUCT(KingRankDataList, (), (MyData, RankList, Items))
