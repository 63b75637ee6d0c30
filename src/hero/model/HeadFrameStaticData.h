#pragma once

#include "foundation/core/StaticDataTable.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

// One frame around a portrait, a row of "StaticData/HeadFrame": the
// account's HeadFrame names a row by ID, and the row "1" is the default
// frame. Frames are earned by completed achievements; the table order is
// the frame order.
//
// Rows are read-only once loaded; InitStaticData runs on the table-parse
// thread, every lookup on the main thread after loading.
struct HeadFrameStaticData {
  static constexpr std::string_view IconPath = "Icon/HeadFrame/";
  static constexpr std::string_view DefaultID = "1";

  std::string ID;
  // The picture's name under IconPath.
  std::string IconName;
  int32_t AchievementCount = 0;

  // ID to its last row, and every row in table order.
  static inline StaticDataMap<std::string, const HeadFrameStaticData*> s_StaticDataMap;
  static inline std::deque<HeadFrameStaticData> s_StaticDataList;

  // With IsFouce false and rows already stored, nothing happens; otherwise
  // the table is refilled. False (logged, table left empty) for a text
  // without a header.
  static bool InitStaticData(std::string_view inDataText, bool IsFouce);
  static void ClearStaticData();

  // The row "1" for an empty id; else the row, or null when the id has none
  // (no frame is drawn).
  static const HeadFrameStaticData* GetStaticData(std::string_view inID);
  // The frame reached with that many completed achievements: the last row,
  // in table order, before the first that needs more. Null when the first
  // row already needs more.
  static const HeadFrameStaticData* GetStaticDataByAchievementCount(int32_t inCount);

  // The frame after this one in table order; null for the last, and for a
  // row not in the table.
  const HeadFrameStaticData* GetNextLvStaticData() const;
  std::string IconFullName() const { return std::string(IconPath) + IconName; }
};
BOOST_DESCRIBE_STRUCT(HeadFrameStaticData, (), (ID, IconName, AchievementCount))
