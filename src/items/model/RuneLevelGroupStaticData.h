#pragma once

#include "foundation/core/StaticDataTable.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A row of the rune level table "StaticData/RuneLevelGroup": one level of a
// level group, the experience that level takes and the share of the sale
// price a rune at that level keeps.
//
// Rows are kept per group in file order; InitStaticData runs on the
// table-parse thread, every lookup on the main thread after loading.
struct RuneLevelGroupStaticData {
  std::string ID;
  int32_t Level = 0;
  // Experience from this level to the next.
  int32_t Exp = 0;
  float SellRate = 0.0f;

  static inline StaticDataMap<std::string, std::vector<RuneLevelGroupStaticData>> s_StaticDataMap;

  // With IsFouce false and rows already stored, nothing happens. Otherwise
  // the table is refilled. False (logged, table left empty) for a text
  // without a header.
  static bool InitStaticData(std::string_view inDataText, bool IsFouce);
  static void ClearStaticData() { s_StaticDataMap.clear(); }

  // The first row of the group at that level, or null.
  static const RuneLevelGroupStaticData* GetStaticData(std::string_view inGroupID, int32_t inLevel);
  // The experience of every level of the group below the given one.
  static int32_t ExpBelow(std::string_view inGroupID, int32_t inLevel);
};
BOOST_DESCRIBE_STRUCT(RuneLevelGroupStaticData, (), (ID, Level, Exp, SellRate))
