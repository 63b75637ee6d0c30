/*
 * Works out which activities are open now from rotations, in which a list of activities takes
 * turns of a fixed number of days from a start time. NowAllActivitys gathers the open rows, and
 * the container's checks and lists filter that result, so each call reads the clock again. The
 * time spans compare a row's position with the position whose turn it is. The rows handed out are
 * pointers to the static table's data, not copies.
 */
#include "events/model/ActivityGroupSetting.h"

#include "events/model/ActivityStaticData.h"
#include "foundation/core/TimeHelper.h"
#include "startup/model/AccountData.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace {

using Days = std::chrono::duration<double, std::ratio<86400>>;

// A turn lasts at least one day, which keeps the divisions by this length away from zero.
int64_t TurnDays(int32_t inDay) { return inDay < 1 ? 1 : inDay; }

// Where the rotation stands now: the position whose turn it is and how many
// days of that turn have run.
struct Turn {
  int64_t current = 0;
  double elapsed = 0;
};

// With Day 3, four activities and 10.5 days since the start, 10 / 3 is 3, so position 3 is
// current, and 1.5 days of its turn have run.
Turn TurnOf(const ActivityGroupSetting& inSetting) {
  const double days = std::chrono::duration_cast<Days>(TimeHelper::NowTime() - inSetting.StartTime).count();
  const int64_t length = TurnDays(inSetting.Day);
  // An empty list counts as one, since the remainder by zero is undefined.
  const int64_t count = std::max<int64_t>(1, static_cast<int64_t>(inSetting.Activitys.size()));
  Turn turn;
  turn.current = (static_cast<int64_t>(std::trunc(days)) / length) % count;
  turn.elapsed = std::fmod(days, static_cast<double>(length));
  return turn;
}

DateTime::Ticks SpanOfDays(double inDays) { return std::chrono::duration_cast<DateTime::Ticks>(Days(inDays)); }

}  // namespace

const ActivityStaticData* ActivityGroupSetting::NowActivity() const {
  const DateTime now = TimeHelper::NowTime();
  // Both ends belong to the rotation: the exact start and end moments still count. Past this check
  // the day count cannot be negative and the list has an entry to index.
  if (now < StartTime || now > EndTime || Activitys.empty()) return nullptr;
  const int64_t days = std::chrono::duration_cast<std::chrono::days>(now - StartTime).count();
  const int64_t index = (days / TurnDays(Day)) % static_cast<int64_t>(Activitys.size());
  return ActivityStaticData::GetStaticData(Activitys[static_cast<size_t>(index)]);
}

DateTime::Ticks ActivityGroupSetting::GetStartTimeSpan(const ActivityStaticData& inRow) const {
  auto it = std::find(Activitys.begin(), Activitys.end(), inRow.ID);
  if (it == Activitys.end()) return DateTime::Ticks(0);
  const int64_t count = static_cast<int64_t>(Activitys.size());
  const Turn turn = TurnOf(*this);
  // The extra -1 makes the current row wait for its next turn. With position 3 of four current,
  // Day 3 and 1.5 days run, row 0 gets k = -4 + 4 = 0 and starts in 1.5 days; row 3 gets k = 3 and
  // starts again in 10.5.
  int64_t k = (it - Activitys.begin()) - turn.current - 1;
  if (k < 0) k += count;
  return SpanOfDays(static_cast<double>(TurnDays(Day) * (k + 1)) - turn.elapsed);
}

DateTime::Ticks ActivityGroupSetting::GetEndTimeSpan(const ActivityStaticData& inRow) const {
  auto it = std::find(Activitys.begin(), Activitys.end(), inRow.ID);
  if (it == Activitys.end()) return DateTime::Ticks(0);
  const int64_t count = static_cast<int64_t>(Activitys.size());
  const Turn turn = TurnOf(*this);
  // Without the -1, the current row has k = 0 and gets what is left of its turn: 1.5 days in the
  // same case. Row 0 gets k = 1 and ends in 4.5.
  int64_t k = (it - Activitys.begin()) - turn.current;
  if (k < 0) k += count;
  return SpanOfDays(static_cast<double>(TurnDays(Day) * (k + 1)) - turn.elapsed);
}

std::vector<const ActivityStaticData*> ActivityGroupSettingContainer::NowAllActivitys() const {
  std::vector<const ActivityStaticData*> rows;
  // With no rotations at all, each table row counts as open, and IsInTime is not asked.
  if (Settings.empty()) {
    for (const auto& [id, row] : ActivityStaticData::s_StaticDataMap) rows.push_back(&row);
    return rows;
  }
  // The one-against-one battle runs whatever the rotations say.
  if (const ActivityStaticData* duel = ActivityStaticData::PVP1V1ActivityStaticData.get()) rows.push_back(duel);
  for (const ActivityGroupSetting& setting : Settings)
    if (const ActivityStaticData* row = setting.NowActivity(); row && row->IsInTime()) rows.push_back(row);
  return rows;
}

bool ActivityGroupSettingContainer::CheckActivity(const ActivityStaticData* inRow) const {
  if (!inRow) return false;
  const std::vector<const ActivityStaticData*> rows = NowAllActivitys();
  return std::any_of(rows.begin(), rows.end(), [&](const ActivityStaticData* row) { return row->ID == inRow->ID; });
}

// The first rotation in list order that holds the row wins, so the spans follow that one if a row
// is in several.
const ActivityGroupSetting* ActivityGroupSettingContainer::GetGroupSetting(const ActivityStaticData& inRow) const {
  for (const ActivityGroupSetting& setting : Settings)
    if (std::find(setting.Activitys.begin(), setting.Activitys.end(), inRow.ID) != setting.Activitys.end())
      return &setting;
  return nullptr;
}

DateTime::Ticks ActivityGroupSettingContainer::GetStartTimeSpan(const ActivityStaticData& inRow) const {
  const ActivityGroupSetting* setting = GetGroupSetting(inRow);
  return setting ? setting->GetStartTimeSpan(inRow) : DateTime::Ticks(0);
}

DateTime::Ticks ActivityGroupSettingContainer::GetEndTimeSpan(const ActivityStaticData& inRow) const {
  const ActivityGroupSetting* setting = GetGroupSetting(inRow);
  return setting ? setting->GetEndTimeSpan(inRow) : DateTime::Ticks(0);
}

std::vector<const ActivityStaticData*> ActivityGroupSettingContainer::GetAllMutiPVEActivitys(
    const ::AccountData& inAccount) const {
  std::vector<const ActivityStaticData*> rows = NowAllActivitys();
  const bool inGuild = inAccount.Guild.has_value();
  std::erase_if(rows, [inGuild](const ActivityStaticData* row) {
    return !row->IsMutiPVE() || (!inGuild && row->Type == ActivityStaticData::GuildBossType);
  });
  return rows;
}

const ActivityStaticData* ActivityGroupSettingContainer::GetFirstActivityByType(std::string_view inType) const {
  for (const ActivityStaticData* row : NowAllActivitys())
    if (row->Type == inType) return row;
  return nullptr;
}

std::vector<const ActivityStaticData*> ActivityGroupSettingContainer::GetAllActivitys(bool inIsNet) const {
  std::vector<const ActivityStaticData*> rows = NowAllActivitys();
  std::erase_if(rows, [inIsNet](const ActivityStaticData* row) { return row->IsInNetActivityUIGroup() != inIsNet; });
  // std::sort does not keep the order of equal elements, so rows with the same Group may change
  // places.
  std::sort(rows.begin(), rows.end(),
            [](const ActivityStaticData* a, const ActivityStaticData* b) { return a->Group < b->Group; });
  return rows;
}

std::vector<const ActivityStaticData*> ActivityGroupSettingContainer::GetAllActivitys_InPanelList(bool inIsNet) const {
  std::vector<const ActivityStaticData*> rows = GetAllActivitys(inIsNet);
  // Filtering after the sort keeps the Group order.
  std::erase_if(rows, [](const ActivityStaticData* row) { return !row->InPanelList; });
  return rows;
}
