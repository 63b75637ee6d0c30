/*
 * Works out how many extra items a timed drop event grants. Both entry points, one for a whole
 * drop list and one for a single count, return their input unchanged unless the game clock lies in
 * the event's window and there are filters. After that they add up what each filter grants, and a
 * filter that does not match grants 0. The list version writes into the counts as it goes while
 * the single version keeps its base, so the same filters can give different totals.
 */
#include "events/model/ExtraDropCountSetting.h"

#include "events/model/ActivityStaticData.h"
#include "foundation/core/TimeHelper.h"
#include "items/model/DropMainStaticData.h"
#include "items/model/ItemStaticData.h"
#include "tables/catalogue/SceneStaticData.h"

namespace {

bool IsSet(const std::optional<std::string>& inText) { return inText && !inText->empty(); }

}  // namespace

bool ExtraDropCountData::Check(std::string_view inItemID, int32_t inItemSource, const SceneStaticData* inScene) const {
  if (IsSet(SceneType) && (!inScene || inScene->SceneType != *SceneType)) return false;
  if (IsSet(ActivityType)) {
    const ActivityStaticData* activity = inScene ? inScene->ActivityStaticData() : nullptr;
    if (!activity || activity->Type != *ActivityType) return false;
  }
  // The lookup comes before the item conditions because type and tags are read from the row. It
  // also means that an id absent from the item table earns nothing, even from a filter without
  // conditions.
  const ItemStaticData* item = ItemStaticData::GetStaticData(inItemID);
  if (!item) return false;
  if (ItemSource != 0 && inItemSource != ItemSource) return false;
  if (!ItemID.empty() && inItemID != ItemID) return false;
  if (ItemType != -1 && item->TYPE != ItemType) return false;
  if (!Tags.empty() && !item->CheckTags(DropMainStaticData::GetTagsByString(Tags))) return false;
  return true;
}

int32_t ExtraDropCountData::GetExtraDropCount(std::string_view inItemID, int32_t inCount, int32_t inItemSource,
                                              const SceneStaticData* inScene) const {
  if (!Check(inItemID, inItemSource, inScene)) return 0;
  // This is the extra amount only; callers add it to the count. With AddMultiple 2, AddCount 1 and
  // a count of 3 it is 2 * 3 + 1 = 7, which makes 10 in all. A filter left at its defaults doubles
  // the drop.
  return (AddMultiple == 0 ? inCount : AddMultiple * inCount) + AddCount;
}

bool ExtraDropCountSetting::CheckTime() const {
  const DateTime now = TimeHelper::NowTime();
  return StartTime <= now && now < EndTime;
}

ExtraDropCountSetting::DropList& ExtraDropCountSetting::GetNewDrop(DropList& ioDrops, int32_t inItemSource) const {
  if (!CheckTime() || SettingList.empty()) return ioDrops;
  for (const ExtraDropCountData& filter : SettingList) {
    for (auto& [itemID, counts] : ioDrops) {
      // The raised count is what the next filter reads: two default filters take 1 to 2 and then
      // to 4.
      for (int32_t& count : counts) count += filter.GetExtraDropCount(itemID, count, inItemSource, nullptr);
    }
  }
  return ioDrops;
}

int32_t ExtraDropCountSetting::GetNewCount(std::string_view inItemID, int32_t inCount, int32_t inItemSource,
                                           const SceneStaticData* inScene) const {
  if (!CheckTime() || SettingList.empty()) return inCount;
  int32_t total = inCount;
  // Each filter gets inCount, not total, so two default filters turn 1 into 1 + 1 + 1 = 3.
  for (const ExtraDropCountData& filter : SettingList)
    total += filter.GetExtraDropCount(inItemID, inCount, inItemSource, inScene);
  return total;
}
