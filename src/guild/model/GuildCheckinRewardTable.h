#pragma once

#include "foundation/core/InsertionOrderedMap.h"
#include "guild/model/GuildStaticData.h"

#include <cstdint>
#include <string_view>

namespace Guild {

// The load of "StaticData/GuildCheckinReward" and what a row can give. The
// rows have no map of their own: each hangs on its level's row of the guild
// level table, in file order.
struct GuildCheckinRewardTable {
  // Appends every row to its level's row; a row of a level the level table
  // lacks is skipped. The level table must be loaded first. A new load
  // replaces the rows of an earlier one.
  static bool InitStaticData(std::string_view inDataText, bool IsFouce);
  // What the row's DropID can give, item id to count, under the account's
  // switches.
  static InsertionOrderedMap<int32_t> ShowRewardItems(const GuildCheckinRewardStaticData& inRow,
                                                      std::string_view inVersionInfo);
};

}  // namespace Guild
