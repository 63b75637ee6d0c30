#include "events/model/GuildBossRewardStaticData.h"

#include "engine/core/Log.h"
#include "foundation/core/DataTable.h"

#include <exception>
#include <optional>

bool GuildBossRewardStaticData::InitStaticData(std::string_view inDataText, bool IsFouce) {
  if (!IsFouce && !s_StaticDataList.empty()) return true;
  ClearStaticData();
  try {
    std::optional<DataTable> table = DataTable::Parse(inDataText);
    if (!table) {
      engine::Log::Error("[GuildBossRewardStaticData] InitStaticData failed: empty text, no header");
      return false;
    }
    s_StaticDataList = table->CreateDataObjectByTable<GuildBossRewardStaticData>();
    return true;
  } catch (const std::exception& e) {
    engine::Log::Errorf("[GuildBossRewardStaticData] InitStaticData failed: exception: {}", e.what());
  }
  ClearStaticData();
  return false;
}
