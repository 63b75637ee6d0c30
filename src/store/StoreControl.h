#pragma once

#include "engine/core/Component.h"

#include <boost/describe.hpp>

#include <string_view>

// The store's purchase checks, on the application object. So far the price
// check that screens make before they send a purchase; the purchases come
// with the stores.
//
// Main thread only.
class StoreControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "StoreControl";

  // True when the signed-in account can pay the store row's current price
  // in the row's price item. Otherwise shows the shortage message itself
  // and returns false; a row that does not exist, or no account, cannot be
  // paid either.
  static bool CheckBuyCost(std::string_view inStoreID);
};
BOOST_DESCRIBE_STRUCT(StoreControl, (engine::Behaviour), ())
