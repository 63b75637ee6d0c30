#pragma once

#include "foundation/core/InsertionOrderedMap.h"
#include "guild/model/GuildAccountInfo.h"
#include "items/model/ItemData.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace Guild {

struct GuildQuestStaticData;

// "GuildQuestHandler.QuestRequest": the stacks handed in for a quest, by
// unique id.
struct GuildQuestRequest {
  int32_t QuestID = 0;
  std::vector<std::string> Items;

  // The table row of QuestID, or null.
  const GuildQuestStaticData* StaticData() const;
  void Add(const std::vector<ItemData>& inItems);
  // The row's check; false without a row.
  bool CheckQuest(const std::vector<ItemData>& inItems) const;
};
BOOST_DESCRIBE_STRUCT(GuildQuestRequest, (), (QuestID, Items))

// Its reply: the state after the hand-in, what the server grants and what
// it takes (unique id to count).
struct GuildQuestResult {
  ::GuildAccountInfo Info;
  std::vector<ItemData> Items;
  InsertionOrderedMap<int32_t> CostItems;
};
BOOST_DESCRIBE_STRUCT(GuildQuestResult, (), (Info, Items, CostItems))

}  // namespace Guild
