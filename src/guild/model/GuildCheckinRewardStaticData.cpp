/*
 * Attaches check-in reward rows to the guild level rows they name, so the level table is the
 * shared state and has to be filled first. Loading empties the old lists, parses the text and
 * moves each matched row into its level, while showing a reward passes its drop id on to the drop
 * tables.
 */
#include "guild/model/GuildCheckinRewardStaticData.h"

#include "engine/core/Log.h"
#include "foundation/core/DataTable.h"
#include "guild/model/GuildStaticData.h"
#include "items/model/DropManagerStaticData.h"

#include <exception>
#include <optional>
#include <utility>

namespace Guild {

namespace {

// Empties the reward lists but keeps the level rows themselves.
void ClearRewards() {
  for (auto& [level, row] : GuildStaticData::s_StaticDataMap) row.CheckinRewards.clear();
}

}  // namespace

bool GuildCheckinRewardStaticData::InitStaticData(std::string_view inDataText, bool /*IsFouce*/) {
  ClearRewards();
  try {
    std::optional<DataTable> table = DataTable::Parse(inDataText);
    if (!table) {
      engine::Log::Error("[GuildCheckinRewardStaticData] InitStaticData failed: empty text, no header");
      return false;
    }
    for (GuildCheckinRewardStaticData& reward : table->CreateDataObjectByTable<GuildCheckinRewardStaticData>()) {
      GuildStaticData* level = GuildStaticData::GetStaticData(reward.Level);
      if (!level) {
        engine::Log::Warningf("[GuildCheckinRewardStaticData] level {} has no guild level row; its reward is skipped",
                              reward.Level);
        continue;
      }
      level->CheckinRewards.push_back(std::move(reward));
    }
    return true;
  } catch (const std::exception& e) {
    engine::Log::Errorf("[GuildCheckinRewardStaticData] InitStaticData failed: exception: {}", e.what());
  }
  // An exception can come after some levels were filled, so clearing again leaves no partial
  // rewards.
  ClearRewards();
  return false;
}

InsertionOrderedMap<int32_t> GuildCheckinRewardStaticData::ShowRewardItems(std::string_view inVersionInfo) const {
  return DropManagerStaticData::GetShowItemDrops(DropID, inVersionInfo);
}

}  // namespace Guild
