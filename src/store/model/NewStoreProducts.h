#pragma once

#include "foundation/core/DateTime.h"
#include "foundation/core/TimeHelper.h"
#include "store/model/NewStoreStaticData.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <string>
#include <vector>

struct ItemStaticData;
struct ShopResetStaticData;

// The account's purchase record of one store row, as the server keeps it.
// The client never resets its counters: new values arrive with the next
// answer that carries the record; the rules below only say what is due.
//
// Every rule reads the game clock when it is called. Main thread only.
struct NewStoreProduct {
  std::string StoreID;
  // Purchases in the current reset period.
  int32_t BuyCount = 0;
  // Purchases ever.
  int32_t AccumulateBuyCount = 0;
  // Free uses in the current period.
  int32_t FreeCount = 0;
  // Purchases counted for special-offer tips.
  int32_t SpCount = 0;
  // Purchases counted for summon special offers.
  int32_t DisCount = 0;
  // The item the server picked for a row that needs a drop.
  std::string ItemID;
  int32_t ItemCount = 0;
  DateTime LastReset = TimeHelper::NowTime();
  DateTime LastBuyTime = TimeHelper::NowTime();
  // Free uses accrue from here.
  DateTime LastFreeTime = TimeHelper::NowTime();

  // The record's row; null when the table has none.
  const NewStoreStaticData* StoreStaticData() const;
  NewStoreStaticData::EStoreType EType() const;
  // The item the record sells: the one the server picked when set, else the
  // first item of its row; null when neither has a row.
  const ::ItemStaticData* ItemStaticData() const;
  bool IsSoldOut() const;
  bool IsFirstBuy() const { return AccumulateBuyCount == 0; }
  // The period's free uses are used up.
  bool IsFreeFull() const;
  // Free uses accrued now, at most the row's cap; 0 or less means none.
  int32_t FreeCumulative() const;
  // A free use can be taken now.
  bool HasFreeUse() const { return FreeCumulative() > 0 && !IsFreeFull(); }
  // Until the next free use accrues; negative once that moment has passed.
  DateTime::Ticks FreeRemainTime() const;
  // FreeRemainTime as "hours:minutes:seconds", two digits at least each
  // ("26:00:00"); "00:00:00" once it has passed.
  std::string FreeRemainTimeString() const;
  // The start of the next period: LastReset's date plus the row's interval.
  DateTime NextReset() const;
  // Whole days to the next period; 0 without resets or when it is due.
  int32_t ResetRemainDay() const;
  bool NeedReset() const;
};
BOOST_DESCRIBE_STRUCT(NewStoreProduct, (),
                      (StoreID, BuyCount, AccumulateBuyCount, FreeCount, SpCount, DisCount, ItemID, ItemCount,
                       LastReset, LastBuyTime, LastFreeTime))

// The account's manual refresh record of one shop kind.
struct NewStoreReset {
  // A store kind.
  int32_t Type = 0;
  DateTime LastReset = TimeHelper::NowTime();
  // Refreshes used in the current period.
  int32_t ResetCount = 0;

  NewStoreStaticData::EStoreType EType() const { return static_cast<NewStoreStaticData::EStoreType>(Type); }
  // The kind's "StaticData/ShopReset" row, or null.
  const ShopResetStaticData* ResetStaticData() const;
  DateTime NextReset() const;
  // 0 without a row or with an interval below 1.
  int32_t ResetRemainDay() const;
  bool NeedReset() const;
};
BOOST_DESCRIBE_STRUCT(NewStoreReset, (), (Type, LastReset, ResetCount))

// Every store record of the account ("NewStoreHandler.QueryStoreProducts").
struct NewStoreProducts {
  std::vector<NewStoreProduct> Products;
  std::vector<NewStoreReset> ResetCount;

  // The first refresh record of the kind, or null.
  const NewStoreReset* GetResetData(NewStoreStaticData::EStoreType inType) const;
  // Its ResetCount; 0 without one.
  int32_t GetResetCount(NewStoreStaticData::EStoreType inType) const;
};
BOOST_DESCRIBE_STRUCT(NewStoreProducts, (), (Products, ResetCount))
