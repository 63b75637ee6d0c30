/*
 * Implements the custom store's lookups and time rules: names by language, purchase periods, sale
 * windows and price text. The period checks share one helper, so the reset test and the
 * remaining-day count agree on when a period ends.
 */
#include "store/model/CustomStoreProduct.h"

#include "foundation/core/TimeHelper.h"
#include "items/model/ItemStaticData.h"

#include <chrono>
#include <string>

namespace {

std::string NameIn(const std::optional<LanguageStringList>& inList, Languages inLanguage) {
  return inList ? inList->GetValue(inLanguage) : std::string();
}

// Midnight of LastReset's day moved on by the period.
DateTime NextPeriodStart(const DateTime& inLastReset, int inDays) {
  // The time of day is dropped first: a reset on March 1 at 10:00 with 3 days gives March 4 at
  // 00:00.
  return TimeHelper::FormatTo0000(inLastReset) + std::chrono::days(inDays);
}

}  // namespace

const ::ItemStaticData* CustomDropData::ItemStaticData() const { return ::ItemStaticData::GetStaticData(ITEM); }

std::string CustomGiftInfo::GetName(Languages inLanguage) const { return NameIn(NameList, inLanguage); }

std::string CustomGiftInfo::ChangeNameByLanguage(Languages inLanguage, std::string_view inName) const {
  if (!NameList) return {};
  // Values are compared exactly, and the first match in any language is enough.
  for (const LanguageString& entry : NameList->ValueList)
    if (entry.Value == inName) return NameList->GetValue(inLanguage);
  return {};
}

CustomStoreRecord::CustomStoreRecord() : LastReset(TimeHelper::NowTime()) {}

void CustomStoreRecord::Clone(const CustomStoreRecord& inOther) {
  StoreID = inOther.StoreID;
  BuyCount = inOther.BuyCount;
  AccumulateBuyCount = inOther.AccumulateBuyCount;
  NextADTime = inOther.NextADTime;
  LastReset = inOther.LastReset;
}

bool CustomStoreRecord::NeedReset(int inDays) const {
  if (inDays < 1) return false;
  return TimeHelper::NowTime() >= NextPeriodStart(LastReset, inDays);
}

int CustomStoreRecord::ResetRemainDay(int inDays) const {
  if (inDays < 1) return 0;
  // Counts calendar days, not spans of 24 hours: from March 1 at 10:00 to March 3 at 00:00 is 2.
  const int left = TimeHelper::GetDays(NextPeriodStart(LastReset, inDays)) - TimeHelper::GetDays(TimeHelper::NowTime());
  return left < 1 ? 0 : left;
}

bool CustomStoreProduct::IsOn() const {
  if (!IsLimitTime) return true;
  const DateTime now = TimeHelper::NowTime();
  return StartTime <= now && now <= EndTime;
}

std::string CustomStoreProduct::PriceString() const {
  // A Type outside the enum gives an empty kind, so the text starts with the blank.
  const char* kind = PriceType() == EPriceType::Money ? "Money" : PriceType() == EPriceType::Diamond ? "Diamond" : "";
  return std::string(kind) + " " + std::to_string(Price);
}

std::string CustomStoreGroup::GetName(Languages inLanguage) const { return NameIn(NameList, inLanguage); }
std::string CustomStoreGroup::GetInfo(Languages inLanguage) const { return NameIn(InfoList, inLanguage); }
