#pragma once

#include "foundation/core/StaticDataTable.h"

#include <boost/describe.hpp>

#include <string>

// A row of the store table "StaticData/NewStore", keyed by ID. So far its
// flat price; the per-purchase price tables arrive with the stores.
struct NewStoreStaticData : StaticDataTable<NewStoreStaticData, std::string> {
  std::string ID;
  int Price = 0;

  static constexpr auto KeyField = &NewStoreStaticData::ID;

  // The price of the inPurchase-th purchase (1 for the first).
  int GetPrice(int /*inPurchase*/) const { return Price; }
};
BOOST_DESCRIBE_STRUCT(NewStoreStaticData, (), (ID, Price))
