#pragma once

#include <boost/describe.hpp>

#include <cstdint>
#include <string_view>

// The account's event tower progress, kept by the server like the standing
// tower's.
struct ActivityUnlimitedTowerData {
  static constexpr std::string_view LayerKey = "Layer";

  // The highest layer cleared; 0 = none.
  int32_t Layer = 0;
};
BOOST_DESCRIBE_STRUCT(ActivityUnlimitedTowerData, (), (Layer))
