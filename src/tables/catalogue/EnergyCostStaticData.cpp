/*
 * Groups the energy cost rows by cost id, picks the row that prices a given entry of the day, and
 * from that row the price for a given number of players.
 */
#include "tables/catalogue/EnergyCostStaticData.h"

#include "engine/core/Log.h"
#include "foundation/core/DataTable.h"

bool EnergyCostStaticData::InitStaticData(std::string_view inDataText, bool IsFouce) {
  if (!IsFouce && !s_StaticDataMap.empty()) return true;
  s_StaticDataMap.clear();
  std::optional<DataTable> table = DataTable::Parse(inDataText);
  if (!table) {
    engine::Log::Error("[EnergyCostStaticData] InitStaticData failed: empty text, no header");
    return false;
  }
  for (EnergyCostStaticData& row : table->CreateDataObjectByTable<EnergyCostStaticData>())
    s_StaticDataMap[row.ID].push_back(std::move(row));
  return true;
}

const EnergyCostStaticData* EnergyCostStaticData::GetStaticData(int32_t inID, int32_t inTimes) {
  auto it = s_StaticDataMap.find(inID);
  if (it == s_StaticDataMap.end() || it->second.empty()) return nullptr;
  const EnergyCostStaticData* largest = nullptr;
  for (const EnergyCostStaticData& row : it->second) {
    if (row.CostTimes == inTimes) return &row;
    // With >= the last of equal steps wins, while the exact match above takes the first. For steps
    // 3, 3, 1 costing 30, 31, 3, entry 3 costs 30 and entry 9 costs 31.
    if (!largest || row.CostTimes >= largest->CostTimes) largest = &row;
  }
  return largest;
}

const std::vector<int32_t>& EnergyCostStaticData::NetCostList() const {
  if (!m_NetCostList) {
    std::vector<int32_t> costs;
    if (!NetCosts.empty()) {
      for (std::string_view piece : DataTable::SplitCell(NetCosts, '-')) {
        int32_t cost = 0;
        // A skipped piece leaves no gap, so later prices move forward: "x-12" becomes {12}, and a
        // room of two pays 12.
        if (DataTable::TryParseInt32(piece, cost)) costs.push_back(cost);
      }
    }
    m_NetCostList = std::move(costs);
  }
  return *m_NetCostList;
}

int32_t EnergyCostStaticData::GetCostByPlayerCount(int32_t inPlayerCount) const {
  if (inPlayerCount < 2 || NetCosts.empty()) return Cost;
  const std::vector<int32_t>& costs = NetCostList();
  if (costs.empty()) return Cost;
  // Index 0 is a room of two; the check above keeps this from going negative. With "8-12-15",
  // three players pay 12 and six pay 15.
  const auto index = static_cast<std::size_t>(inPlayerCount - 2);
  return index < costs.size() ? costs[index] : costs.back();
}
