#pragma once

#include "foundation/core/DateTime.h"
#include "foundation/core/TimeHelper.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <string>

// The account's attempt record of one activity, as the server sends it.
struct ActivityData {
  // The activity row's ID.
  std::string Activity;
  // Attempts used today.
  int32_t Count = 0;
  // Paid extra attempts bought today.
  int32_t RetryCount = 0;
  // When the record was made; a record the client makes gets now.
  DateTime Time = TimeHelper::NowTime();
};
BOOST_DESCRIBE_STRUCT(ActivityData, (), (Activity, Count, RetryCount, Time))
