#pragma once

#include "tables/LanguageStringList.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <string>

struct NewStoreStaticData;

// A special offer on one purchase number of one store row, from the account
// copy's summon specials.
struct NewStoreSummonSpecialData {
  std::string _id;
  std::string StoreID;
  // The purchase number the offer applies to, matched against DisCount + 1.
  int32_t BuyCount = 0;
  // The price factor; only below 1 does it lower the price.
  float Discount = 1;
  LanguageStringList TipList;
  bool IsSpecialDrop = false;

  const NewStoreStaticData* StoreStaticData() const;
};
BOOST_DESCRIBE_STRUCT(NewStoreSummonSpecialData, (), (_id, StoreID, BuyCount, Discount, TipList, IsSpecialDrop))
