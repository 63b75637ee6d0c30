#pragma once

#include <boost/describe.hpp>

#include <string>
#include <vector>

struct ActivityStaticDataList;

// A row of the activity table. So far only what the server's activity
// definitions are keyed by.
struct ActivityStaticData {
  std::string ID;

  // Merges the server's definitions into the activity table. The table and
  // its time rules arrive with the activities; until then the merge is only
  // noted.
  static void MergeServerActivity(const ActivityStaticDataList& inList);
};
BOOST_DESCRIBE_STRUCT(ActivityStaticData, (), (ID))

// The server's activity definitions, as the login answer carries them.
struct ActivityStaticDataList {
  std::vector<ActivityStaticData> Datas;
};
BOOST_DESCRIBE_STRUCT(ActivityStaticDataList, (), (Datas))
