/*
 * Checks the choice of the energy band, the format of the time sent, and the manager's caching and
 * claiming. The band and format tests need no server; the others run on a fixture with canned
 * answers and two clocks set apart. The game clock moves to test the day of a record, and the
 * local clock moves to test the band. Requests are counted to tell a cached answer from a fetched
 * one.
 */
#include "events/PetSendEnergyManager.h"

#include "engine/runtime/WallClock.h"
#include "events/model/PetSendEnergyTable.h"
#include "events/testing/EventsFixture.h"
#include "foundation/core/JsonSerializer.h"
#include "foundation/core/TimeHelper.h"
#include "items/model/ItemData.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using events_testing::EventsTest;

PetSendEnergySetting Band(int32_t inID, int32_t inStart, int32_t inEnd) {
  PetSendEnergySetting band;
  band.ID = inID;
  band.StartHour = inStart;
  band.EndHour = inEnd;
  return band;
}

// Bands 1 and 3 overlap from 10 to 12. Hour 11 lies in both and gives 1, as it is first in the
// list; at 12 band 1 has ended and band 3 takes over; at 14 none is left.
TEST(PetSendEnergyTable, TheFirstBandHoldingTheHourWinsAndTheEndHourIsOutside) {
  PetSendEnergyTable table;
  table.RewardDatas = {Band(1, 8, 12), Band(2, 18, 22), Band(3, 10, 14)};
  const struct {
    int hour;
    int32_t id;  // 0: none
  } cases[] = {{7, 0}, {8, 1}, {11, 1}, {12, 3}, {13, 3}, {14, 0}, {18, 2}, {21, 2}, {22, 0}};
  for (const auto& c : cases) {
    const PetSendEnergySetting* now = table.NowSettingData(c.hour);
    EXPECT_EQ(now ? now->ID : 0, c.id) << "hour " << c.hour;
  }

  // Built from JSON and not with Band(), so that the hours left out keep their defaults.
  PetSendEnergyTable open;
  open.RewardDatas.push_back(JsonSerializer::s_JsonSerializer
                                 .Deserialize<PetSendEnergySetting>(boost::json::parse(R"({"ID":5})").as_object())
                                 .value());
  EXPECT_NE(open.NowSettingData(0), nullptr);
  EXPECT_NE(open.NowSettingData(22), nullptr);
  EXPECT_EQ(open.NowSettingData(23), nullptr) << "a band without an end stops before 23:00";
}

// Month, day, hour, minute and second are all single digits here, so padding in any of them would
// show.
TEST(PetEnergyRequest, LocalTimeIsWrittenWithoutLeadingZeros) {
  const boost::json::object body =
      JsonSerializer::s_JsonSerializer.SerializeToJson(PetEnergyRequest{DateTime(2024, 3, 5, 7, 8, 9)});
  EXPECT_EQ(body.at("LocalTime"), "2024/3/5 7:8:9");
}

// The game clock stands at 2024-03-10 12:00 (04:00 UTC); the device's local
// clock is set apart from it to show which clock picks the band.
class PetSendEnergyManagerTest : public EventsTest {
 protected:
  void SetUp() override {
    EventsTest::SetUp();
    Answer("PetSendEnergyHandler.QueryTable", R"({"RewardDatas":[
      {"ID":1,"StartHour":8,"EndHour":12,"PetDialog_1_Lang":{"ValueList":[{"Lang":"ENG","Value":"Hi"}]}},
      {"ID":2,"StartHour":18,"EndHour":22}]})");
    // 9 o'clock local is an offset of five hours from 04:00 UTC. It lies inside band 1, whereas
    // the game clock's 12 is just past its end, so using the wrong clock would find no band.
    LocalHour(9);
  }
  // The device's local clock at that hour of the same UTC day.
  static void LocalHour(int inHour) { engine::WallClock::SetLocalOffset(std::chrono::hours(inHour - 4)); }
  static int Today() { return TimeHelper::GetDays(TimeHelper::NowTime()); }

  PetSendEnergyManager& manager() { return *root->PetSendEnergyManager; }
  // Null comes back both when the callback got null and when it never ran. The same holds for
  // Claim() and its nullopt.
  std::shared_ptr<const PetSendEnergyRecord> Record() {
    std::shared_ptr<const PetSendEnergyRecord> record;
    manager().QueryRecord([&](std::shared_ptr<const PetSendEnergyRecord> inRecord) { record = inRecord; });
    return record;
  }
  std::optional<std::vector<ItemData>> Claim() {
    std::optional<std::vector<ItemData>> items;
    manager().Receive(PetSendEnergyManager::DeviceLocalNow(),
                      [&](std::optional<std::vector<ItemData>> inItems) { items = std::move(inItems); });
    return items;
  }
  void LoadTable() {
    manager().QueryTable([](std::shared_ptr<const PetSendEnergyTable>) {});
  }
};

TEST_F(PetSendEnergyManagerTest, TheTableIsAskedOnceWithTheAccountAndKeptForTheLogin) {
  std::shared_ptr<const PetSendEnergyTable> first;
  manager().QueryTable([&](std::shared_ptr<const PetSendEnergyTable> inTable) { first = inTable; });
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->RewardDatas.size(), 2u);
  EXPECT_EQ(LastBody("PetSendEnergyHandler.QueryTable").at("AID"), "acc-1");
  manager().QueryTable([](std::shared_ptr<const PetSendEnergyTable>) {});
  EXPECT_EQ(Sent("PetSendEnergyHandler.QueryTable"), 1u);

  // Without this the cached table would answer and the refusal would never be reached.
  manager().ClearCache();
  Refuse("PetSendEnergyHandler.QueryTable");
  bool answered = false;
  manager().QueryTable([&](std::shared_ptr<const PetSendEnergyTable> inTable) {
    answered = true;
    EXPECT_EQ(inTable, nullptr);
  });
  EXPECT_TRUE(answered);
  EXPECT_EQ(Sent("PetSendEnergyHandler.QueryTable"), 2u) << "a day change drops the table";
}

TEST_F(PetSendEnergyManagerTest, TheRecordIsKeptForItsDayOnlyAndSentWithTheDevicesTime) {
  // Day must be today's number, or the second Record() below would ask again and the count would
  // be two.
  Answer("PetSendEnergyHandler.QueryRecord", fmt::format(R"({{"Day":{},"RewardIds":[1]}})", Today()));
  ASSERT_NE(Record(), nullptr);
  const boost::json::object body = LastBody("PetSendEnergyHandler.QueryRecord");
  EXPECT_EQ(body.at("AID"), "acc-1");
  EXPECT_EQ(body.at("LocalTime"), "2024/3/10 9:0:0") << "the device's local time, not the game clock";
  Record();
  EXPECT_EQ(Sent("PetSendEnergyHandler.QueryRecord"), 1u);

  // The next day the kept record is yesterday's: it is asked again.
  SetGameClock(12, 0, 0, 1);
  // Today() is read after the clock has moved, so this answer carries the new day.
  Answer("PetSendEnergyHandler.QueryRecord", fmt::format(R"({{"Day":{},"RewardIds":[]}})", Today()));
  const auto next = Record();
  EXPECT_EQ(Sent("PetSendEnergyHandler.QueryRecord"), 2u);
  ASSERT_NE(next, nullptr);
  EXPECT_TRUE(next->RewardIds.empty());
}

TEST_F(PetSendEnergyManagerTest, ARecordThatDoesNotMapStartsAnEmptyOneOfToday) {
  // Both fields have the wrong type: Day is text, and RewardIds is a number instead of a list.
  Answer("PetSendEnergyHandler.QueryRecord", R"({"Day":"soon","RewardIds":7})");
  const auto record = Record();
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->Day, Today());
  EXPECT_TRUE(record->RewardIds.empty());

  // The empty record just made is dated today and would be served from the cache, so it has to go
  // before the refusal can be seen.
  manager().ClearCache();
  Refuse("PetSendEnergyHandler.QueryRecord");
  EXPECT_EQ(Record(), nullptr) << "a refusal gives none";
}

// The table has to be loaded first, since the claim looks up the band to mark in it; without a
// table nothing would be marked.
TEST_F(PetSendEnergyManagerTest, AClaimMarksTheBandCurrentWhenTheAnswerArrives) {
  LoadTable();
  Answer("PetSendEnergyHandler.QueryRecord", fmt::format(R"({{"Day":{},"RewardIds":[]}})", Today()));
  Record();
  Answer("PetSendEnergyHandler.Receive", R"({"Items":[{"_id":"","_StaticID":"11","Count":30}]})");

  const auto items = Claim();
  ASSERT_TRUE(items.has_value());
  ASSERT_EQ(items->size(), 1u);
  EXPECT_EQ(LastBody("PetSendEnergyHandler.Receive").at("LocalTime"), "2024/3/10 9:0:0");
  // This Record() is served from the cache. The server's answer had an empty list, so the 1 can
  // only come from the local mark.
  EXPECT_EQ(Record()->RewardIds, std::vector<int32_t>{1});

  // Past the band's end the claim still pays, but marks nothing.
  LocalHour(12);
  ASSERT_TRUE(Claim().has_value());
  EXPECT_EQ(Record()->RewardIds, std::vector<int32_t>{1});

  // Hour 19 lies in band 2, so a wrongly applied mark would show up as a 2 in the list.
  LocalHour(19);
  Refuse("PetSendEnergyHandler.Receive");
  EXPECT_FALSE(Claim().has_value());
  EXPECT_EQ(Record()->RewardIds, std::vector<int32_t>{1}) << "a refused claim changes nothing";
}

}  // namespace
