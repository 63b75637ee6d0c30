/*
 * Checks the carnival's static tables and then the manager's caches. The first two tests load
 * small CSV texts and query the rows directly. The rest run on a fixture that loads quest rows,
 * fills the quest manager and lets canned replies answer the manager's requests. Those replies do
 * not arrive inside the call, so each step waits with Until before it looks at the result.
 */
#include "events/CarnivalManager.h"
#include "items/testing/ItemScreensFixture.h"
#include "quests/QuestManager.h"
#include "quests/model/QuestStaticData.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The rows in this file must follow these sixteen columns in order. In 501's row the blank between
// 0 and >= is GuideCondition_Stage, and the last value is the version that decides which carnival
// the quest belongs to.
constexpr const char* kQuestHeader =
    "ID,MainType,TypeString,SortValue,Type,Value,Value2,GuideCondition_Stage,Condition,PreTasks,Title,Info,Days,Icon,"
    "Drop,VersionControl\n";

// Pins down the edges of the tiers: just below, exactly on, between and past the last one.
TEST(CarnivalTiers, CurrentAndNextTierFollowTheFinishedCount) {
  // The row for Other has a count of 1, lower than any of V's, so it would surface in the first
  // cases if the version were ignored.
  ASSERT_TRUE(CarnivalRewardStaticData::InitStaticData(
      "VersionControl,ComplateCount,Drop\nV,10,D10\nV,30,D30\nV,100,D100\nOther,1,X\n", true));
  struct Case {
    int finished;
    const char* reward;
    int next;
  };
  // With tiers at 10, 30 and 100, a count of 9 has earned nothing, while 10 already earns D10. A
  // count of 35 has passed 30 but not 100, so it gives D30 and points to 100. From 100 on there is
  // no higher tier, and the next one stays the last.
  for (const Case& c : {Case{0, "", 10}, Case{9, "", 10}, Case{10, "D10", 30}, Case{35, "D30", 100},
                        Case{100, "D100", 100}, Case{120, "D100", 100}}) {
    // Names the finished count in a failure message, since all cases share the same checks.
    SCOPED_TRACE(c.finished);
    EXPECT_EQ(CarnivalRewardStaticData::GetReward("V", c.finished), c.reward);
    const CarnivalRewardStaticData* next = CarnivalRewardStaticData::GetNextReward("V", c.finished);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->ComplateCount, c.next);
  }
  // An unknown version gives an empty reward text but a null next row.
  EXPECT_EQ(CarnivalRewardStaticData::GetReward("None", 50), "");
  EXPECT_FALSE(CarnivalRewardStaticData::GetNextReward("None", 50));
  // The rows are static and outlive the test, so they are dropped before another test can find
  // them.
  CarnivalRewardStaticData::ClearStaticData();
}

TEST(CarnivalQuestRows, RowsAreFoundByVersionAndQuestIdText) {
  ASSERT_TRUE(QuestStaticData::InitStaticData(std::string(kQuestHeader) +
                                                  "501,2,T,1,1,10,0,,>=,0,A,B,1,I,9601,V\n"
                                                  "502,2,T,1,1,10,0,,>=,0,A,B,1,I,9601,V\n",
                                              true));
  // Each row has a purpose: 999 names a quest that was not loaded, and W repeats 501 with another
  // day, to show that the version is part of the key.
  ASSERT_TRUE(CarnivalQuestStaticData::InitStaticData(
      "VersionControl,QuestID,Day,Tab,ToogleName,Sort\nV,502,2,3,Tab3,1\nV,999,1,1,Tab1,2\nV,501,1,1,Tab1,3\n"
      "W,501,5,4,TabW,1\n",
      true));
  const CarnivalQuestStaticData* row = CarnivalQuestStaticData::GetStaticData("V", "502");
  ASSERT_TRUE(row);
  EXPECT_EQ(row->Day, 2);
  EXPECT_EQ(row->Tab, 3);
  EXPECT_EQ(CarnivalQuestStaticData::GetStaticData("W", "501")->Day, 5);
  EXPECT_FALSE(CarnivalQuestStaticData::GetStaticData("V", "503"));
  EXPECT_FALSE(CarnivalQuestStaticData::GetStaticData("X", "501"));

  const auto quests = CarnivalQuestStaticData::GetAllQuestStaticData("V");
  // V has three rows but only 502 and 501 resolve to quests. Their order here agrees with both the
  // file order and the Sort column.
  ASSERT_EQ(quests.size(), 2u) << "the row without a quest is left out";
  EXPECT_EQ(quests[0]->ID, 502);
  EXPECT_EQ(quests[1]->ID, 501);
  EXPECT_TRUE(CarnivalQuestStaticData::GetAllQuestStaticData("X").empty());
  CarnivalQuestStaticData::ClearStaticData();
}

// Shared setup for the manager tests, with helpers that turn the callback queries into plain
// calls.
class CarnivalCache : public item_testing::ItemScreensTest {
 protected:
  // The base setup runs first, as the account root is read from the game control afterwards.
  void SetUp() override {
    ItemScreensTest::SetUp();
    // One quest for version V, one for W and one with no version, so each carnival should pick
    // exactly one of the three.
    ASSERT_TRUE(QuestStaticData::InitStaticData(std::string(kQuestHeader) +
                                                    "501,2,T,1,1,10,0,,>=,0,A,B,1,I,9601,V\n"
                                                    "502,2,T,1,1,10,0,,>=,0,A,B,1,I,9601,W\n"
                                                    "503,0,T,1,1,10,0,,>=,0,A,B,1,I,9601,\n",
                                                true));
    root = GameControl::Instance()->AccountManager.get();
    root->QuestManager->Quests = {Quest(503, 1), Quest(501, 4), Quest(502, 7)};
  }
  static QuestData Quest(int32_t inID, int32_t inValue) {
    QuestData quest;
    quest.StaticID = inID;
    quest.Value = inValue;
    return quest;
  }
  CarnivalManager& Manager() { return *root->CarnivalManager; }
  std::shared_ptr<CarnivalTable> Table(bool inNewAccount) {
    std::shared_ptr<CarnivalTable> table;
    // Tells a null answer from no answer at all; checking the pointer alone could not.
    bool answered = false;
    Manager().QueryTable(inNewAccount, [&](std::shared_ptr<CarnivalTable> t) {
      table = t;
      answered = true;
    });
    // Waits before returning because the callback writes to this function's locals.
    EXPECT_TRUE(Until([&] { return answered; }));
    return table;
  }
  std::shared_ptr<CarnivalRecord> Record(bool inNewAccount) {
    std::shared_ptr<CarnivalRecord> record;
    bool answered = false;
    Manager().QueryRecord(inNewAccount, [&](std::shared_ptr<CarnivalRecord> r) {
      record = r;
      answered = true;
    });
    EXPECT_TRUE(Until([&] { return answered; }));
    return record;
  }
  ::AccountManager* root = nullptr;
};

// Separates the two things a table query does: the request is made once per variant, while the
// quest list is rebuilt each time.
TEST_F(CarnivalCache, TheTableIsAskedOnceAndItsQuestListRebuiltAtEachQuery) {
  Reply("CarnivalHandler.QueryTable", R"({"_id":"t1","QuestVersionID":"V"})");
  ASSERT_TRUE(Table(false));
  ASSERT_EQ(Manager().QuestDataList.size(), 1u);
  EXPECT_EQ(Manager().QuestDataList[0].StaticID, 501);
  EXPECT_EQ(Manager().QuestDataList[0].Value, 4);
  EXPECT_TRUE(Manager().QuestDataList_NewAccount.empty());
  ASSERT_TRUE(http->Last("CarnivalHandler.QueryTable"));
  EXPECT_EQ(http->Last("CarnivalHandler.QueryTable")->at("IsQueryNewAccount"), false);

  // A second entry for 501 is enough to tell a rebuilt list from a kept one: two entries now, but
  // still one request.
  root->QuestManager->Quests.push_back(Quest(501, 9));
  ASSERT_TRUE(Table(false));
  EXPECT_EQ(Manager().QuestDataList.size(), 2u) << "the cached table still rebuilds the list";
  EXPECT_EQ(http->Routes("CarnivalHandler.QueryTable").size(), 1u);

  // The other variant has its own slot, so it sends although the first table is cached, and its W
  // picks quest 502.
  Reply("CarnivalHandler.QueryTable", R"({"_id":"t2","QuestVersionID":"W"})");
  ASSERT_TRUE(Table(true));
  EXPECT_EQ(http->Last("CarnivalHandler.QueryTable")->at("IsQueryNewAccount"), true);
  ASSERT_EQ(Manager().QuestDataList_NewAccount.size(), 1u);
  EXPECT_EQ(Manager().QuestDataList_NewAccount[0].StaticID, 502);

  // Without this the cached t1 would answer and the refusal would never be met.
  Manager().ClearCache();
  Refuse("CarnivalHandler.QueryTable", "Error_ErrorData");
  EXPECT_FALSE(Table(false));
  EXPECT_FALSE(Manager().CarnivalTable);
}

// Guards against a reward that was claimed looking open again after a failed query.
TEST_F(CarnivalCache, AFailedRecordQueryKeepsTheClaimedRecordAndAnswersNull) {
  Reply("CarnivalHandler.QueryTable", R"({"_id":"t1","QuestVersionID":"V"})");
  ASSERT_TRUE(Table(false));
  Reply("CarnivalHandler.QueryRecord", R"({"TableID":"t1","IsRewarded":true})");
  ASSERT_TRUE(Record(false));
  ASSERT_TRUE(Record(false));
  EXPECT_EQ(http->Routes("CarnivalHandler.QueryRecord").size(), 2u) << "the record is asked every time";

  Refuse("CarnivalHandler.QueryRecord", "Error_ErrorData");
  EXPECT_FALSE(Record(false));
  ASSERT_TRUE(Manager().CarnivalRecord);
  EXPECT_TRUE(Manager().CarnivalRecord->IsRewarded);
  // The same refusal on the variant with nothing cached must leave it that way.
  EXPECT_FALSE(Record(true));
  EXPECT_FALSE(Manager().CarnivalRecord_NewAccount) << "no record is made up";
}

// Makes the same claim twice, refused and then granted, on a record that starts out unrewarded.
TEST_F(CarnivalCache, TheFinalClaimMarksTheRecordOnlyWhenThePaymentArrives) {
  Reply("CarnivalHandler.QueryRecord", R"({"TableID":"t1","IsRewarded":false})");
  ASSERT_TRUE(Record(true));
  Refuse("CarnivalHandler.Receive", "Error_ErrorNoReward");
  bool answered = false;
  // Starts as true so that the false checked below must come from the callback.
  bool paid = true;
  Manager().Receive(true, [&](const std::vector<ItemData>* inItems) {
    paid = inItems != nullptr;
    answered = true;
  });
  ASSERT_TRUE(Until([&] { return answered; }));
  EXPECT_FALSE(paid);
  EXPECT_FALSE(Manager().CarnivalRecord_NewAccount->IsRewarded);

  http->errors.clear();
  // An empty item list is still a grant: the callback gets a pointer to a list with nothing in it,
  // not null.
  Reply("CarnivalHandler.Receive", R"({"Items":[]})");
  // Reset, or the wait below would end at once on the answer to the first claim.
  answered = false;
  Manager().Receive(true, [&](const std::vector<ItemData>* inItems) {
    paid = inItems != nullptr;
    answered = true;
  });
  ASSERT_TRUE(Until([&] { return answered; }));
  EXPECT_TRUE(paid);
  EXPECT_TRUE(Manager().CarnivalRecord_NewAccount->IsRewarded);
  EXPECT_FALSE(Manager().CarnivalRecord) << "the other variant is untouched";
}

}  // namespace
