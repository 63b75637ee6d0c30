/*
 * Prices a slot-machine play, picks its score, and keeps drop rows grouped by drop id. The two
 * rules work only on their arguments, while the drop rows live in one static map that
 * InitStaticData fills and the lookups read. Until a load succeeds, the lookups return empty
 * lists.
 */
#include "events/model/LittleMaryData.h"

#include "engine/core/Log.h"
#include "foundation/core/DataTable.h"
#include "items/model/ItemStaticData.h"

#include <optional>

int LittleMaryRules::PlayCost(int inTodayPlayTimes, int inPlayGold, bool inIsTenPlay) {
  const bool freeOpen = inTodayPlayTimes == 0;
  // With a price of 199, the day's first ten-play costs 9 * 199 = 1791 and a later one 1990.
  if (inIsTenPlay) return (freeOpen ? 9 : 10) * inPlayGold;
  return freeOpen ? 0 : inPlayGold;
}

int LittleMaryRules::NextPlayScore(const std::vector<int>& inPlayScore, int inTodayPlayTimes) {
  if (inPlayScore.empty()) return 0;
  // The sign is tested before the cast, since a negative count would turn into a huge index. With
  // the default scores, 3 plays give 26, and 10 or more give 50.
  if (inTodayPlayTimes >= 0 && static_cast<std::size_t>(inTodayPlayTimes) < inPlayScore.size())
    return inPlayScore[static_cast<std::size_t>(inTodayPlayTimes)];
  return inPlayScore.back();
}

bool LittleMaryDropStaticData::InitStaticData(std::string_view inDataText, bool IsFouce) {
  if (!IsFouce && !s_StaticDataMap.empty()) return true;
  // Clearing comes before parsing, so a failed load leaves the map empty and the next call parses
  // again even without IsFouce.
  s_StaticDataMap.clear();
  std::optional<DataTable> table = DataTable::Parse(inDataText);
  if (!table) {
    engine::Log::Error("[LittleMaryDropStaticData] InitStaticData failed: empty text, no header");
    return false;
  }
  for (LittleMaryDropStaticData& row : table->CreateDataObjectByTable<LittleMaryDropStaticData>()) {
    std::string group = row.Group;
    s_StaticDataMap[group].push_back(std::move(row));
  }
  return true;
}

std::vector<LittleMaryDropStaticData> LittleMaryDropStaticData::GetDropDataList(std::string_view inDropID) {
  auto it = s_StaticDataMap.find(inDropID);
  return it == s_StaticDataMap.end() ? std::vector<LittleMaryDropStaticData>{} : it->second;
}

std::vector<std::string> LittleMaryDropStaticData::DropIDList() {
  std::vector<std::string> ids;
  for (const auto& [group, rows] : s_StaticDataMap) ids.push_back(group);
  return ids;
}

const ::ItemStaticData* LittleMaryDropStaticData::ItemStaticData() const { return ::ItemStaticData::GetStaticData(ItemID); }
