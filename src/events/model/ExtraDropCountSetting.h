#pragma once

#include "foundation/core/DateTime.h"
#include "foundation/core/InsertionOrderedMap.h"
#include "tables/LanguageStringList.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct SceneStaticData;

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

  // Every set condition holds: the stage's type and its activity's type
  // (both need a stage), a known item, the source, the id, the item type
  // and the drop tags, tested in that order.
  bool Check(std::string_view inItemID, int32_t inItemSource, const SceneStaticData* inScene) const;
  // The bonus for one drop of inCount; 0 when the filter does not match.
  int32_t GetExtraDropCount(std::string_view inItemID, int32_t inCount, int32_t inItemSource,
                            const SceneStaticData* inScene) const;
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

  // An item id and the counts dropped of it, one per drop.
  using DropList = InsertionOrderedMap<std::vector<int32_t>>;

  // Running on the game clock: started, and not yet at its end.
  bool CheckTime() const;
  // Raises every matching count in place, filter after filter, so two
  // matching filters compound. No stage is known here: filters that need one
  // never match.
  DropList& GetNewDrop(DropList& ioDrops, int32_t inItemSource) const;
  // The count plus the bonus of every matching filter, each taken on the
  // original count (no compounding).
  int32_t GetNewCount(std::string_view inItemID, int32_t inCount, int32_t inItemSource,
                      const SceneStaticData* inScene) const;
};
BOOST_DESCRIBE_STRUCT(ExtraDropCountSetting, (), (_id, StartTime, EndTime, Info, SettingList))

// The reply of "ExtraDropCountHandler.QueryData": the running events.
struct ExtraDropCountSettingList {
  std::vector<ExtraDropCountSetting> List;
};
BOOST_DESCRIBE_STRUCT(ExtraDropCountSettingList, (), (List))
