/*
 * Covers the boss record's arithmetic, the manager's held copy and the GM request bodies. Canned
 * entries in http->replies and http->errors stand for the server, and each query is answered
 * before it returns, so a test can check the held copy on the next line. Clock tests set a fixed
 * game time with At and must give the system clock back afterwards, since the clock is shared by
 * the whole process.
 */
#include "events/WorldBossManager.h"

#include "app/testing/AppTestFixture.h"
#include "engine/runtime/WallClock.h"
#include "engine/testing/LogCapture.h"
#include "events/model/GuildBossRewardStaticData.h"
#include "foundation/core/TimeHelper.h"
#include "online/model/KingRankData.h"
#include "startup/AccountManager.h"
#include "tables/catalogue/SceneStaticData.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

namespace {

namespace json = boost::json;
using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::seconds;

// The game clock at that time.
void At(DateTime inGameTime) {
  // Game time runs ahead of UTC by the zone offset, so the offset is taken off first: with an
  // offset of 8, game midnight is 16:00 UTC on the day before.
  engine::WallClock::Set((inGameTime - hours(TimeHelper::TimeZoneUtcOffset)).ToSysTime());
}

class WorldBossManagerTest : public app_testing::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    // The offset is static and another test may have changed it, so each test starts from the
    // default.
    TimeHelper::TimeZoneUtcOffset = TimeHelper::DefaultTimeZoneUtcOffset;
    // Two stages are needed to show that IsBossScene picks the held boss's stage and refuses
    // another known one.
    ASSERT_TRUE(SceneStaticData::InitStaticData("ID,SceneType\n7001,13\n7002,13\n", true));
    root = std::make_unique<AccountManager>();
    root->AccountData = std::make_shared<::AccountData>();
  }
  void TearDown() override {
    // The root goes first, while the tables and the clock it worked with are still in place.
    root.reset();
    GuildBossRewardStaticData::ClearStaticData();
    SceneStaticData::ResetForTests();
    engine::WallClock::UseSystemClock();
    AppTest::TearDown();
  }
  WorldBossManager& bosses() { return *root->WorldBossManager; }

  std::unique_ptr<AccountManager> root;
};

TEST(WorldBossInfo, TheDefaultPoolStandsForMinusOneAndTheHPLeftIsNotClamped) {
  WorldBossInfo info;
  EXPECT_EQ(info.BossMaxHP(), 3000000000);
  // Only -1 selects the default pool. Zero and other negative values come back as they are.
  for (int64_t pool : {0LL, -2LL, 500LL}) {
    info.MaxHP = pool;
    EXPECT_EQ(info.BossMaxHP(), pool);
  }
  info.MaxHP = -1;
  // The default pool minus this damage is 3000000000 - 3000000005 = -5, so an overkill shows as a
  // negative rest.
  info.Damage = 3000000005;
  EXPECT_EQ(info.NowHP(), -5);
}

TEST(WorldBossInfo, TheDayLeftFallsInWholeHours) {
  // A plain TEST has no fixture to set the zone offset or restore the clock, so this one does both
  // itself.
  TimeHelper::TimeZoneUtcOffset = TimeHelper::DefaultTimeZoneUtcOffset;
  struct Case {
    DateTime now;
    float left;
  };
  // Only the whole hours to the next midnight count: at 12:59:59 there are 11 h 0 min 1 s left,
  // hence 11/24, and at 23:30 no full hour is left. Midnight itself gives 0, not 1, and one second
  // later the value jumps to 23/24.
  for (const Case& c : {Case{DateTime(2025, 3, 4), 0.0f}, Case{DateTime(2025, 3, 4, 0, 0, 1), 23.0f / 24.0f},
                        Case{DateTime(2025, 3, 4, 12, 59, 59), 11.0f / 24.0f}, Case{DateTime(2025, 3, 4, 23, 30), 0.0f}}) {
    At(c.now);
    EXPECT_FLOAT_EQ(WorldBossInfo().NowLeaveTime(), c.left) << c.now.Hour() << ":" << c.now.Minute();
  }
  engine::WallClock::UseSystemClock();
}

TEST(WorldBossCountDown, ShowsWholeHoursPastADayAndTwoDigitMinutes) {
  const DateTime now(2025, 3, 4, 10, 0);
  EXPECT_EQ(WorldBossManager::GetCountDownString(now, now + hours(5) + minutes(50)), "05:50");
  EXPECT_EQ(WorldBossManager::GetCountDownString(now, now + hours(30) + minutes(5) + seconds(59)), "30:05");
  EXPECT_EQ(WorldBossManager::GetCountDownString(now, now + minutes(7)), "00:07");
}

TEST_F(WorldBossManagerTest, AReplyReplacesTheCopyAndAFailureOrANullKeepsIt) {
  http->replies["WorldBossHandler.QueryWorldBossData"] = json::parse(R"({
      "Info": {"Scene": "7001", "Damage": 1000, "MaxHP": -1, "EndTime": "2025/3/5 0:0:0"},
      "Damages": [{"AID": "a", "Name": "Aria", "Rank": 1, "Damage": 900, "GuildName": "Dawn", "RoleIDs": ["2"]},
                  {"AID": "b", "Name": "Bram", "Rank": 2, "Damage": 0}]})")
                                                             .as_object();
  std::shared_ptr<WorldBossData> got;
  bosses().QueryWorldBossDatas([&](const WWWError* inError, const std::shared_ptr<WorldBossData>& inData) {
    EXPECT_EQ(inError, nullptr);
    got = inData;
  });
  ASSERT_TRUE(got);
  EXPECT_EQ(got, bosses().WorldBossData());
  // MaxHP is -1 here, so the default pool applies: 3000000000 - 1000.
  EXPECT_EQ(got->Info.NowHP(), 2999999000);
  EXPECT_TRUE(bosses().IsBossScene(SceneStaticData::GetStaticData("7001")));
  EXPECT_FALSE(bosses().IsBossScene(SceneStaticData::GetStaticData("7002")));
  EXPECT_FALSE(bosses().IsBossScene(nullptr));

  const std::vector<KingRankData> rows = got->GetRankDatas();
  // Bram dealt no damage and still gets a row, although GetRank gives no rank to such a player.
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].Name, "Aria");
  EXPECT_EQ(rows[0].Score, 900);
  EXPECT_EQ(rows[0].Guild, "Dawn");
  EXPECT_EQ(rows[0].RoleIDs, std::vector<std::string>{"2"});

  // The earlier reply is still set; an entry in errors takes precedence over it, which is why
  // errors must be cleared before the next reply can be tested.
  http->errors["WorldBossHandler.QueryWorldBossData"] = "NoWorldBoss";
  std::string error;
  std::shared_ptr<WorldBossData> after;
  bosses().QueryWorldBossDatas([&](const WWWError* inError, const std::shared_ptr<WorldBossData>& inData) {
    error = inError ? inError->ID : "";
    after = inData;
  });
  EXPECT_EQ(error, "NoWorldBoss");
  EXPECT_EQ(after, got) << "the old copy goes with the error";
  http->errors.clear();
  // Info must be an object, so a string there fails the record as a whole instead of dropping one
  // row.
  http->replies["WorldBossHandler.QueryWorldBossData"] = json::parse(R"({"Info": "not a boss"})").as_object();
  bosses().QueryWorldBossDatas({});
  EXPECT_EQ(bosses().WorldBossData(), got) << "a reply that does not decode keeps the copy";
  bosses().SetWorldBossData(nullptr);
  EXPECT_EQ(bosses().WorldBossData(), got);
}

// The damages of 2500000000 and 2200000000 exceed 2147483647, the largest signed 32-bit value, so
// the fields must be 64 bits wide all the way from the JSON.
TEST_F(WorldBossManagerTest, ADamagePast32BitsMapsAndARowThatDoesNotMapDropsOnlyItself) {
  http->replies["WorldBossHandler.QueryWorldBossData"] = json::parse(R"({
      "Info": {"Scene": "7001", "Damage": 2999000000, "MaxHP": 3000000000, "EndTime": "2025/3/5 0:0:0"},
      "Damages": [{"AID": "a", "Name": "Aria", "Rank": 1, "Damage": 2500000000, "MaxDamage": 2200000000},
                  {"AID": "b", "Name": "Bram", "Rank": 2, "Damage": "a lot"},
                  "no row at all",
                  {"AID": "c", "Name": "Cato", "Rank": 3, "Damage": 499000000}]})")
                                                             .as_object();
  // The capture has to exist before the query, because the mapping error is logged while the reply
  // is handled.
  engine::testing::LogCapture log;
  bosses().QueryWorldBossDatas({});
  ASSERT_TRUE(bosses().WorldBossData());
  const WorldBossData& held = *bosses().WorldBossData();
  EXPECT_EQ(held.Info.NowHP(), 1000000);
  // Row "b" has text for its damage and the third entry is no object; "a" and "c" stay, in their
  // order.
  ASSERT_EQ(held.Damages.size(), 2u) << "the two rows that map";
  EXPECT_EQ(held.Damages[0].Damage, 2500000000);
  EXPECT_EQ(held.Damages[0].MaxDamage, 2200000000);
  EXPECT_EQ(held.GetRank("a"), 1);
  EXPECT_EQ(held.Damages[1].AID, "c");
  EXPECT_EQ(held.GetPlayerWorldBossDamage("b"), nullptr);
  // Both dropped rows share a single log line, which gives the count.
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "do not map"), 1) << log.Text();
  EXPECT_TRUE(log.Contains("2 of 4 rows")) << log.Text();
  EXPECT_EQ(held.GetRankDatas()[0].Score, INT32_MAX) << "the row's score saturates rather than wraps";
}

TEST_F(WorldBossManagerTest, RanksAndBandsCountOnlyPlayersWhoDealtDamage) {
  // The rows are out of order on purpose of the check: bands count from the lowest ranks upward,
  // so 4 to 10 is band 1, 2 to 3 is band 2 and 1 is band 3. The row for 7002 spans ranks 1 to 50
  // and would catch rank 11 if the stage were ignored.
  ASSERT_TRUE(GuildBossRewardStaticData::InitStaticData("Rank,MinRank,Scene\n1,1,7001\n10,4,7001\n3,2,7001\n50,1,7002\n",
                                                        true));
  WorldBossData data;
  data.Info.Scene = "7001";
  // Player "z" has rank 2, inside a band, but no damage, so both the rank and the band must be
  // refused.
  for (auto [aid, rank, damage] : {std::tuple{"a", 1, 900}, std::tuple{"b", 3, 500}, std::tuple{"c", 7, 10},
                                   std::tuple{"d", 11, 5}, std::tuple{"z", 2, 0}}) {
    PlayerWorldBossDamage& entry = data.Damages.emplace_back();
    entry.AID = aid;
    entry.Rank = rank;
    entry.Damage = damage;
  }
  EXPECT_EQ(data.GetRank("b"), 3);
  EXPECT_EQ(data.GetRank("z"), -1) << "no damage, no rank";
  EXPECT_EQ(data.GetRank("nobody"), -1);
  // The widest band (ranks 4 to 10) is band 1.
  EXPECT_EQ(data.GetPlayerWorldBossLevel("c"), 1);
  EXPECT_EQ(data.GetPlayerWorldBossLevel("b"), 2);
  EXPECT_EQ(data.GetPlayerWorldBossLevel("a"), 3);
  EXPECT_EQ(data.GetPlayerWorldBossLevel("d"), 0) << "outside every band";
  EXPECT_EQ(data.GetPlayerWorldBossLevel("z"), 0);
  data.Info.Scene = "7003";
  EXPECT_EQ(data.GetPlayerWorldBossLevel("a"), 0) << "no rows for the stage";
}

TEST_F(WorldBossManagerTest, TheNextRebirthIsTheComingMidnightOnlyWhileTheCopyIsTodays) {
  const DateTime now(2025, 3, 4, 15, 20);
  auto data = std::make_shared<WorldBossData>();
  data->Info.EndTime = DateTime(2025, 3, 5);
  bosses().SetWorldBossData(data);
  EXPECT_EQ(bosses().GetNextReBornTime(now), DateTime(2025, 3, 5));
  // The manager shares this object and does not copy it, so the change here reaches the held copy
  // without another SetWorldBossData.
  data->Info.EndTime = DateTime(2025, 3, 4);
  EXPECT_EQ(bosses().GetNextReBornTime(now), DateTime(2025, 3, 4)) << "yesterday's boss: today's midnight";
}

TEST_F(WorldBossManagerTest, TheGMRequestsSendTheirBodies) {
  bosses().GM_SetEndTime("7001", DateTime(2025, 3, 5), {});
  // The amount is past 32 bits, which shows that the body carries it at full width.
  bosses().GM_WorldBossDamage(5000000000);
  bosses().GM_NextBoss();
  const json::object endTime = http->Routes("WorldBossHandler.GM_SetEndTime").at(0).body;
  EXPECT_EQ(endTime.at("EndTime").as_int64(), DateTime(2025, 3, 5).ticks());
  EXPECT_EQ(endTime.at("Scene"), "7001");
  EXPECT_EQ(http->Routes("WorldBossHandler.GM_SetPlayerDamage").at(0).body.at("Damage").as_int64(), 5000000000);
  EXPECT_EQ(http->Routes("WorldBossHandler.GM_NextBoss").size(), 1u);
}

}  // namespace
