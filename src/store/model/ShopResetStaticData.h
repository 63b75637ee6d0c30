#pragma once

#include "foundation/core/StaticDataTable.h"
#include "store/model/NewStoreStaticData.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <string>
#include <vector>

// A row of "StaticData/ShopReset": how often, and at what cost, the goods of
// one shop kind may be refreshed by hand. Keyed by ShopType; a later row of a
// kind replaces the earlier one.
//
// Filled on the table-parse thread; read on the main thread after the load.
struct ShopResetStaticData : StaticDataTable<ShopResetStaticData, int32_t> {
  enum class eResetType : int32_t { Normal = 0, Unlimit = 1 };
  BOOST_DESCRIBE_NESTED_ENUM(eResetType, Normal, Unlimit)

  // What GetResetCount answers for a shop without a limit.
  static constexpr int32_t UnlimitResetCount = 9999999;

  int32_t ShopType = 9;
  eResetType ResetType = eResetType::Normal;
  // Days per refresh period.
  int32_t ResetInterval = 1;
  // Normal: the n-th entry costs the n-th refresh of a period, '-'-separated.
  // Unlimit: one integer, the cost of every refresh.
  std::string ResetCostsString;
  // The Normal costs, parsed once at load; pieces that are no integers are
  // skipped.
  std::vector<int32_t> ResetCosts;

  static constexpr auto KeyField = &ShopResetStaticData::ShopType;

  // Parses the costs; an Unlimit cost that is not one integer is reported
  // and counts 0.
  static void OnStaticDataAdded(ShopResetStaticData& ioRow);

  static const ShopResetStaticData* GetStaticData(NewStoreStaticData::EStoreType inType) {
    return StaticDataTable::GetStaticData(static_cast<int32_t>(inType));
  }
  static bool Contains(NewStoreStaticData::EStoreType inType) { return GetStaticData(inType) != nullptr; }
  static const MapType& DataMap() { return s_StaticDataMap; }
  // Refreshes allowed per period: 0 without a row, UnlimitResetCount for
  // Unlimit, the number of costs for Normal.
  static int32_t GetResetCount(NewStoreStaticData::EStoreType inType);
  // The cost of refresh inCount (from 1): 0 without a row or past the last
  // Normal cost.
  static int32_t GetResetCost(NewStoreStaticData::EStoreType inType, int32_t inCount);

  NewStoreStaticData::EStoreType EStoreType() const { return static_cast<NewStoreStaticData::EStoreType>(ShopType); }

  // The Unlimit cost; 0 when the text is not one integer.
  int32_t UnlimitCost() const;
};
BOOST_DESCRIBE_STRUCT(ShopResetStaticData, (), (ShopType, ResetType, ResetInterval, ResetCostsString))
