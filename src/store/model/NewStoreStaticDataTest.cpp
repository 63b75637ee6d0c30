/*
 * Loads small comma-separated tables and checks what the store code derives from them: row lookup,
 * kinds and shortcuts, prices, free uses, limits, resets, summon windows, activity shops and
 * first-purchase bonuses. The tables are static and shared by the whole process, as are the clock
 * and the time-zone offset, so the fixture clears the tables around each test and pins the time. A
 * test first loads the rows it needs, then builds purchase records that name a row by ID and asks
 * them about the pinned moment. Time-dependent expectations are therefore exact values, not ranges
 * around the real time.
 */
#include "store/model/NewStoreStaticData.h"

#include "engine/runtime/WallClock.h"
#include "engine/testing/LogCapture.h"
#include "events/model/ActivityStaticData.h"
#include "foundation/core/TimeHelper.h"
#include "items/model/ItemStaticData.h"
#include "startup/model/AccountData.h"
#include "store/model/NewStoreFirstBuyStaticData.h"
#include "store/model/NewStoreProducts.h"
#include "store/model/NewStoreSummonData.h"
#include "store/model/ShopResetStaticData.h"
#include "store/model/StorePriceRefrenceStaticData.h"
#include "store/model/StoreRecords.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

using std::chrono::hours;
using std::chrono::minutes;
using ::testing::ElementsAre;
using EStoreType = NewStoreStaticData::EStoreType;

// Rows are positional: 15 columns, so a row needs 14 commas even when its tail is blank. Blank
// number cells read as 0, which turns off a limit, a reset or free uses. The closing newline lets
// Load append rows directly. Fields without a column here, such as Value, keep their defaults.
constexpr const char* kColumns =
    "ID,Type,ItemIDs,Count,DropID,PriceItemID,Price,PriceRefrence,ResetInterval,BuyLimit,FreeInterval,FreeCumulative,"
    "FreeBuyLimit,FirstBuyID,Activity\n";

// 2024-01-01 was a Monday.
const DateTime kNow(2024, 1, 1, 19, 30);

// Copies the IDs in list order so a failed match prints them. A null list also gives an empty
// result, so a test that must tell null from empty compares the pointer itself.
std::vector<std::string> IDs(const std::vector<const NewStoreStaticData*>* inRows) {
  std::vector<std::string> ids;
  if (inRows)
    for (const NewStoreStaticData* row : *inRows) ids.push_back(row->ID);
  return ids;
}

// Shared setup for the store tests. Its helpers are static because they touch only process-wide
// state.
class NewStoreStaticDataTest : public ::testing::Test {
 protected:
  // Clears first, so rows left by other tests in the same process cannot leak in. The offset has
  // to be set before At, which reads it to convert game time.
  void SetUp() override {
    Clear();
    TimeHelper::TimeZoneUtcOffset = TimeHelper::DefaultTimeZoneUtcOffset;
    At(kNow);
  }
  // Gives the system clock back, or later tests in the process would keep running at the pinned
  // moment.
  void TearDown() override {
    Clear();
    engine::WallClock::UseSystemClock();
  }
  // Covers the tables that the tests here fill. A test that loads a further static table has to
  // add it here, or its rows survive into the next test.
  static void Clear() {
    NewStoreStaticData::ClearStaticData();
    NewStoreFirstBuyStaticData::ClearStaticData();
    StorePriceRefrenceStaticData::ClearStaticData();
    ShopResetStaticData::ClearStaticData();
    ItemStaticData::ClearStaticData();
    ActivityStaticData::ResetForTests();
  }
  // Takes game time and sets the clock in UTC by subtracting the offset: with an offset of 2,
  // 19:30 game time would be set as 17:30 UTC.
  static void At(DateTime inGameTime) {
    engine::WallClock::Set((inGameTime - hours(TimeHelper::TimeZoneUtcOffset)).ToSysTime());
  }
  // Passes true to force the load, since otherwise a second Load in one test would keep the old
  // rows. A failed ASSERT_TRUE leaves only this function; the test body carries on, with its
  // failure recorded.
  static void Load(const std::string& inRows) {
    ASSERT_TRUE(NewStoreStaticData::InitStaticData(std::string(kColumns) + inRows, true));
  }
  // Sets only the ID, the rest keeps its defaults. Limits and intervals come from the table row of
  // that ID, so the row must be loaded before the record is asked about them.
  static NewStoreProduct Record(std::string inStoreID) {
    NewStoreProduct record;
    record.StoreID = std::move(inStoreID);
    return record;
  }
};

TEST_F(NewStoreStaticDataTest, RowsLoadByIDKindsAndShortcutsFromTheFinalTable) {
  ASSERT_TRUE(ItemStaticData::InitStaticData("ID,TYPE,NAME\n11,0,Energy\n51,0,Buff\n3001,16,Tome\n", true));
  // Has to exist before the load, because the message about the repeated ID is logged while the
  // rows are read.
  engine::testing::LogCapture log;
  Load(
      ",3,3001,1,,50,5,,,,,,,,\n"
      "E1,2,11,60,,50,50,,,,,,,,\n"
      "Free,2,11,10,,50,0,,,,60,1,,,\n"
      "N1,6,,,,50,100,,,,,,,,\n"
      "Buff,1,3001-51,1,,50,10,,,,,,,,\n"
      "Buff2,1,51,1,,50,10,,,,,,,,\n"
      "E2,2,11,30,,50,20,,,,,,,,\n"
      "E1,3,3001-3001,5,,50,20,,,,,,,,\n"
      "G1,16,,,,21,5,,,,,,,,\n");
  EXPECT_THAT(NewStoreStaticData::GetAllIDs(), ElementsAre("E1", "Free", "N1", "Buff", "Buff2", "E2", "G1"))
      << "no row without an ID; a repeated ID stays in its first place";
  EXPECT_EQ(log.Count("the store ID 'E1' repeats"), 1);
  EXPECT_EQ(NewStoreStaticData::GetStaticData("E1")->Type, 3) << "the later row wins";
  // E1 began as kind 2 but its later row is kind 3, so it must be missing here: the kind lists
  // come from the finished table, not from each row as it is read.
  EXPECT_THAT(IDs(NewStoreStaticData::GetStaticDataList(EStoreType::SellEnergy)), ElementsAre("Free", "E2"));
  EXPECT_THAT(IDs(NewStoreStaticData::GetStaticDataList(EStoreType::DiamondShop)), ElementsAre("E1"));
  EXPECT_EQ(NewStoreStaticData::GetStaticDataList(EStoreType::Summon), nullptr);
  // Free is ruled out by its FreeInterval of 60 and the kind-2 E1 was replaced, which leaves E2.
  EXPECT_EQ(NewStoreStaticData::BuyEnergyStoreStaticData, NewStoreStaticData::GetStaticData("E2"))
      << "the last kind-2 row without free uses";
  EXPECT_EQ(NewStoreStaticData::ChangeNameStoreStaticData, NewStoreStaticData::GetStaticData("N1"));
  EXPECT_EQ(NewStoreStaticData::GuildBossStoreStaticData, NewStoreStaticData::GetStaticData("G1"));
  // Kind 3 leads because E1 keeps the first place with its new kind; kind 2 first appears with
  // Free.
  EXPECT_THAT(NewStoreStaticData::GetStoreList(),
              ElementsAre("3-DiamondShop", "2-SellEnergy", "6-Rename", "1-PreBattle", "16-ValourExchange"));
  // Buff also sells this item but lists it second, after 3001, so it is passed over although it
  // comes earlier in the table.
  EXPECT_EQ(NewStoreStaticData::GetStaticData(EStoreType::PreBattle, ItemStaticData::BattleBuffItemID),
            NewStoreStaticData::GetStaticData("Buff2"))
      << "by the first listed item";
  EXPECT_EQ(NewStoreStaticData::GetStaticData("E1")->ItemMap().Find("3001") != nullptr, true);
  EXPECT_EQ(*NewStoreStaticData::GetStaticData("E1")->ItemMap().Find("3001"), 10) << "listed twice: twice Count";
  EXPECT_THAT(NewStoreStaticData::GetStaticData("N1")->ItemIDList(), ElementsAre("")) << "an empty cell is one id";
  EXPECT_EQ(NewStoreStaticData::GetStaticData("N1")->FirstItem(), nullptr);

  // This replaces the whole table, so row pointers taken above must not be used past this point.
  Load("E9,2,11,60,,50,50,,,,,,,,\n");
  EXPECT_EQ(NewStoreStaticData::ChangeNameStoreStaticData, nullptr) << "a reload forgets the rows it no longer has";
  EXPECT_EQ(NewStoreStaticData::BuyEnergyStoreStaticData, NewStoreStaticData::GetStaticData("E9"));
}

TEST_F(NewStoreStaticDataTest, KindSetsLeaveTheGapBetweenTheChoiceTicketRanges) {
  EXPECT_TRUE(NewStoreStaticData::IsSummonType(EStoreType::LimitSummon4));
  EXPECT_TRUE(NewStoreStaticData::IsSummonType(EStoreType::FriendSummon));
  EXPECT_FALSE(NewStoreStaticData::IsSummonType(EStoreType::DiamondShop));
  EXPECT_TRUE(NewStoreStaticData::IsSelfChoseType(EStoreType::ChoiceTicketShop1));
  EXPECT_EQ(static_cast<int>(EStoreType::ChoiceTicketShop1), 23);
  // The enum has a fixed underlying type, so casting a number without an enumerator is well
  // defined and the gap can be probed.
  for (int kind = 30; kind <= 50; ++kind) {
    EXPECT_FALSE(NewStoreStaticData::IsSelfChoseType(static_cast<EStoreType>(kind))) << kind;
    EXPECT_FALSE(NewStoreStaticData::IsSummonType(static_cast<EStoreType>(kind))) << kind;
    EXPECT_EQ(NewStoreStaticData::TypeName(static_cast<EStoreType>(kind)), "") << kind;
  }
  EXPECT_TRUE(NewStoreStaticData::IsSelfChoseType(static_cast<EStoreType>(51)));
  // Past the gap the shop number is the value minus 43: 51 gives 8 and 150 gives 107. Below it,
  // the number is the value minus 22.
  EXPECT_EQ(NewStoreStaticData::TypeName(static_cast<EStoreType>(51)), "ChoiceTicketShop8");
  EXPECT_EQ(NewStoreStaticData::TypeName(EStoreType::ChoiceTicketShop107), "ChoiceTicketShop107");
  EXPECT_FALSE(NewStoreStaticData::IsSelfChoseType(static_cast<EStoreType>(151)));
}

TEST_F(NewStoreStaticDataTest, PriceGroupsPriceEachPurchaseAndTheirLastRowEveryOneBeyond) {
  ASSERT_TRUE(StorePriceRefrenceStaticData::InitStaticData("ID,Count,Price\nP,1,10\nP,2,20\nP,3,40\n,1,99\n", true));
  Load("R,3,3001,1,,50,7,P,,,,,,,\nNoGroup,3,3001,1,,50,7,Missing,,,,,,,\n");
  const NewStoreStaticData& row = *NewStoreStaticData::GetStaticData("R");
  std::vector<int32_t> prices;
  // Runs past the group's three rows on purpose: purchases 4 and 5 have no row and take the 40 of
  // the last one.
  for (int n = 1; n <= 5; ++n) prices.push_back(row.GetPrice(n));
  EXPECT_THAT(prices, ElementsAre(10, 20, 40, 40, 40));
  EXPECT_EQ(NewStoreStaticData::GetStaticData("NoGroup")->GetPrice(1), 7) << "a group that does not exist";
  EXPECT_EQ(StorePriceRefrenceStaticData::GetStaticDataList(""), nullptr) << "rows without an ID are skipped";

  AccountData account;
  EXPECT_EQ(account.GetStorePrice(row), 10) << "no record: the first purchase";
  account.StoreProducts = NewStoreProducts{};
  NewStoreProduct bought = Record("R");
  // One purchase made means the next is the second, priced 20 by the group. The special's 0.9 then
  // gives 18. As 0.9f lies slightly below 0.9, cutting off a double-precision product would give
  // 17.
  bought.BuyCount = 1;
  bought.DisCount = 0;
  account.StoreProducts->Products.push_back(bought);
  account.StoreSummonSpecialList = {NewStoreSummonSpecialData{.StoreID = "R", .BuyCount = 1, .Discount = 0.9f}};
  EXPECT_EQ(account.GetStorePrice(row), 18) << "the second purchase at the first special";
}

TEST_F(NewStoreStaticDataTest, FreeUsesAccrueByTheIntervalUpToTheCapAndThePeriodLimit) {
  Load("S,4,,1,d,50,30,,1,0,480,2,0,,\nL,4,,1,d,50,30,,1,0,480,2,1,,\nOff,4,,1,d,50,30,,1,0,480,0,0,,\n");
  NewStoreProduct record = Record("S");
  // Uses accrue every 480 minutes, or 8 hours, so 17 hours hold two full intervals. The remaining
  // time runs to the third interval's end, 24 - 17 = 7 hours, even though the cap of 2 is reached.
  record.LastFreeTime = kNow - hours(17);
  EXPECT_EQ(record.FreeCumulative(), 2);
  EXPECT_EQ(record.FreeRemainTime(), std::chrono::duration_cast<DateTime::Ticks>(minutes(3 * 480) - hours(17)));
  // One minute short of the first interval: nothing has accrued yet, and the wait is that minute.
  record.LastFreeTime = kNow - hours(7) - minutes(59);
  EXPECT_EQ(record.FreeCumulative(), 0);
  EXPECT_EQ(record.FreeRemainTimeString(), "00:01:00");
  record.LastFreeTime = DateTime::MinValue();
  EXPECT_EQ(record.FreeCumulative(), 2) << "two thousand years of accrual stop at the cap";
  record.LastFreeTime = kNow + hours(5);
  // Only an upper bound is checked, so callers must treat a count below zero like zero.
  EXPECT_LE(record.FreeCumulative(), 0) << "a free time in the future";
  EXPECT_FALSE(record.HasFreeUse());
  record.LastFreeTime = DateTime::MaxValue();
  EXPECT_LE(record.FreeCumulative(), 0);
  EXPECT_LT(record.FreeRemainTime(), std::chrono::duration_cast<DateTime::Ticks>(minutes(2 * 480)))
      << "no overflow at the calendar's end";

  NewStoreProduct limited = Record("L");
  limited.LastFreeTime = kNow - hours(17);
  // Seventeen hours have accrued two uses, but the one already taken fills the period limit, which
  // overrides accrual.
  limited.FreeCount = 1;
  EXPECT_TRUE(limited.IsFreeFull());
  EXPECT_FALSE(limited.HasFreeUse()) << "FreeBuyLimit 1 with FreeCount 1";
  NewStoreProduct off = Record("Off");
  off.LastFreeTime = kNow - hours(17);
  EXPECT_EQ(off.FreeCumulative(), 0) << "a cap of 0 disables free uses";
  // The wait is the 18 hours until the last free time plus one interval of 8.
  off.LastFreeTime = kNow + hours(18);
  EXPECT_EQ(off.FreeRemainTimeString(), "26:00:00") << "hours past a day keep counting";
}

TEST_F(NewStoreStaticDataTest, LimitsAndResetsOfAPurchaseRecord) {
  Load("Any,3,3001,1,,50,5,,,0,,,,,\nThree,3,3001,1,,50,5,,7,3,,,,,\n");
  NewStoreProduct any = Record("Any");
  any.BuyCount = 100;
  EXPECT_FALSE(any.IsSoldOut()) << "BuyLimit 0 never sells out";
  EXPECT_EQ(any.ResetRemainDay(), 0);
  EXPECT_FALSE(any.NeedReset());
  NewStoreProduct three = Record("Three");
  three.BuyCount = 3;
  EXPECT_TRUE(three.IsSoldOut());
  three.LastReset = kNow;
  // The time of day drops out: 19:30 on the 1st plus seven days gives midnight on the 8th.
  EXPECT_EQ(three.NextReset(), DateTime(2024, 1, 8));
  EXPECT_EQ(three.ResetRemainDay(), 7) << "on that Monday";
  At(DateTime(2024, 1, 7, 23, 59));
  // Days are counted by calendar date, so one minute before midnight still shows as a full day.
  EXPECT_EQ(three.ResetRemainDay(), 1) << "on Sunday";
  EXPECT_FALSE(three.NeedReset());
  At(DateTime(2024, 1, 8));
  EXPECT_EQ(three.ResetRemainDay(), 0);
  EXPECT_TRUE(three.NeedReset());
  three.LastReset = DateTime::MaxValue();
  EXPECT_EQ(three.NextReset(), DateTime::MaxValue().Date()) << "held at the calendar's end";
  // A record whose ID has no table row must still answer.
  EXPECT_TRUE(Record("Missing").IsFirstBuy());
}

TEST_F(NewStoreStaticDataTest, ManualRefreshesCountAndPricePerShop) {
  engine::testing::LogCapture log;
  ASSERT_TRUE(ShopResetStaticData::InitStaticData(
      "ShopType,ResetType,ResetInterval,ResetCostsString\n3,0,1,10-x-20-50\n10,1,1,30\n8,Unlimit,1,5-5\n", true));
  const auto costs = [](EStoreType type) {
    std::vector<int32_t> out;
    for (int n = 1; n <= 4; ++n) out.push_back(ShopResetStaticData::GetResetCost(type, n));
    return out;
  };
  // The x is no number and is dropped, leaving three costs and so three refreshes.
  EXPECT_EQ(ShopResetStaticData::GetResetCount(EStoreType::DiamondShop), 3);
  EXPECT_THAT(costs(EStoreType::DiamondShop), ElementsAre(10, 20, 50, 0)) << "then no refresh left";
  // The reset type may be a number or a name: 1 here and Unlimit for shop 8 both mean no limit,
  // with one cost for every refresh.
  EXPECT_EQ(ShopResetStaticData::GetResetCount(EStoreType::LittleMary), ShopResetStaticData::UnlimitResetCount);
  EXPECT_THAT(costs(EStoreType::LittleMary), ElementsAre(30, 30, 30, 30));
  EXPECT_THAT(costs(EStoreType::CoinShop), ElementsAre(0, 0, 0, 0)) << "an unlimited cost that is no number";
  // The four cost lookups above must not repeat the message.
  EXPECT_EQ(log.Count("shop 8: the unlimited refresh cost '5-5' is not one number"), 1);
  EXPECT_EQ(ShopResetStaticData::GetResetCount(EStoreType::Summon), 0) << "no row";
  EXPECT_FALSE(ShopResetStaticData::Contains(EStoreType::Summon));

  NewStoreProducts records;
  records.ResetCount = {NewStoreReset{.Type = 3, .LastReset = kNow, .ResetCount = 2}};
  EXPECT_EQ(records.GetResetCount(EStoreType::DiamondShop), 2);
  EXPECT_EQ(records.GetResetCount(EStoreType::LittleMary), 0);
  // The one-day interval comes from the refresh row of shop 3, not from the record.
  EXPECT_EQ(records.GetResetData(EStoreType::DiamondShop)->ResetRemainDay(), 1);
  NewStoreReset none{.Type = 4, .LastReset = kNow, .ResetCount = 0};
  EXPECT_EQ(none.ResetRemainDay(), 0);
  EXPECT_FALSE(none.NeedReset()) << "a shop without a refresh row";
}

TEST_F(NewStoreStaticDataTest, SummonDefinitionsIncludeTheirEndButBannersDoNot) {
  NewStoreSummonData summon;
  summon.StartTime = kNow - hours(1);
  summon.EndTime = kNow;
  EXPECT_TRUE(summon.IsShow(NewStoreSummonData::eType::Normal)) << "no kind sent: Normal";
  EXPECT_FALSE(summon.IsShow(NewStoreSummonData::eType::Friend));
  StoreBannerData banner;
  banner.IsForever = false;
  banner.StartTime = kNow - hours(1);
  banner.EndTime = kNow;
  EXPECT_FALSE(banner.IsShow());
  banner.EndTime = kNow + hours(1);
  EXPECT_TRUE(banner.IsShow());
  summon.EndTime = kNow - minutes(1);
  EXPECT_FALSE(summon.IsInTime());

  AccountData account;
  auto make = [](std::string id, std::string type, DateTime end) {
    NewStoreSummonData data;
    data._id = std::move(id);
    data.Type = std::move(type);
    data.StartTime = kNow - hours(1);
    data.EndTime = end;
    return data;
  };
  // Listed out of order on purpose: the result keeps running summons of the asked kind, sorted by
  // the nearest end.
  account.StoreSummonList = {make("late", "Normal", kNow + hours(9)), make("friend", "Friend", kNow + hours(1)),
                             make("soon", "Normal", kNow + hours(2)), make("over", "Normal", kNow - hours(1))};
  std::vector<std::string> ids;
  for (const NewStoreSummonData* data : account.GetStoreSummonList(NewStoreSummonData::eType::Normal))
    ids.push_back(data->_id);
  EXPECT_THAT(ids, ElementsAre("soon", "late"));
}

TEST_F(NewStoreStaticDataTest, ActivityShopsServeEveryActivityOfTheirTypeAndGroup) {
  ASSERT_TRUE(ActivityStaticData::InitStaticData(
      "ID,Group,Type\nA,99,Holiday\nB,99,Holiday\nC,55,Holiday\nD,99,Element\n", true));
  Load(
      "S1,5,3001,1,,401,5,,,,,,,,C\nS2,5,3001,1,,401,5,,,,,,,,A\nS3,5,3001,1,,401,5,,,,,,,,B\nS4,5,3001,1,,401,5,,,,,,,"
      ",\n");
  std::vector<std::string> ids;
  for (const NewStoreStaticData* row : NewStoreStaticData::GetActivityStaticDatas("B")) ids.push_back(row->ID);
  // A and B share type Holiday and group 99. C differs in group and D in type, so S1 is left out.
  EXPECT_THAT(ids, ElementsAre("S2", "S3"));
  EXPECT_EQ(NewStoreStaticData::GetActivityFirstStaticData("C"), NewStoreStaticData::GetStaticData("S1"));
  EXPECT_EQ(NewStoreStaticData::GetActivityFirstStaticData("D"), nullptr);
  // S4 has a blank Activity, and an unknown activity must not match it.
  EXPECT_TRUE(NewStoreStaticData::GetActivityStaticDatas("none").empty());
}

TEST_F(NewStoreStaticDataTest, TheFirstPurchaseBonusCountsItsItems) {
  ASSERT_TRUE(NewStoreFirstBuyStaticData::InitStaticData("BuyID,ItemIDs\nF,3002-3002-3001\n", true));
  Load("R,3,3001,2,,50,5,,,,,,,F,\nNone,3,3001,2,,50,5,,,,,,,Missing,\n");
  const InsertionOrderedMap<int32_t>& first = NewStoreStaticData::GetStaticData("R")->FirstItemMap();
  // The bonus uses the store row's Count of 2 for each listing: 3002 is listed twice and gives 4,
  // 3001 once and gives 2.
  EXPECT_EQ(first, (InsertionOrderedMap<int32_t>{{"3002", 4}, {"3001", 2}}));
  EXPECT_TRUE(NewStoreStaticData::GetStaticData("None")->FirstItemMap().empty());
}

}  // namespace
