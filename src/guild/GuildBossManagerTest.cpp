/*
 * Loads small in-memory tables, signs in one account and checks the reward bands, the chain
 * arithmetic of the match model and the requests of GuildBossManager. Server answers are scripted
 * per route in http->replies and http->errors, and the sent bodies are read back through
 * http->Routes. The answers arrive within the call, so a test reads its captured variables on the
 * line after the request. The two suites on plain model rules use no fixture, as they need neither
 * tables nor an account.
 */
#include "guild/GuildBossManager.h"

#include "app/testing/AppTestFixture.h"
#include "engine/runtime/WallClock.h"
#include "events/model/ActivityData.h"
#include "events/model/ActivityStaticData.h"
#include "events/model/GuildBossRewardStaticData.h"
#include "foundation/core/TimeHelper.h"
#include "hero/model/AttributeStaticData.h"
#include "hero/model/CharacterStaticData.h"
#include "startup/AccountManager.h"
#include "tables/catalogue/SceneStaticData.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

using Container = Guild::GuildBoss::GuildBossContainer;
using Guild::GuildBoss::GuildBossData;
using Guild::GuildBoss::GuildBossInfo;
using Guild::GuildBoss::GuildBossRankings;

// The game clock at that time.
void At(DateTime inGameTime) {
  // The game clock runs ahead of UTC by the offset, so the offset comes off before the wall clock
  // is set. With an offset of 8, for instance, game time 10:00 sets 02:00 UTC.
  engine::WallClock::Set((inGameTime - std::chrono::hours(TimeHelper::TimeZoneUtcOffset)).ToSysTime());
}

// One guild boss activity "GB" whose chain is G1 (boss of 1000 HP), G2
// (2000 HP), G3 (5000 HP), and a stage "GX" whose boss is not in the
// character table; the account signed in as "S".
class GuildBossTest : public app_testing::AppTest {
 protected:
  // The reward table is not loaded here: the tests that need it bring their own rows.
  void SetUp() override {
    AppTest::SetUp();
    // At reads this static offset, so it has to hold its default before a test sets a time.
    TimeHelper::TimeZoneUtcOffset = TimeHelper::DefaultTimeZoneUtcOffset;
    ASSERT_TRUE(ActivityStaticData::InitStaticData("ID,Type,Count,EndTime\nGB,Gboss,2,2099-01-01\n", true));
    // The stage rows stand out of chain order on purpose: in row order the stage after G1 would be
    // G3, whereas the chain tests expect G2. GX names no activity, which keeps its boss out of the
    // GB chain.
    ASSERT_TRUE(SceneStaticData::InitStaticData(
        "ID,SceneType,Activity,BossID,MinLevel,MaxLevel\n"
        "G2,13,GB,B2,20,30\nG1,13,GB,B1,10,30\nG3,13,GB,B3,30,40\nGX,13,,NOBODY,1,1\n",
        true));
    ASSERT_TRUE(CharacterStaticData::InitStaticData("ID,ATTRIBUTE_ID\nB1,A1\nB2,A2\nB3,A3\n", true));
    ASSERT_TRUE(AttributeStaticData::InitStaticData("ID,MAX_HP\nA1,1000\nA2,2000\nA3,5000\n", true));
    root = std::make_unique<AccountManager>();
    root->AccountData = std::make_shared<::AccountData>();
    root->AccountData->Info->_id = "S";
  }
  void TearDown() override {
    // The account root goes before the tables, so that nothing it owns is still alive when the
    // rows are cleared.
    root.reset();
    GuildBossRewardStaticData::ClearStaticData();
    AttributeStaticData::ClearStaticData();
    CharacterStaticData::ClearStaticData();
    SceneStaticData::ResetForTests();
    ActivityStaticData::ResetForTests();
    // The clock set through At is global and would otherwise stay fixed for the tests that run
    // next.
    engine::WallClock::UseSystemClock();
    AppTest::TearDown();
  }
  GuildBossManager& bosses() { return *root->GuildBossManager; }
  // Sets the stage and the damage only; the score, week and times keep the values of a new side.
  static GuildBossInfo On(const char* inScene, int64_t inDamage = 0) {
    GuildBossInfo info;
    info.Scene = inScene;
    info.Damage = inDamage;
    return info;
  }

  std::unique_ptr<AccountManager> root;
};

// A row gives only the last rank of its band, and the load works out the first from the next lower
// rank of the same stage. G1 has 1, 3 and 10, so its bands are 1 to 1, 2 to 3 and 4 to 10; G2 has
// 3 and 50, so 1 to 3 and 4 to 50. The list then runs from the highest Rank down: 50, 10, 3, 3, 1.
TEST_F(GuildBossTest, TheRewardLoadGivesEachStageGaplessBandsAndListsTheWidestFirst) {
  ASSERT_TRUE(GuildBossRewardStaticData::InitStaticData(
      "Rank,Scene,OnTime\n10,G1,4\n1,G1,4\n3,G1,4\n3,G2,6\n50,G2,6\n", true));
  std::vector<std::pair<std::string, int32_t>> order;
  for (const GuildBossRewardStaticData& row : GuildBossRewardStaticData::s_StaticDataList)
    order.emplace_back(row.Scene + ":" + std::to_string(row.MinRank), row.Rank);
  const std::vector<std::pair<std::string, int32_t>> expected = {{"G2:4", 50}, {"G1:4", 10}, {"G1:2", 3}, {"G2:1", 3},
                                                                 {"G1:1", 1}};
  ASSERT_EQ(order.size(), expected.size());
  for (std::size_t i = 0; i < order.size(); ++i) {
    if (order[i].second == 3) continue;  // the two rank-3 rows keep no defined order
    EXPECT_EQ(order[i], expected[i]) << i;
  }

  struct Case {
    int32_t rank;
    std::vector<int32_t> matching;  // the Rank of each G1 row that holds it
  };
  // Rank 2 has no row of its own and falls in the band 2 to 3. Rank 10 is the inclusive upper
  // edge, and 11 and -1 lie outside the three bands. Collecting the matches, not just the first,
  // also shows that the bands do not overlap.
  for (const Case& c : {Case{2, {3}}, Case{1, {1}}, Case{10, {10}}, Case{11, {}}, Case{-1, {}}}) {
    std::vector<int32_t> matching;
    for (const GuildBossRewardStaticData& row : GuildBossRewardStaticData::s_StaticDataList)
      if (row.Scene == "G1" && row.CheckInRank(c.rank)) matching.push_back(row.Rank);
    EXPECT_EQ(matching, c.matching) << "rank " << c.rank;
  }
  EXPECT_EQ(GuildBossRewardStaticData::GetKillBossRewardDrop("G2", 2)->MinRank, 1) << "each stage counts its own bands";
  // Past the last band the row lookup gives a null pointer and the item lookup an empty optional,
  // so a caller has to check before using either.
  EXPECT_EQ(GuildBossRewardStaticData::GetKillBossRewardDrop("G1", 11), nullptr);
  EXPECT_EQ(GuildBossRewardStaticData::GetRewardDropItems("G1", 11, true, ""), std::nullopt);
  EXPECT_EQ(GuildBossRewardStaticData::GetRewardOnTimeValue("G2"), 6);
  EXPECT_EQ(GuildBossRewardStaticData::GetRewardOnTimeValue("none"), 0);
}

// The limit is OnTime in hours, compared after five minutes are taken off. For G1 with 4 hours,
// 4:05 counts as 4:00 and is on time, while 4:06 counts as 4:01 and is late. For GX, 0:06 counts
// as 0:01, which is already over its limit of 0.
TEST_F(GuildBossTest, TheOnTimeTestTakesFiveMinutesOffTheEnd) {
  ASSERT_TRUE(GuildBossRewardStaticData::InitStaticData("Rank,Scene,OnTime\n1,G1,4\n", true));
  const DateTime start(2025, 3, 4, 10, 0);
  EXPECT_TRUE(GuildBossRewardStaticData::IsSceneOnTime("G1", start, start + std::chrono::hours(4) + std::chrono::minutes(5)));
  EXPECT_FALSE(GuildBossRewardStaticData::IsSceneOnTime("G1", start, start + std::chrono::hours(4) + std::chrono::minutes(6)));
  EXPECT_FALSE(GuildBossRewardStaticData::IsSceneOnTime("GX", start, start + std::chrono::minutes(6)))
      << "a stage without rows has the limit 0";
  // 10:07 gives midnight of the same day: the time of day is dropped.
  EXPECT_EQ(GuildBossRewardStaticData::GetReBornBossStartTime(start + std::chrono::minutes(7)), DateTime(2025, 3, 4));
}

// The score is the full HP of the bosses before the stage plus the damage on the current one: for
// G3 it is 1000 + 2000 + 150 = 3150, for G1 just 150. The HP of the whole chain is 1000 + 2000 +
// 5000 = 8000, whichever stage is asked.
TEST_F(GuildBossTest, TheChainSumsBeatenBossesByStageIdentity) {
  const std::string versions = root->AccountData->VersionControlInfo;
  EXPECT_EQ(On("G3", 150).GetNowScore(versions), 3150);
  EXPECT_EQ(On("G1", 150).GetNowScore(versions), 150);
  EXPECT_EQ(On("G1").GetAllBossHP(versions), 8000);
  EXPECT_EQ(On("G1").GetNextLevelSceneStaticData(versions)->ID, "G2");
  EXPECT_EQ(On("G3").GetNextLevelSceneStaticData(versions), nullptr);

  // A boss without a character row falls back to sMaxHP, so its remaining HP is still defined.
  GuildBossInfo missing = On("GX", 9);
  EXPECT_EQ(missing.BossMaxHP(), GuildBossInfo::sMaxHP);
  EXPECT_EQ(missing.NowHP(), GuildBossInfo::sMaxHP - 9);
  GuildBossInfo felled = On("G1", 1001);
  // Overkill is not clamped: 1000 - 1001 leaves -1, so code that shows or tests the HP must expect
  // values below zero.
  EXPECT_EQ(felled.NowHP(), -1);
  EXPECT_FALSE(felled.CanPlay(*SceneStaticData::GetStaticData("G1")));
  // With 999 damage one HP is left and the stage is still open. The next check fails on the stage
  // alone, since a side on G1 cannot play G2 even with its boss unhurt.
  EXPECT_TRUE(On("G1", 999).CanPlay(*SceneStaticData::GetStaticData("G1")));
  EXPECT_FALSE(On("G1").CanPlay(*SceneStaticData::GetStaticData("G2")));
}

// A new side carries -1 and the year 1990 as markers for unset, not zeros, so a comparison with 0
// does not find an unset week or time.
TEST(GuildBossInfoRules, ANewSideAndTheWinTest) {
  const GuildBossInfo fresh;
  EXPECT_EQ(fresh.Week, -1);
  EXPECT_EQ(fresh.FastestSecond, -1);
  EXPECT_EQ(fresh.StartTime, DateTime(1990, 1, 1));
  EXPECT_EQ(fresh.EndTime, DateTime(1990, 1, 1));
  EXPECT_FALSE(fresh.IsPassed());

  GuildBossInfo own, other;
  own.NowScore = 5;
  other.NowScore = 4;
  // A side without an opponent wins.
  EXPECT_TRUE(own.IsWin(nullptr));
  EXPECT_TRUE(own.IsWin(&other));
  EXPECT_FALSE(other.IsWin(&own));
  // Both scores are now 5 and only the start times differ, which shows that an earlier start does
  // not break a tie.
  other.NowScore = 5;
  other.StartTime = DateTime(2025, 1, 1);
  EXPECT_FALSE(own.IsWin(&other)) << "a tie is no win for either side";
  EXPECT_FALSE(other.IsWin(&own));
}

// The rank is the position in the list counted from 1, without sorting: S has the most damage,
// 999, but stands third and gets 3. An account that is not listed gets -1.
TEST(GuildBossDataRules, TheRankIsThePlaceAsSentAndANewBossKeepsTheWeeksDamage) {
  GuildBossData data;
  for (const char* id : {"A", "B", "S"}) data.Damages.emplace_back().AID = id;
  data.Damages[0].Damage = 1;
  data.Damages[2].Damage = 999;
  EXPECT_EQ(data.GetRank("S"), 3);
  EXPECT_EQ(data.GetRank("Z"), -1);

  data.Damages[2].MaxDamage = 50;
  data.Damages[2].AllDamage = 2000;
  // Changing the boss clears the figures that belong to one boss, Damage and MaxDamage, and leaves
  // the running total in AllDamage.
  data.Damages[2].ChangeBoss("G2");
  EXPECT_EQ(data.Damages[2].GBossID, "G2");
  EXPECT_EQ(data.Damages[2].Damage, 0);
  EXPECT_EQ(data.Damages[2].MaxDamage, 0);
  EXPECT_EQ(data.Damages[2].AllDamage, 2000);
}

// Three queries in a row: one that stores a match, one that fails and one whose reply holds no
// match. Each starts from what the previous one left behind.
TEST_F(GuildBossTest, AFailedMatchQueryAnswersWithTheStoredMatch) {
  http->replies["GuildBossHandler.QueryGuildBossDatas"] =
      boost::json::parse(R"({"Data":{"Info":{"Scene":"G2","Damage":7,"NowScore":1007},"Damages":[{"AID":"S"}]}})")
          .as_object();
  const Container* answered = nullptr;
  const WWWError* error = nullptr;
  bosses().QueryGuildBossDatas([&](const WWWError* e, const Container* c) { error = e, answered = c; });
  ASSERT_NE(answered, nullptr);
  ASSERT_TRUE(bosses().GuildBossContainer().Data);
  EXPECT_EQ(bosses().GuildBossContainer().Data->Info.Damage, 7);
  EXPECT_EQ(bosses().GuildBossContainer().Data->Info.Week, -1) << "a missing field keeps the new value";

  http->errors["GuildBossHandler.QueryGuildBossDatas"] = "NoGuildBoss";
  // Cleared so that a pointer left from the first query cannot pass for the second answer.
  answered = nullptr;
  bosses().QueryGuildBossDatas([&](const WWWError* e, const Container* c) { error = e, answered = c; });
  EXPECT_EQ(error, nullptr);
  ASSERT_NE(answered, nullptr);
  ASSERT_TRUE(answered->Data) << "the stored match is passed on";
  EXPECT_EQ(answered->Data->Info.Scene, "G2");

  http->errors.clear();
  // An empty reply is a success and is stored whole, so it empties the match, unlike the failure
  // above. The null callback shows that the query can be sent for its stored result alone.
  http->replies["GuildBossHandler.QueryGuildBossDatas"] = {};
  bosses().QueryGuildBossDatas(nullptr);
  EXPECT_FALSE(bosses().GuildBossContainer().Data) << "an answer without a match replaces the stored one";
}

// A granted check at 10:00:00 holds G1 until 10:00:30, so 10:00:29 is refused, while G2 has its
// own entry and is granted.
TEST_F(GuildBossTest, TheRankingGuardHoldsEachStageForThirtySeconds) {
  const SceneStaticData& g1 = *SceneStaticData::GetStaticData("G1");
  const SceneStaticData& g2 = *SceneStaticData::GetStaticData("G2");
  At(DateTime(2025, 3, 4, 10, 0));
  EXPECT_TRUE(bosses().IsNeedQueryGuildBossRank(g1));
  At(DateTime(2025, 3, 4, 10, 0, 29));
  EXPECT_FALSE(bosses().IsNeedQueryGuildBossRank(g1));
  EXPECT_TRUE(bosses().IsNeedQueryGuildBossRank(g2));

  // Starts at 99 because the held-back answer has zero entries: from 0 the test could not tell
  // that answer from a callback that never ran.
  std::size_t entries = 99;
  bosses().QueryGuildBossRanking(g1, [&](const WWWError* e, const GuildBossRankings* r) {
    ASSERT_EQ(e, nullptr);
    ASSERT_NE(r, nullptr);
    entries = r->Guilds.size();
  });
  EXPECT_EQ(entries, 0u);
  EXPECT_TRUE(http->Routes("GuildBossHandler.QueryGuildBossRanking").empty()) << "held back: nothing is sent";

  // The refusals at 10:00:29 have not restarted the wait, or G1 would be held until 10:00:59. The
  // guard is not asked separately here, since a granted check would use up the turn that the query
  // itself needs.
  At(DateTime(2025, 3, 4, 10, 0, 31));
  http->replies["GuildBossHandler.QueryGuildBossRanking"] =
      boost::json::parse(R"({"Guilds":[{"Name":"a"},{"Name":"b"}]})").as_object();
  bosses().QueryGuildBossRanking(g1, [&](const WWWError*, const GuildBossRankings* r) { entries = r ? r->Guilds.size() : 0; });
  EXPECT_EQ(entries, 2u);
  EXPECT_EQ(http->Routes("GuildBossHandler.QueryGuildBossRanking").back().body.at("Scene"), "G1");
}

// Activity GB allows two joins. Without an activity record none counts as used; a record with
// Count 2 uses up both, and as the table names no reset price there is nothing left to buy.
TEST_F(GuildBossTest, TheJoinReminderNeedsAMatchAndAJoinOrAReset) {
  EXPECT_FALSE(bosses().IsCanPlayAnyGuildBoss()) << "no match";
  bosses().GuildBossContainer().Data = GuildBossData(On("G1"));
  EXPECT_TRUE(bosses().IsCanPlayAnyGuildBoss()) << "two joins, none used";
  ActivityData& used = root->AccountData->ActivityDatas.emplace_back();
  used.Activity = "GB";
  used.Count = 2;
  EXPECT_FALSE(bosses().IsCanPlayAnyGuildBoss()) << "no joins left and no reset price";
}

TEST_F(GuildBossTest, GMRequestsSendTheirKeysAndTheDamageReplyReplacesTheOwnSide) {
  bosses().GuildBossContainer().Data = GuildBossData(On("G1", 5));
  // This entry marks the old side: its absence at the end shows that the whole side was replaced
  // and not just the damage figure.
  bosses().GuildBossContainer().Data->Damages.emplace_back().AID = "S";
  const DateTime end(2025, 3, 4, 12, 0);
  bosses().GM_SetEndTime("G1", end, nullptr);
  // Copied out, so the checks below do not depend on how long the list from Routes lives.
  const boost::json::object sent = http->Routes("GuildBossHandler.GM_SetEndTime").back().body;
  // The time travels as a tick count, not as text.
  EXPECT_EQ(sent.at("EndTime").to_number<int64_t>(), end.ticks());
  EXPECT_EQ(sent.at("Scene"), "G1");
  bosses().GM_SetGildBPoint(30, nullptr);
  EXPECT_EQ(http->Routes("GuildBossHandler.GM_SetGildBPoint").back().body.at("BPoint"), 30);

  http->replies["GuildBossHandler.GM_GuildBossDamage"] =
      boost::json::parse(R"({"Scene":"G2","Damage":40})").as_object();
  bool called = false;
  // The callback runs even when the returned side is for another stage and is not stored.
  bosses().GM_GuildBossDamage("G2", 40, [&] { called = true; });
  EXPECT_TRUE(called);
  EXPECT_EQ(bosses().GuildBossContainer().Data->Info.Damage, 5) << "another stage changes nothing";
  http->replies["GuildBossHandler.GM_GuildBossDamage"] =
      boost::json::parse(R"({"Scene":"G1","Damage":40})").as_object();
  bosses().GM_GuildBossDamage("G1", 40, nullptr);
  EXPECT_EQ(bosses().GuildBossContainer().Data->Info.Damage, 40);
  EXPECT_TRUE(bosses().GuildBossContainer().Data->Damages.empty());
}

}  // namespace
