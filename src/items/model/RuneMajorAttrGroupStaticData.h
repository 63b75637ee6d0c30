#pragma once

#include "foundation/core/StaticDataTable.h"

#include <boost/describe.hpp>

#include <string>
#include <string_view>
#include <vector>

// A row of "StaticData/RuneMajorAttrGroup", keyed by ID (a rune's
// MainAttrID): one main attribute a rune of the group can have, naming its
// per-level rows in RuneMainAttrRefrence, and its weight in the roll.
//
// Every load rebuilds the table, whatever IsFouce says. InitStaticData runs
// on the table-parse thread, every lookup on the main thread after loading.
struct RuneMajorAttrGroupStaticData : StaticDataTable<RuneMajorAttrGroupStaticData, std::string> {
  std::string ID;
  std::string GroupID;
  // An ID of RuneMainAttrRefrenceStaticData.
  std::string MainAttrRefrence;
  float Weight = 0.0f;

  static constexpr auto KeyField = &RuneMajorAttrGroupStaticData::ID;
  static constexpr bool AlwaysReload = true;

  // ID to row, and group to its rows in table order.
  static inline MapType& s_RuneMajorGroupDataMap = s_StaticDataMap;
  static inline StaticDataMap<std::string, std::vector<RuneMajorAttrGroupStaticData>> s_RuneMajorGroupData;

  static void OnStaticDataCleared() { s_RuneMajorGroupData.clear(); }
  static void OnStaticDataAdded(const RuneMajorAttrGroupStaticData& inRow) {
    s_RuneMajorGroupData.try_emplace(inRow.GroupID, {}).first->push_back(inRow);
  }

  // The group's rows; empty for a group not in the table.
  static const std::vector<RuneMajorAttrGroupStaticData>& GetStaticDataList(std::string_view inGroupID);
  // The ID of one row of the group drawn by Weight (the group's first row
  // when the draw picks none); empty for an absent or empty group.
  static std::string CreateIDByGroup(std::string_view inGroupID);
};
BOOST_DESCRIBE_STRUCT(RuneMajorAttrGroupStaticData, (), (ID, GroupID, MainAttrRefrence, Weight))
