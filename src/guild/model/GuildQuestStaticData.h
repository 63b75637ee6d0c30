#pragma once

#include "foundation/core/BaseBitData.h"
#include "foundation/core/StaticDataTable.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

struct ItemData;

namespace Guild {

// A row of "StaticData/GuildQuest": one daily donation quest. An item quest
// asks for Count of ItemID; a tag quest (no ItemID) asks for Count stacks
// that each match the tag expression Tags ("|" between alternatives, "-"
// between tags that must all be present). The ID is also the quest's bit in
// the member's offered and done sets.
struct GuildQuestStaticData {
  // Quests offered per level group each day.
  static constexpr int32_t LevelCount = 2;

  int32_t ID = 0;
  std::string ItemID;
  std::string Tags;
  int32_t Count = 0;
  std::string DropID;
  std::string Name;
  std::string Description;
  std::string Icon;
  int32_t Level = 1;
  int32_t AccountMaxLevel = 999;
  int32_t AccountMinLevel = 1;

  // By ID, a later row replacing an earlier one.
  static inline StaticDataMap<int32_t, GuildQuestStaticData> s_StaticDataMap;
  // Level group to its rows in file order.
  static inline std::map<int32_t, std::vector<GuildQuestStaticData>> s_ForRandomStaticDataMap;

  std::string NameText() const;
  std::string DescriptionText() const;
  bool IsItemQuest() const { return !ItemID.empty(); }
  bool IsInAccountLevel(int32_t inAccountLevel) const {
    return AccountMinLevel <= inAccountLevel && inAccountLevel <= AccountMaxLevel;
  }

  // Without force a loaded table is kept. False (logged, both maps empty)
  // for a text without a header.
  static bool InitStaticData(std::string_view inDataText, bool IsFouce);
  static void ClearStaticData();
  static const GuildQuestStaticData* GetStaticData(int32_t inID);
  // The rows whose bit is set, lowest level group first.
  static std::vector<const GuildQuestStaticData*> GetGuildQuestStaticData(const BaseBitData& inOpenQuests);
  // A day's offer for the account level: from each level group, LevelCount
  // of the rows the level may take (all of them when fewer), every such
  // choice equally likely.
  static BaseBitData GetRandomQuestBitData(int32_t inAccountLevel);

  // An item quest handed one stack: that stack is of ItemID and holds
  // Count. Otherwise at least Count stacks, each matching Tags.
  bool CheckQuest(const std::vector<ItemData>& inItems) const;
  // What the quest would take, unique id to count.
  std::map<std::string, int32_t> GetCostItemMap(const std::vector<ItemData>& inItems) const;
};
BOOST_DESCRIBE_STRUCT(GuildQuestStaticData, (),
                      (ID, ItemID, Tags, Count, DropID, Name, Description, Icon, Level, AccountMaxLevel,
                       AccountMinLevel))

}  // namespace Guild
