#pragma once

#include "items/model/ItemData.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Guild {

// The account's guild check-in state for the current day.
struct GuildCheckinData {
  static constexpr std::string_view GuildKey = "Guild";

  std::string AID;
  // The guild id.
  std::string Guild;
  int32_t Day = 0;
  // The member has checked in today.
  bool Checkined = false;
  // The check-in reward has been given.
  bool Rewarded = false;
};
BOOST_DESCRIBE_STRUCT(GuildCheckinData, (), (AID, Guild, Day, Checkined, Rewarded))

// The guild's check-in picture, sent with the member list and with the
// check-in reply.
struct GuildCheckinDataResult {
  GuildCheckinData CheckinData;
  // The account ids of the members who checked in today.
  std::vector<std::string> AllCheckinList;
  // How many members checked in on the previous day.
  int32_t AllLastdayCheckinCount = 0;
  // The items the check-in granted.
  std::vector<ItemData> Items;

  int32_t AllCheckinCount() const { return static_cast<int32_t>(AllCheckinList.size()); }
};
BOOST_DESCRIBE_STRUCT(GuildCheckinDataResult, (), (CheckinData, AllCheckinList, AllLastdayCheckinCount, Items))

}  // namespace Guild
