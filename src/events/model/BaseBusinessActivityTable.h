#pragma once

#include "foundation/core/DateTime.h"

#include <boost/describe.hpp>

#include <string>

// The common head of every server event table: its version, its id and the
// window in which the event runs (game-clock times). The event families add
// their own rows.
struct BaseBusinessActivityTable {
  std::string Version;
  std::string _id;
  DateTime StartTime;
  DateTime EndTime;

  // The window holds at the game clock: before EndTime when the table has no
  // start, else strictly between the two.
  bool CheckTime() const;
  bool CheckTime(DateTime inNow) const {
    if (StartTime == DateTime::MinValue()) return inNow < EndTime;
    return StartTime < inNow && inNow < EndTime;
  }
};
BOOST_DESCRIBE_STRUCT(BaseBusinessActivityTable, (), (Version, _id, StartTime, EndTime))
