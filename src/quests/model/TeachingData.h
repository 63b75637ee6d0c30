#pragma once

#include <boost/describe.hpp>

#include <string>

// The account's finished tutorials: bit n of the Base64 bit text
// (BaseBitData) for tutorial n. Empty, or not Base64: none finished.
struct TeachingData {
  std::string Progress;
};
BOOST_DESCRIBE_STRUCT(TeachingData, (), (Progress))
