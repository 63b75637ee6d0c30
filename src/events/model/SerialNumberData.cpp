/*
 * Supplies labels for gift-code events, display names for their rewards and the test that tells a
 * code refusal from other failures. Item names are looked up by ItemID on each call, so the item
 * table has to be loaded for them to appear.
 */
#include "events/model/SerialNumberData.h"

#include "foundation/core/TimeHelper.h"
#include "items/model/ItemStaticData.h"

#include <array>
#include <algorithm>

std::string_view SerialNumberEvent::TypeStr() const {
  switch (Type) {
    case 0:
      return "Unlimited codes";
    case 1:
      return "Once per event";
    case 2:
      return "Unlimited per event";
    default:
      return {};
  }
}

const ::ItemStaticData* SerialNumberReward::ItemStaticData() const { return ::ItemStaticData::GetStaticData(ItemID); }

std::string SerialNumberReward::SelectItemName() const {
  const ::ItemStaticData* row = ItemStaticData();
  // An id without an item row still yields the id followed by ": ".
  return ItemID + ": " + (row ? row->ItemName() : std::string());
}

SNLog::SNLog() : Time(TimeHelper::NowTime()) {}

bool SerialNumberErrors::IsRefusal(std::string_view inCode) {
  // A new refusal constant has to be added here too, with the array size raised, or IsRefusal
  // returns false for it. Matching is exact, including case.
  static constexpr std::array<std::string_view, 9> kCodes{SNNotFoundError,     SNExchangedError,  SNEventError,
                                                         EventNotFoundError,  EventExchangedError, EventNotOpenError,
                                                         TimeLimitError,      RewardError,       CNChannelError};
  return std::find(kCodes.begin(), kCodes.end(), inCode) != kCodes.end();
}
