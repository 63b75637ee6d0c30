#pragma once

#include "foundation/core/StaticDataTable.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One portrait a player can wear, a row of "StaticData/HeadPic": the
// account's HeadPic names a row by ID. A portrait may be bound to a stage
// cleared with three stars, a finished quest, an owned item (a pet's item
// for a pet portrait), an owned hero and a feature switch; empty
// conditions always hold. The picker orders portraits by Order.
//
// The first row ever read is the default portrait, which stands in for any
// id without a row and stays through a forced reload. Rows are read-only
// once loaded; InitStaticData runs on the table-parse thread, every lookup
// on the main thread after loading.
struct HeadPicStaticData {
  static constexpr std::string_view IconPath = "Icon/";

  std::string ID;
  // The picture's name under IconPath.
  std::string IconName;
  // Text key of the portrait's name.
  std::string Name;
  std::string StageCondition;
  // A quest id (a whole number).
  std::string QuestCondition;
  std::string ItemCondition;
  std::string RoleCondition;
  std::string VersionControl;
  int32_t Order = 0;

  // ID to its last row, and every row in table order.
  static inline StaticDataMap<std::string, const HeadPicStaticData*> s_StaticDataMap;
  static inline std::deque<HeadPicStaticData> s_StaticDataList;

  // With IsFouce false and rows already stored, nothing happens; otherwise
  // the table is refilled. False (logged, table left empty) for a text
  // without a header.
  static bool InitStaticData(std::string_view inDataText, bool IsFouce);
  // Empties the table and forgets the default portrait.
  static void ClearStaticData();

  // The row of the id; the default portrait for an empty id or one without
  // a row. Null only while no row was ever read.
  static const HeadPicStaticData* GetStaticData(std::string_view inID);
  static const HeadPicStaticData* DefaultHeadPicStaticData();
  // The rows in table order.
  static std::vector<const HeadPicStaticData*> AllDatas();

  std::string IconFullName() const { return std::string(IconPath) + IconName; }
};
BOOST_DESCRIBE_STRUCT(HeadPicStaticData, (),
                      (ID, IconName, Name, StageCondition, QuestCondition, ItemCondition, RoleCondition, VersionControl,
                       Order))
