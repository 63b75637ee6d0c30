#pragma once

#include "foundation/core/DateTime.h"
#include "items/model/ItemData.h"
#include "store/model/NewStoreProducts.h"
#include "tables/LanguageStringList.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A limited summon kind's button icon (Base64 picture) and title
// ("NewStoreHandler.QueryLimitSummonIconAndName").
struct NewStoreLimitSummonIconAndName {
  std::string Icon;
  LanguageStringList NameList;
};
BOOST_DESCRIBE_STRUCT(NewStoreLimitSummonIconAndName, (), (Icon, NameList))

// One store banner.
struct StoreBannerData {
  std::string _id;
  std::string Lang;
  std::string Type = "Normal";
  bool IsForever = true;
  // StartTime <= now < EndTime, unless forever.
  DateTime StartTime;
  DateTime EndTime;
  // The picture, Base64.
  std::string BannerBase64;

  bool IsShow() const;
};
BOOST_DESCRIBE_STRUCT(StoreBannerData, (), (_id, Lang, Type, IsForever, StartTime, EndTime, BannerBase64))

// The answer of "NewStoreHandler.QueryNowStoreBuanner".
struct StoreBannerList {
  std::vector<StoreBannerData> List;
};
BOOST_DESCRIBE_STRUCT(StoreBannerList, (), (List))

// The answer of a purchase ("NewStoreHandler.BuyItem").
struct NewBuyStoreResult {
  // Diamonds and coins after the purchase.
  int32_t NowGold = 0;
  int32_t NowMoney = 0;
  // The purchase was paid with the row's ticket.
  bool UseFreeExchangeItem = false;
  // Tickets of the row's free-exchange item left.
  int32_t NowFreeExchangeCount = 0;
  // The updated purchase record.
  std::optional<NewStoreProduct> Product;
  // What the purchase gave.
  std::vector<ItemData> Items;
};
BOOST_DESCRIBE_STRUCT(NewBuyStoreResult, (),
                      (NowGold, NowMoney, UseFreeExchangeItem, NowFreeExchangeCount, Product, Items))

// The answer of the coin purchase and of the rating query.
struct BuyItemResult {
  int32_t NowGold = 0;
  int32_t NowMoney = 0;
  std::vector<ItemData> Items;
  bool ShowComment = false;
};
BOOST_DESCRIBE_STRUCT(BuyItemResult, (), (NowGold, NowMoney, Items, ShowComment))
