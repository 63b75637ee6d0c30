#pragma once

#include <boost/describe.hpp>

// The account's guild check-in state for today.
struct GuildCheckinData {
  // The member has checked in today.
  bool Checkined = false;
};
BOOST_DESCRIBE_STRUCT(GuildCheckinData, (), (Checkined))
