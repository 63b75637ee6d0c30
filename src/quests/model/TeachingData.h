#pragma once

#include <boost/describe.hpp>

#include <string>

// The account's tutorial progress.
struct TeachingData {
  // Empty while the tutorial has not started.
  std::string Progress;
};
BOOST_DESCRIBE_STRUCT(TeachingData, (), (Progress))
