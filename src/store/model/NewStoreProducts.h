#pragma once

#include "foundation/core/DateTime.h"

#include <boost/describe.hpp>

#include <string>
#include <vector>

struct ItemStaticData;
struct NewStoreStaticData;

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

  // The item the record sells: the one the server rolled when set, else the
  // first item of its store row; null when neither has a row.
  const ::ItemStaticData* ItemStaticData() const;
};
BOOST_DESCRIBE_STRUCT(NewStoreProduct, (),
                      (StoreID, BuyCount, AccumulateBuyCount, FreeCount, SpCount, DisCount, ItemID, ItemCount,
                       LastReset, LastBuyTime, LastFreeTime))

// The account's purchase records of every store.
struct NewStoreProducts {
  std::vector<NewStoreProduct> Products;
};
BOOST_DESCRIBE_STRUCT(NewStoreProducts, (), (Products))
