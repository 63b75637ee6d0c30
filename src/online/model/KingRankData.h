#pragma once

#include <boost/describe.hpp>

#include <string>
#include <vector>

// One entry of the King ranking as the matchmaking service holds it. The
// ranking screens come with the PVP modes; until then the client holds no
// entries and only passes the (empty) list along.
struct KingRankData {
  std::string Name;
  int FightValue = 0;
  std::string Guild;
  std::vector<std::string> RoleIDs;
  int Rank = 0;
};
BOOST_DESCRIBE_STRUCT(KingRankData, (), (Name, FightValue, Guild, RoleIDs, Rank))
