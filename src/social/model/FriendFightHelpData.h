#pragma once

#include <boost/describe.hpp>

#include <string>
#include <vector>

// The account's use of friends' battle helpers on one day, as
// "FriendFightHelpHandler.QueryData" answers it and stage results carry it.
struct FriendFightHelpData {
  std::string _id;
  // The day of the year (1 to 366, game clock) the use belongs to. It names
  // no year: whoever keeps a record also keeps the date it took it on.
  int Day = TodayOfYear();
  // The friends whose heroes were borrowed that day.
  std::vector<std::string> UsedAIDs;

  // A new day: today's day of the year and no friend used; the id stays.
  void Reset() {
    Day = TodayOfYear();
    UsedAIDs.clear();
  }

  static int TodayOfYear();
};
BOOST_DESCRIBE_STRUCT(FriendFightHelpData, (), (_id, Day, UsedAIDs))
