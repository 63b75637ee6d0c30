/*
 * Works out what is due for the account's store records: sold-out state, accrued free uses and the
 * next reset. Each rule looks up the static row afresh and, where time matters, reads the game
 * clock, so two calls can differ while the record itself is left unchanged. Purchase records and
 * refresh records share AddDays and RemainDays, so both count resets in calendar dates, not in
 * elapsed hours. Without a row the answers are neutral: not sold out, no free uses, no reset due.
 */
#include "store/model/NewStoreProducts.h"

#include "items/model/ItemStaticData.h"
#include "store/model/ShopResetStaticData.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <limits>

namespace {

using std::chrono::days;
using std::chrono::minutes;

// The date of inTime plus inDays days, held at the calendar's end: a server
// date near its end must not run past it.
DateTime AddDays(DateTime inTime, int32_t inDays) {
  // Dropping the time of day makes a period start at midnight, whatever the hour of the last
  // reset.
  const DateTime date = inTime.Date();
  const int64_t room = (DateTime::MaxValue().Date() - date) / days(1);
  const int64_t back = date.DayNumber();
  // Held on both sides: five days before the last date, an interval of 30 moves only 5.
  const int64_t step = std::clamp<int64_t>(inDays, -back, room);
  return date + days(step);
}

// Compares day numbers, so the hour plays no part: a reset on day 105 gives 3 on day 102 and 0
// from day 105 on.
int32_t RemainDays(DateTime inNext, int32_t inInterval) {
  if (inInterval < 1) return 0;
  const int64_t left =
      static_cast<int64_t>(TimeHelper::GetDays(inNext)) - TimeHelper::GetDays(TimeHelper::NowTime0000());
  return left < 1 ? 0 : static_cast<int32_t>(left);
}

}  // namespace

const NewStoreStaticData* NewStoreProduct::StoreStaticData() const {
  return NewStoreStaticData::GetStaticData(StoreID);
}

// Without a row the kind is 0, for which TypeName has no name.
NewStoreStaticData::EStoreType NewStoreProduct::EType() const {
  const NewStoreStaticData* row = StoreStaticData();
  return row ? row->EType() : NewStoreStaticData::EStoreType{};
}

const ItemStaticData* NewStoreProduct::ItemStaticData() const {
  // A picked id that has no item row falls through to the first item of the store row.
  if (!ItemID.empty())
    if (const ::ItemStaticData* picked = ::ItemStaticData::GetStaticData(ItemID)) return picked;
  const NewStoreStaticData* row = StoreStaticData();
  return row ? row->FirstItem() : nullptr;
}

// A BuyLimit below 1 means no limit, so such a row never sells out.
bool NewStoreProduct::IsSoldOut() const {
  const NewStoreStaticData* row = StoreStaticData();
  return row && row->BuyLimit >= 1 && BuyCount >= row->BuyLimit;
}

bool NewStoreProduct::IsFreeFull() const {
  const NewStoreStaticData* row = StoreStaticData();
  return row && row->FreeBuyLimit >= 1 && FreeCount >= row->FreeBuyLimit;
}

int32_t NewStoreProduct::FreeCumulative() const {
  const NewStoreStaticData* row = StoreStaticData();
  if (!row || row->FreeCumulative == 0 || row->FreeInterval < 1) return 0;
  // Seconds since the minimum date overflow 32 bits; the count of uses does
  // not once it is capped.
  const int64_t elapsed =
      std::chrono::duration_cast<std::chrono::seconds>(TimeHelper::NowTime() - LastFreeTime).count();
  // Only whole intervals count: with a FreeInterval of 30 minutes, 95 minutes since LastFreeTime
  // make 5700 / 1800 = 3 uses, which a cap of 2 cuts to 2.
  const int64_t uses = elapsed / (static_cast<int64_t>(row->FreeInterval) * 60);
  return static_cast<int32_t>(
      std::clamp<int64_t>(uses, std::numeric_limits<int32_t>::min(), std::max(row->FreeCumulative, 0)));
}

DateTime::Ticks NewStoreProduct::FreeRemainTime() const {
  const NewStoreStaticData* row = StoreStaticData();
  const int64_t interval = row ? row->FreeInterval : 0;
  // The next use falls one interval after those accrued: 30-minute intervals with 3 uses at 95
  // minutes leave 4 * 30 - 95 = 25. At the cap the count stands still, so a cap of 2 gives 90 - 95
  // = -5.
  const int64_t accrued = (static_cast<int64_t>(FreeCumulative()) + 1) * interval;
  return (LastFreeTime - TimeHelper::NowTime()) + std::chrono::duration_cast<DateTime::Ticks>(minutes(accrued));
}

std::string NewStoreProduct::FreeRemainTimeString() const {
  const DateTime::Ticks left = FreeRemainTime();
  if (left.count() <= 0) return "00:00:00";
  // Fractions of a second are dropped, so the text can read "00:00:00" shortly before the use
  // accrues.
  const int64_t seconds = std::chrono::duration_cast<std::chrono::seconds>(left).count();
  return fmt::format("{:02}:{:02}:{:02}", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

DateTime NewStoreProduct::NextReset() const {
  const NewStoreStaticData* row = StoreStaticData();
  return AddDays(LastReset, row ? row->ResetInterval : 0);
}

int32_t NewStoreProduct::ResetRemainDay() const {
  const NewStoreStaticData* row = StoreStaticData();
  return RemainDays(NextReset(), row ? row->ResetInterval : 0);
}

bool NewStoreProduct::NeedReset() const {
  const NewStoreStaticData* row = StoreStaticData();
  // The interval has to be tested here as well, because ResetRemainDay gives 0 both for a due
  // reset and for a row without resets.
  return row && row->ResetInterval >= 1 && ResetRemainDay() < 1;
}

const ShopResetStaticData* NewStoreReset::ResetStaticData() const {
  return ShopResetStaticData::GetStaticData(EType());
}

DateTime NewStoreReset::NextReset() const {
  const ShopResetStaticData* row = ResetStaticData();
  return AddDays(LastReset, row ? row->ResetInterval : 0);
}

int32_t NewStoreReset::ResetRemainDay() const {
  const ShopResetStaticData* row = ResetStaticData();
  return RemainDays(NextReset(), row ? row->ResetInterval : 0);
}

bool NewStoreReset::NeedReset() const {
  const ShopResetStaticData* row = ResetStaticData();
  return row && row->ResetInterval >= 1 && ResetRemainDay() < 1;
}

// The result points into the ResetCount vector and must not be kept across a change to it.
const NewStoreReset* NewStoreProducts::GetResetData(NewStoreStaticData::EStoreType inType) const {
  auto it = std::find_if(ResetCount.begin(), ResetCount.end(),
                         [inType](const NewStoreReset& record) { return record.EType() == inType; });
  return it == ResetCount.end() ? nullptr : &*it;
}

int32_t NewStoreProducts::GetResetCount(NewStoreStaticData::EStoreType inType) const {
  const NewStoreReset* record = GetResetData(inType);
  return record ? record->ResetCount : 0;
}
