/*
 * Tests the row check and the table's groupings on hand-built data, then the managers against
 * canned server replies. The manager tests go through the order a caller has to keep: a record
 * query before its table is answered with null, and after it carries the table's id. The month
 * card's record, which needs no table, is tested for its single fetch.
 */
#include "events/AddGoldContinueManager.h"

#include "events/AddGoldRankManager.h"
#include "events/MonthCardManager.h"
#include "events/testing/EventsFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using events_testing::EventsTest;

// Each row is an id, the amount a day must reach, the number of such days, and its rewards, left
// empty here. r4 and r5 differ only in the days needed, 2 against 3.
AddGoldContinueTable Rows() {
  AddGoldContinueTable table;
  table.Settings = {{"r1", 100, 2, {}}, {"r2", 300, 1, {}}, {"r3", 100, 1, {}}, {"r4", 500, 2, {}}, {"r5", 500, 3, {}}};
  return table;
}

TEST(AddGoldContinueManager, RewardCheckCountsTheDaysThatReachTheRowsAmount) {
  const AddGoldContinueTable table = Rows();
  AddGoldContinueRecord record;
  record.DayOfGolds = {{"3", 500}, {"9", 800}, {"10", 100}};
  // "gone" has no row in the table, so its result shows which test runs first.
  record.RewardedIDs = {"r1", "gone"};
  const struct {
    const char* id;
    std::string_view result;
  } cases[] = {
      {"r4", ""},                      // two days reach 500, not adjacent
      {"r5", "Error_AddGoldDay"},      // three are needed
      {"r2", ""},                      // 300 on days 3 and 9
      {"r1", "Error_Rewarded"},        // claimed
      {"gone", "Error_Rewarded"},      // claimed comes before the search
      {"nope", "Error_Data"},
  };
  for (const auto& c : cases) EXPECT_EQ(AddGoldContinueManager::RewardCheck(c.id, table, record), c.result) << c.id;
}

TEST(AddGoldContinueTable, TiersKeepTheirFirstOccurrenceAndRowsTheirTableOrder) {
  AddGoldContinueTable table;
  table.Settings = {{"a", 100, 3, {}}, {"b", 300, 1, {}}, {"c", 100, 1, {}}};
  // The second 100 adds no key, and 100 stays ahead of 300 because row a comes first.
  EXPECT_EQ(table.TierKeys(), (std::vector<std::string>{"100", "300"}));
  const std::vector<AddGoldContinueData> rows = table.RowsOfTier("100");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].ID, "a");
  const auto map = table.GetMapByTargetGold();
  // Row c needs 1 day and row a needs 3, so c leads here although a leads in RowsOfTier.
  EXPECT_EQ(map.at(100).front().ID, "c") << "the map's lists go by days";
  AddGoldContinueRecord record;
  record.DayOfGolds = {{"45", 80}};
  EXPECT_EQ(record.GoldOfDay(45), 80);
  // A day without an entry reads as 0.
  EXPECT_EQ(record.GoldOfDay(46), 0);
}

class PerRunRecordTest : public EventsTest {};

TEST_F(PerRunRecordTest, RecordsOfOneRunWaitForTheTableAndSendItsId) {
  AddGoldContinueManager& continueDays = *root->AddGoldContinueManager;
  AddGoldRankManager& ranking = *root->AddGoldRankManager;
  int nulls = 0;
  // Forcing passes over a cached record but not over the missing table: both callbacks get null
  // within the call, and no request is counted.
  continueDays.QueryRecord(true, [&](std::shared_ptr<AddGoldContinueRecord> r) { nulls += r == nullptr; });
  ranking.QueryRecord(true, [&](std::shared_ptr<AddGoldRankRecord> r) { nulls += r == nullptr; });
  EXPECT_EQ(nulls, 2);
  EXPECT_EQ(Sent("AddGoldContinueHandler.QueryRecord") + Sent("AddGoldRankHandler.QueryRecord"), 0u);

  Answer("AddGoldContinueHandler.QueryTable", R"({"_id":"run7","Settings":[{"ID":"r1","TargetGold":100,"Day":1}]})");
  Answer("AddGoldContinueHandler.QueryRecord", R"({"DayOfGolds":{"70":100}})");
  Answer("AddGoldRankHandler.QueryTable",
         R"({"_id":"run8","SettingList":[{"Rank_Start":11,"Rank_End":50},{"Rank_Start":1,"Rank_End":10}]})");
  // The canned replies are delivered within the call, so the next lines can read the tables
  // without waiting.
  continueDays.QueryTable([](std::shared_ptr<AddGoldContinueTable>) {});
  ranking.QueryTable([](std::shared_ptr<AddGoldRankTable>) {});
  // The reply lists the band 11 to 50 before 1 to 10; the manager has sorted them.
  EXPECT_EQ(ranking.Table()->SettingList.front().Rank_Start, 1) << "bands by first place";
  continueDays.QueryRecord(false, [](std::shared_ptr<AddGoldContinueRecord>) {});
  ranking.QueryRecord(false, [](std::shared_ptr<AddGoldRankRecord>) {});
  EXPECT_EQ(LastBody("AddGoldContinueHandler.QueryRecord").at("TableID"), "run7");
  EXPECT_EQ(LastBody("AddGoldRankHandler.QueryRecord").at("TableID"), "run8");

  Answer("AddGoldContinueHandler.Receive", R"({"Items":[]})");
  continueDays.Receive("r1", [](const std::vector<ItemData>*) {});
  // Receive makes no check of its own, so the same row can be claimed again and succeed; marking
  // the record skips an id it already holds.
  continueDays.Receive("r1", [](const std::vector<ItemData>*) {});
  EXPECT_EQ(LastBody("AddGoldContinueHandler.Receive").at("ID"), "r1");
  EXPECT_EQ(continueDays.Record()->RewardedIDs, std::vector<std::string>{"r1"}) << "listed once";
}

TEST_F(PerRunRecordTest, TheMonthCardRecordIsFetchedOnceAndAFailureKeepsTheCache) {
  MonthCardManager& cards = *root->MonthCardManager;
  Refuse("MonthCardHandler.QueryMonthCardData");
  bool gotNull = false;
  cards.QueryMonthCardData([&](std::shared_ptr<MonthCardData> r) { gotNull = r == nullptr; });
  EXPECT_TRUE(gotNull);
  // With no data cached the surplus reads as 0 instead of failing.
  EXPECT_EQ(cards.MonthCardNormalSurplusDays(), 0);
  http->errors.clear();
  Answer("MonthCardHandler.QueryMonthCardData", R"({"MonthCardPaid":12.5})");
  cards.QueryMonthCardData([](std::shared_ptr<MonthCardData>) {});
  // Answered from the cache. The refused query cached nothing, so the one before this had to ask
  // again, which makes two requests for three calls.
  cards.QueryMonthCardData([](std::shared_ptr<MonthCardData>) {});
  EXPECT_EQ(Sent("MonthCardHandler.QueryMonthCardData"), 2u) << "the refused one and the first answer";
  ASSERT_NE(cards.MonthCardData, nullptr);
  EXPECT_FLOAT_EQ(cards.MonthCardData->MonthCardPaid, 12.5f);
}

}  // namespace
