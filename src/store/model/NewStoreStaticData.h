#pragma once

#include "foundation/core/StaticDataTable.h"

#include <boost/describe.hpp>

#include <string>
#include <string_view>
#include <vector>

struct ItemStaticData;

// A row of the store table "StaticData/NewStore", keyed by ID. So far its
// flat price, what it is paid in, its shop type and activity, the items it
// sells, its free interval and free-exchange ticket; the per-purchase price
// tables arrive with the stores.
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
  // "-"-separated item ids sold; for a row that names a drop, drop ids.
  std::string ItemID;
  std::string FreeDiamodItemID;
  // The row names a drop and the server rolls the item.
  bool NeedDrop = false;
  // Minutes between free uses; 0 for none.
  int FreeTime = 0;
  // The ticket that buys the row for free; empty for none.
  std::string FreeExchangeItemID;

  static constexpr auto KeyField = &NewStoreStaticData::ID;

  // The rows of a store type, in table order (type 4: the summon rows).
  static std::vector<const NewStoreStaticData*> GetStaticDataList(int inType);

  std::vector<std::string> ItemIDList() const;
  std::vector<std::string> FreeDiamodItemIDList() const;
  // The row of the first item id; null without one.
  const ::ItemStaticData* FirstItem() const;
  bool IsFreeProduct() const { return FreeTime > 0; }
  // The ticket's row, or null.
  const ::ItemStaticData* FreeExchangeItem() const;
  // The row of the currency the price is paid in, or null.
  const ::ItemStaticData* PriceItem() const;

  // The price of the inPurchase-th purchase (1 for the first).
  int GetPrice(int /*inPurchase*/) const { return Price; }
  // The choice-ticket shops.
  bool IsSelfChoseType() const { return (Type >= 23 && Type <= 29) || (Type >= 51 && Type <= 150); }

  static const NewStoreStaticData* ChangeNameStoreStaticData() { return GetStaticData(ChangeNameStoreID); }
};
BOOST_DESCRIBE_STRUCT(NewStoreStaticData, (),
                      (ID, Price, PriceItemID, Type, Activity, ItemID, FreeDiamodItemID, NeedDrop, FreeTime,
                       FreeExchangeItemID))
