#pragma once

#include "foundation/core/DateTime.h"

#include <boost/describe.hpp>

// One of the server's summon definitions. So far its end; its kind and time
// window arrive with the summons.
struct NewStoreSummonData {
  DateTime EndTime;
};
BOOST_DESCRIBE_STRUCT(NewStoreSummonData, (), (EndTime))
