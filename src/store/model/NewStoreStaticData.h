#pragma once

#include "foundation/core/StaticDataTable.h"

#include <boost/describe.hpp>

#include <string>
#include <string_view>

// A row of the store table "StaticData/NewStore", keyed by ID. So far its
// flat price, what it is paid in, its shop type and activity; the
// per-purchase price tables arrive with the stores.
struct NewStoreStaticData : StaticDataTable<NewStoreStaticData, std::string> {
  // The row that prices a change of the account name.
  static constexpr std::string_view ChangeNameStoreID = "ChangeName";

  std::string ID;
  int Price = 0;
  // The item the price is paid in: "1" coins, "50" diamonds, or a ticket.
  std::string PriceItemID;
  int Type = 0;
  // The activity whose exchange shop sells the row; empty for none.
  std::string Activity;

  static constexpr auto KeyField = &NewStoreStaticData::ID;

  // The price of the inPurchase-th purchase (1 for the first).
  int GetPrice(int /*inPurchase*/) const { return Price; }
  // The choice-ticket shops.
  bool IsSelfChoseType() const { return (Type >= 23 && Type <= 29) || (Type >= 51 && Type <= 150); }

  static const NewStoreStaticData* ChangeNameStoreStaticData() { return GetStaticData(ChangeNameStoreID); }
};
BOOST_DESCRIBE_STRUCT(NewStoreStaticData, (), (ID, Price, PriceItemID, Type, Activity))
