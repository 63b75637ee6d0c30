#pragma once

#include "foundation/core/DateTime.h"
#include "foundation/core/TimeHelper.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct ActivityStaticData;

// The account's attempt record of one activity, as the server sends it. The
// server owns the counts and resets them each day; the client only adds the
// attempt it has just used and replaces records with the server's.
struct ActivityData {
  // Hours added to both times before calendar days are compared. Nothing
  // moves it, so days are those of the game clock; the activity manager and
  // the other features' day comparisons read this one value.
  static constexpr int TimeShift = 0;

  // The activity row's ID.
  std::string Activity;
  // Attempts used today.
  int32_t Count = 0;
  // Paid extra attempts bought today.
  int32_t RetryCount = 0;
  // When the record was made; a record the client makes gets now.
  DateTime Time = TimeHelper::NowTime();

  // The row of Activity; null for an id the table does not hold.
  const ::ActivityStaticData* ActivityStaticData() const;
  // An attempt is left: the row is unlimited or Count is below the row's.
  // False without a row.
  bool CheckCount() const;
  // CheckCount and the row's weekday rule.
  bool Check() const;
  // The diamond price of the next paid attempt: the row's price at
  // RetryCount, 0 once the prices are used up (or without a row).
  int32_t GetResetCost() const;
  // Another paid attempt can be bought.
  bool CheckCanReset() const;
  // Time lies on another day of the year than now, both shifted by the
  // activities' TimeShift hours.
  bool IsNextDay() const;
  void ResetCount() {
    Count = 0;
    RetryCount = 0;
  }
};
BOOST_DESCRIBE_STRUCT(ActivityData, (), (Activity, Count, RetryCount, Time))

// "ActivityHandler.QueryActivityContainer": every record of the account.
struct ActivityDataContainer {
  std::vector<ActivityData> Datas;
};
BOOST_DESCRIBE_STRUCT(ActivityDataContainer, (), (Datas))

// "ActivityHandler.QueryOutcastContainer": when each side-story area of the
// adventure map resets, by area id.
struct OutcastTimeDataContainer {
  std::map<std::string, DateTime, std::less<>> Datas;
};
BOOST_DESCRIBE_STRUCT(OutcastTimeDataContainer, (), (Datas))

// The server's record of one side story; the client receives none yet.
struct OutcastSetting {
  std::string _id;
  std::string SceneID;
  std::string Tip;
  DateTime EndTime;
};
BOOST_DESCRIBE_STRUCT(OutcastSetting, (), (_id, SceneID, Tip, EndTime))

// "ActivityHandler.QueryCompany": the maker's cross-promotion product.
struct CompanyProductData {
  std::string Lang;
  // The product picture as Base64 text.
  std::string IconBase64;
  std::string ProductName;
  std::string ProductUrl;
};
BOOST_DESCRIBE_STRUCT(CompanyProductData, (), (Lang, IconBase64, ProductName, ProductUrl))
