#pragma once

#include <boost/describe/class.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What an entry into a stage costs, table "StaticData/EnergyCost": one row per
// cost id and entry of the day (CostTimes, 1 = the first entry today), in
// energy and optionally in an item, with energy prices for rooms of several
// players. A stage names its cost id in its Energy column.
//
// Filled on the table-parse thread; read on the main thread once the load has
// finished (the NetCosts list is made there on first use).
struct EnergyCostStaticData {
  int32_t ID = 0;
  int32_t CostTimes = 0;
  // Energy for an entry by one player.
  int32_t Cost = 0;
  std::string ItemID;
  int32_t ItemCount = 0;
  // Energy prices for rooms of 2, 3, 4 ... players, joined by '-'.
  std::string NetCosts;

  // The rows of each cost id in table order.
  static inline std::map<int32_t, std::vector<EnergyCostStaticData>> s_StaticDataMap;

  // Without IsFouce a filled table is kept. Fails (false, logged, table left
  // empty) only on an empty text.
  static bool InitStaticData(std::string_view inDataText, bool IsFouce);
  // The row pricing entry inTimes of the day: the first row of that entry,
  // else the largest step (the last of equal ones), which also prices every
  // later entry and any entry below the first step. Null for an unknown id.
  static const EnergyCostStaticData* GetStaticData(int32_t inID, int32_t inTimes);

  // Cost for one player (or fewer than two); for a room, its entry of
  // NetCosts (the last one for larger rooms). Pieces that are not integers
  // are skipped; with none left, Cost.
  int32_t GetCostByPlayerCount(int32_t inPlayerCount) const;
  const std::vector<int32_t>& NetCostList() const;

 private:
  mutable std::optional<std::vector<int32_t>> m_NetCostList;
};
BOOST_DESCRIBE_STRUCT(EnergyCostStaticData, (), (ID, CostTimes, Cost, ItemID, ItemCount, NetCosts))
