#pragma once

#include <boost/describe.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The player's social-network invitations of the week as the server counts
// them ("FBInviteHandler."): how many friends were invited, and the counts
// whose reward has been claimed, largest first once queried.
struct FBInviteData {
  static constexpr std::string_view WeekKey = "Week";
  static constexpr std::string_view AIDKey = "AID";

  std::string _id;
  int32_t Week = 0;
  std::string AID;
  int32_t InviteCount = 0;
  std::vector<int32_t> GetedList;
};
BOOST_DESCRIBE_STRUCT(FBInviteData, (), (_id, Week, AID, InviteCount, GetedList))
