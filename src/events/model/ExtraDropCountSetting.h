#pragma once

#include "foundation/core/DateTime.h"
#include "tables/LanguageStringList.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// One filter of a drop-bonus event and its bonus. An empty text, 0 or -1
// where noted matches anything.
struct ExtraDropCountData {
  std::optional<std::string> TID;
  std::optional<std::string> _id;
  // 0: any source.
  int32_t ItemSource = 0;
  // Empty: any stage type.
  std::optional<std::string> SceneType;
  // Empty: any activity type.
  std::optional<std::string> ActivityType;
  // A drop-tag expression; empty: any item.
  std::string Tags;
  // Empty: any item.
  std::string ItemID;
  // -1: any item type.
  int32_t ItemType = -1;
  int32_t AddCount = 0;
  // A multiple of the dropped count; 0 counts as 1.
  int32_t AddMultiple = 0;
};
BOOST_DESCRIBE_STRUCT(ExtraDropCountData, (),
                      (TID, _id, ItemSource, SceneType, ActivityType, Tags, ItemID, ItemType, AddCount, AddMultiple))

// One timed drop-bonus event of the server; it runs from StartTime up to,
// not including, EndTime (both the minimum date until set).
struct ExtraDropCountSetting {
  std::optional<std::string> _id;
  DateTime StartTime;
  DateTime EndTime;
  // The event's text in several languages.
  LanguageStringList Info;
  std::vector<ExtraDropCountData> SettingList;
};
BOOST_DESCRIBE_STRUCT(ExtraDropCountSetting, (), (_id, StartTime, EndTime, Info, SettingList))

// The reply of "ExtraDropCountHandler.QueryData": the running events.
struct ExtraDropCountSettingList {
  std::vector<ExtraDropCountSetting> List;
};
BOOST_DESCRIBE_STRUCT(ExtraDropCountSettingList, (), (List))
