#pragma once

#include "foundation/core/DateTime.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <string_view>

// The account's standing tower progress. The server keeps it; it arrives
// with the account copy and with every stage result that changes it.
struct UnlimitedTowerData {
  // The key of a layer number in requests.
  static constexpr std::string_view LayerKey = "Layer";

  // The client does not read it.
  DateTime Date;
  // The highest layer cleared; 0 = none.
  int32_t Layer = 0;

  // A fresh record of today with nothing cleared.
  void Refresh();
};
BOOST_DESCRIBE_STRUCT(UnlimitedTowerData, (), (Date, Layer))
