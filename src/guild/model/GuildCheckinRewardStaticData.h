#pragma once

#include "foundation/core/InsertionOrderedMap.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <string>
#include <string_view>

namespace Guild {

// A row of "StaticData/GuildCheckinReward": what a guild level gives for a
// number of check-ins in a day. The rows have no map of their own: each hangs
// on its level's row of the guild level table (GuildStaticData), in file
// order.
struct GuildCheckinRewardStaticData {
  int32_t Level = 0;
  int32_t Count = 0;
  std::string DropID;

  // Appends every row to its level's row; a row of a level the level table
  // lacks is skipped. The level table must be loaded first. A new load
  // replaces the rows of an earlier one.
  static bool InitStaticData(std::string_view inDataText, bool IsFouce);
  // What DropID can give, item id to count, under the account's switches.
  InsertionOrderedMap<int32_t> ShowRewardItems(std::string_view inVersionInfo) const;
};
BOOST_DESCRIBE_STRUCT(GuildCheckinRewardStaticData, (), (Level, Count, DropID))

}  // namespace Guild
