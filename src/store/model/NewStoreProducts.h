#pragma once

#include "foundation/core/DateTime.h"

#include <boost/describe.hpp>

#include <string>
#include <vector>

// The account's purchase record of one store product.
struct NewStoreProduct {
  std::string StoreID;
  int BuyCount = 0;
  int AccumulateBuyCount = 0;
  int FreeCount = 0;
  int SpCount = 0;
  // Purchases made at the special-offer numbering.
  int DisCount = 0;
  std::string ItemID;
  int ItemCount = 0;
  DateTime LastReset;
  DateTime LastBuyTime;
  DateTime LastFreeTime;
};
BOOST_DESCRIBE_STRUCT(NewStoreProduct, (),
                      (StoreID, BuyCount, AccumulateBuyCount, FreeCount, SpCount, DisCount, ItemID, ItemCount,
                       LastReset, LastBuyTime, LastFreeTime))

// The account's purchase records of every store.
struct NewStoreProducts {
  std::vector<NewStoreProduct> Products;
};
BOOST_DESCRIBE_STRUCT(NewStoreProducts, (), (Products))
