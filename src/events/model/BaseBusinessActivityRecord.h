#pragma once

#include <boost/describe.hpp>

#include <string>

// The common head of a player's record in a server event: the table run it
// was counted in (the table's _id), for the events that keep one record per
// run.
struct BaseBusinessActivityRecord {
  std::string TableID;
};
BOOST_DESCRIBE_STRUCT(BaseBusinessActivityRecord, (), (TableID))
