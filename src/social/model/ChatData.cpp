/*
 * Reads the packed texts of chat records: an item notice's content into item ids, and an
 * announcement's window texts into times to compare with a given moment. Both are split with
 * DataTable::SplitCell.
 */
#include "social/model/ChatData.h"

#include "foundation/core/DataTable.h"
#include "foundation/core/TimeHelper.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace {

// "9:30" as (9, 30); none for anything but two whole numbers, not below 0,
// around one ':'. Larger values are kept: an end of "24:00" closes the day.
std::optional<std::pair<int32_t, int32_t>> HourMinute(std::string_view inText) {
  const std::vector<std::string_view> parts = DataTable::SplitCell(inText, ':');
  if (parts.size() != 2) return std::nullopt;
  int32_t hour = 0;
  int32_t minute = 0;
  if (!DataTable::TryParseInt32(parts[0], hour) || !DataTable::TryParseInt32(parts[1], minute)) return std::nullopt;
  if (hour < 0 || minute < 0) return std::nullopt;
  return std::pair{hour, minute};
}

}  // namespace

DateTime ChatData::Now() { return TimeHelper::NowTime(); }

std::vector<std::string> ChatData::GetItemIDs() const {
  std::vector<std::string> ids;
  if (!ChatMsg || ChatMsg->SenderAccountID != GetItemSender) return ids;
  const std::vector<std::string_view> parts = DataTable::SplitCell(ChatMsg->Content, '-');
  for (size_t i = 2; i < parts.size(); ++i) ids.emplace_back(parts[i]);
  return ids;
}

std::optional<bool> MarqueeData::IsDue(DateTime inNow) const {
  const auto start = HourMinute(StartTime);
  const auto end = HourMinute(EndTime);
  // Checked before the dates, so a malformed window gives none even on a day outside StartDay and
  // EndDay.
  if (!start || !end) return std::nullopt;
  if (inNow < StartDay || EndDay < inNow) return false;
  // Counts full 24-hour spans since StartDay: 1 March 0:00 to 4 March 12:00 is 3, which a LoopDay
  // of 3 shows. The max below keeps a LoopDay of 0 from being a divisor.
  const std::int64_t days = (inNow - StartDay) / std::chrono::days(1);
  if (days % std::max(LoopDay, 1) != 0) return false;
  // Pairs compare by hour, then minute. Seconds are dropped, so 18:00:59 is still within an end of
  // 18:00.
  const std::pair now{inNow.Hour(), inNow.Minute()};
  return *start <= now && now <= *end;
}
