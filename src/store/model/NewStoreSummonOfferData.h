#pragma once

#include <boost/describe.hpp>

#include <string>

// A special offer on one purchase number of one store product.
struct NewStoreSummonSpecialData {
  std::string StoreID;
  // The purchase number the offer applies to (1 for the first).
  int BuyCount = 0;
  // The price factor; 1 or above is no discount.
  float Discount = 1;
};
BOOST_DESCRIBE_STRUCT(NewStoreSummonSpecialData, (), (StoreID, BuyCount, Discount))
