/*
 * Checks the quest manager against scripted replies and a small quest table made for the purpose.
 * A test fills the held list or the account by hand, sets the reply with Answer or Refuse, calls
 * the manager and then looks at the list, the account, the items and the request bodies. Replies
 * are handled before the call returns, so the helpers read their results at once without pumping.
 * A reply that has been set keeps serving its route until another one replaces it.
 */
#include "quests/QuestManager.h"

#include "engine/testing/LogCapture.h"
#include "items/ItemManager.h"
#include "quests/testing/QuestFixture.h"
#include "social/FriendManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;

// The table in SetUp is loaded anew for every test, so a test may load its own over it, as the one
// on reports does.
class QuestManagerTest : public quest_testing::QuestTest {
 protected:
  void SetUp() override {
    // Comes first because it provides the account root that the last line of this function reads.
    QuestTest::SetUp();
    // Achievements are the rows with Days below 1.
    ASSERT_TRUE(QuestStaticData::InitStaticData(
        "ID,MainType,Type,Value,Value2,Condition,PreTasks,Days\n"
        "1,0,1,100,0,>=,0,1\n"      // daily: gain coins
        "3,0,86,5,0,>=,0,0\n"       // achievement: hero drinks
        "5,0,97,3,0,>=,0,1\n"       // daily: daily quests claimed
        "9,0,32,1201,3,>=,0,0\n"    // achievement: stage 1201 three times
        "11,0,39,5,0,>=,0,1\n"      // daily: friends gifted
        "12,0,38,1,0,>=,0,1\n"      // daily: guild check-in
        "20,0,75,5,0,>=,0,0\n"      // client-evaluated: account level 5
        "21,0,75,10,0,>=,20,0\n"    // the next step, after 20
        "22,2,75,5,0,>=,0,0\n"      // a carnival row: not the quest screen's
        "23,1,69,1,0,>=,0,0\n",     // a story row: guild membership
        true));
    // Borrowed from the root, which owns the manager.
    quests = root->QuestManager.get();
  }

  // Sets just the fields the manager works with; _id stays empty, since quests are found by
  // StaticID.
  static QuestData Held(int inID, int inValue, bool inRewarded = false) {
    QuestData quest;
    quest.StaticID = inID;
    quest.Value = inValue;
    quest.Rewarded = inRewarded;
    return quest;
  }
  // Keeps the list's order, so comparing the result checks the sorting as well as the contents.
  std::vector<int> HeldIDs() const {
    std::vector<int> ids;
    for (const QuestData& quest : quests->Quests) ids.push_back(quest.StaticID);
    return ids;
  }
  // The pointer is good until the list is changed or queried again; the tests call Find afresh for
  // each check.
  const QuestData* Find(int inID) const {
    for (const QuestData& quest : quests->Quests)
      if (quest.StaticID == inID) return &quest;
    return nullptr;
  }
  // A result of 1 shows both that the callback ran before the call returned and that it ran once.
  int Query() {
    int calls = 0;
    quests->QueryAllQuest([&calls] { ++calls; });
    return calls;
  }
  // Claims one quest; the callback's items, or none.
  std::optional<std::vector<ItemData>> Claim(int inID) {
    std::optional<std::vector<ItemData>> granted;
    bool called = false;
    // The value 0 does no harm: a single claim sends the id without checking locally whether the
    // quest is complete.
    quests->ComplateQuest(Held(inID, 0), [&](const std::vector<ItemData>* inItems) {
      called = true;
      if (inItems) granted = *inItems;
    });
    EXPECT_TRUE(called);
    return granted;
  }
  // One entry for each request, in the order sent, so a test can follow which frame each claim
  // chose.
  std::vector<std::string> FramesSent() const {
    std::vector<std::string> frames;
    for (const auto& body : Bodies("AccountHandler.SetHeadFrame")) frames.emplace_back(body.at("HeadFrame").as_string());
    return frames;
  }

  QuestManager* quests = nullptr;
};

TEST_F(QuestManagerTest, TheRoutesCarryTheirBodies) {
  Query();
  // Filled after the query, which may replace the list. Two complete quests are needed: 3 is
  // claimed alone, and 9, at 3 of 3, is still claimable, without which the claim for all would
  // send nothing.
  quests->Quests = {Held(3, 5), Held(9, 3)};
  Claim(3);
  // An empty callback is allowed; the manager tests it before each call.
  quests->ComplateAllQuest({});
  // The request layer adds the login's "DBID" to every request.
  EXPECT_THAT(Bodies("QuestHandler.QueryAllQuest"), ElementsAre(Json(R"({"AID":"acc-1","DBID":"1"})")));
  EXPECT_THAT(Bodies("QuestHandler.ComplateQuest"), ElementsAre(Json(R"({"StaticID":3,"AID":"acc-1","DBID":"1"})")));
  EXPECT_THAT(Bodies("QuestHandler.ComplateAllQuest"), ElementsAre(Json(R"({"AID":"acc-1","DBID":"1"})")));
}

TEST_F(QuestManagerTest, CompletedQuestsSortFirstAndUnknownRowsLast) {
  // Quests 3 (5 of 5) and 9 (3 of 3) are complete, 1 and 5 are at 0, and 77 has no row. The order
  // given mixes all three groups.
  quests->Quests = {Held(77, 1), Held(5, 0), Held(3, 5), Held(9, 3), Held(1, 0)};
  quests->SortQuests();
  EXPECT_THAT(HeldIDs(), ElementsAre(3, 9, 1, 5, 77));
}

TEST_F(QuestManagerTest, AQueryRebuildsTheListWithTheClientsOwnQuests) {
  // Bit 1 must be gone afterwards, since the answer's bits replace the old ones instead of being
  // merged with them.
  account().QuestProgress.Progress = Bits({1});
  account().GuildCheckinData = Guild::GuildCheckinData{.Checkined = true};
  // Membership is what row 23 is valued from, so it comes out at 1 and complete.
  account().Info->Guild = "g1";
  FriendData gifted;
  gifted.FriendInfo = FriendInfo{};
  // One social friend gifted now and one of the two game friends below make 2 for row 11; the
  // default game friend has no gift of today.
  gifted.FriendInfo->LastGift = TimeHelper::NowTime();
  account().Friends = {gifted};
  root->FriendManager->GameFriendData = NetGameFriendData{};
  GameFriendData gameFriend;
  gameFriend.LastGift = TimeHelper::NowTime();
  root->FriendManager->GameFriendData->Friends = {gameFriend, GameFriendData{}};
  // Not in the answer, so it must vanish from the list.
  quests->Quests = {Held(3, 99)};
  Answer("QuestHandler.QueryAllQuest", R"({"QuestProgress":{"Progress":")" + Bits({20}) +
                                           R"("},"Quests":[{"StaticID":1,"Value":40},{"StaticID":11,"Value":0},
                                           {"StaticID":12,"Value":0},{"StaticID":20,"Value":0},{"StaticID":88,"Value":3}]})");

  // The order checked below follows the new values, not the server's zeros: 12 at 1 of 1, 20 at 6
  // of 5 and 23 at 1 of 1 are complete, while 1 at 40 of 100, 11 at 2 of 5 and 21 at 6 of 10 are
  // open.
  EXPECT_EQ(Query(), 1);

  EXPECT_EQ(account().QuestProgress.Progress, Bits({20}));
  // Row 20's own bit is set (no client quest made for it, but the server's
  // copy is valued); 21 is open now; 22 is a carnival row; 88 is unknown.
  EXPECT_THAT(HeldIDs(), ElementsAre(12, 20, 23, 1, 11, 21, 88));
  EXPECT_EQ(Find(1)->Value, 40) << "the server's value";
  EXPECT_EQ(Find(11)->Value, 2) << "friends gifted today, both kinds";
  EXPECT_EQ(Find(12)->Value, 1) << "checked in today";
  EXPECT_EQ(Find(20)->Value, 6) << "valued from the account";
  EXPECT_EQ(Find(21)->Value, 6);
  // No _id, because the client made this quest itself.
  EXPECT_TRUE(Find(21)->_id.empty());
  EXPECT_EQ(Find(23)->Value, 1);
  EXPECT_EQ(Find(3), nullptr) << "the old list is gone";

  // The report adds 500 to the local 40. The second query gets the same answer again, which brings
  // the value back to 40.
  quests->ProcessQuestProgress(QuestType::GetMoney, 500, 0);
  EXPECT_EQ(Find(1)->Value, 540);
  Query();
  EXPECT_EQ(Find(1)->Value, 40) << "a query replaces reported values";
}

TEST_F(QuestManagerTest, AFailedQueryChangesNothing) {
  account().QuestProgress.Progress = Bits({3});
  quests->Quests = {Held(3, 5)};
  // The refusal must keep both the list and the bits, yet still run the callback once.
  Refuse("QuestHandler.QueryAllQuest", "Error No Version");
  EXPECT_EQ(Query(), 1);
  EXPECT_THAT(HeldIDs(), ElementsAre(3));
  EXPECT_EQ(account().QuestProgress.Progress, Bits({3}));
}

TEST_F(QuestManagerTest, ClaimingOneQuestPaysMarksAndChoosesTheFrameFromTheBitsBefore) {
  // Bit 3 alone makes one finished achievement, and the answer's bits 3 and 9 make two. The frame
  // sent tells which of the two sets was counted.
  account().QuestProgress.Progress = Bits({3});
  quests->Quests = {Held(9, 3), Held(5, 0), Held(3, 5, true)};
  Answer("QuestHandler.ComplateQuest", R"({"QuestProgress":{"Progress":")" + Bits({3, 9}) +
                                           R"("},"Rewards":{"Items":[{"_StaticID":"3001","Count":2}]}})");

  std::optional<std::vector<ItemData>> granted = Claim(9);

  ASSERT_TRUE(granted);
  ASSERT_EQ(granted->size(), 1u);
  EXPECT_TRUE(Find(9)->Rewarded);
  EXPECT_EQ(account().QuestProgress.Progress, Bits({3, 9}));
  ASSERT_NE(root->ItemManager->GetItemByID("3001"), nullptr);
  EXPECT_EQ(root->ItemManager->GetItemByID("3001")->Count, 2);
  EXPECT_THAT(FramesSent(), ElementsAre("1")) << "one achievement before this claim";
  // Row 9 has Days 0, so its claim sends no report to quest 5, which counts daily claims.
  EXPECT_EQ(Find(5)->Value, 0) << "an achievement claim counts no daily quest";

  // This answer carries no rewards, and the claim still goes through. The bits held before it are
  // 3 and 9, hence frame 2; quest 1 has Days 1, so quest 5 moves from 0 to 1.
  Answer("QuestHandler.ComplateQuest", R"({"QuestProgress":{"Progress":")" + Bits({1, 3, 9}) + R"("}})");
  Claim(1);
  EXPECT_EQ(Find(5)->Value, 1) << "a daily claim counts";
  EXPECT_THAT(FramesSent(), ElementsAre("1", "2"));
}

TEST_F(QuestManagerTest, AClaimForAQuestNoLongerHeldIsStillApplied) {
  // Quest 1 is claimed below but not held, so there is nothing to mark. Its Days value comes from
  // the table, and that is enough to count it for quest 5.
  quests->Quests = {Held(5, 0)};
  Answer("QuestHandler.ComplateQuest", R"({"QuestProgress":{"Progress":")" + Bits({1}) +
                                           R"("},"Rewards":{"Items":[{"_StaticID":"3001","Count":1}]}})");
  std::optional<std::vector<ItemData>> granted = Claim(1);
  ASSERT_TRUE(granted);
  EXPECT_EQ(granted->size(), 1u);
  EXPECT_EQ(account().QuestProgress.Progress, Bits({1}));
  EXPECT_NE(root->ItemManager->GetItemByID("3001"), nullptr);
  EXPECT_EQ(Find(5)->Value, 1) << "the claimed row was a daily quest";
  EXPECT_THAT(FramesSent(), ElementsAre("1"));
}

TEST_F(QuestManagerTest, AFailedClaimAnswersNone) {
  quests->Quests = {Held(3, 5)};
  // A refused claim stops before the marking and the frame, so neither may show up below.
  Refuse("QuestHandler.ComplateQuest", "Error Rewarded");
  EXPECT_FALSE(Claim(3));
  EXPECT_FALSE(Find(3)->Rewarded);
  EXPECT_TRUE(FramesSent().empty());
}

TEST_F(QuestManagerTest, ClaimingAllSendsOnlyWhenSomethingIsClaimable) {
  // Nothing here can be claimed: 3 is complete but already paid, and 9 stands at 1 of 3. The
  // callback must run at once with null and no request may go out.
  quests->Quests = {Held(3, 5, true), Held(9, 1)};
  int calls = 0;
  bool gotNone = false;
  quests->ComplateAllQuest([&](const std::vector<ItemData>* inItems) {
    ++calls;
    gotNone = inItems == nullptr;
  });
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(gotNone);
  EXPECT_TRUE(http->sent.empty());

  // At 100 of 100 and not yet paid, this one quest is enough for the request to be sent.
  quests->Quests.push_back(Held(1, 100));
  // Of these bits, 3, 9 and 20 belong to achievements and 1 to a daily quest. Frame 3 is possible
  // only if the new bits are stored before the frame is chosen.
  Answer("QuestHandler.ComplateAllQuest", R"({"QuestProgress":{"Progress":")" + Bits({1, 3, 9, 20}) +
                                              R"("},"Rewards":{"Items":[{"_StaticID":"3001","Count":4}]}})");
  std::optional<std::vector<ItemData>> granted;
  quests->ComplateAllQuest([&](const std::vector<ItemData>* inItems) {
    if (inItems) granted = *inItems;
  });
  ASSERT_TRUE(granted);
  EXPECT_EQ(account().QuestProgress.Progress, Bits({1, 3, 9, 20}));
  EXPECT_EQ(root->ItemManager->GetItemByID("3001")->Count, 4);
  EXPECT_THAT(FramesSent(), ElementsAre("3")) << "three achievements after the claim";
  EXPECT_FALSE(Find(1)->Rewarded) << "the next query brings the marks";
  EXPECT_EQ(Find(5), nullptr);
}

TEST_F(QuestManagerTest, AchievementsCountActiveRowsBelowOneDay) {
  ::QuestProgress progress;
  // Row 22 is not listed on the quest screen and still counts, since only Days and the presence of
  // a row matter here.
  progress.Progress = Bits({1, 3, 9, 22, 40});
  EXPECT_EQ(QuestManager::ComplateAchievementCount(progress, ""), 3) << "3, 9 and 22; 1 is daily, 40 has no row";
  EXPECT_EQ(QuestManager::ComplateAchievementCount(::QuestProgress{}, ""), 0);
}

TEST_F(QuestManagerTest, AReportAppliesByTypeKeyAndCondition) {
  // Replaces the table from SetUp, so ids 1 to 6 mean other rows in this test. Rows 4, 5 and 6
  // have types that keep one figure, one for each condition.
  ASSERT_TRUE(QuestStaticData::InitStaticData(
      "ID,Type,Value,Value2,Condition\n"
      "1,32,1201,3,>=\n"
      "2,1,100,0,>=\n"
      "3,1,100,0,==\n"
      "4,39,5,0,>=\n"
      "5,46,5,0,<=\n"
      "6,39,5,0,==\n",
      true));
  // The first three fields make the quest, the next three the report; applied is the expected
  // return value and after the expected Value.
  struct Case {
    int id;
    int value;
    bool rewarded;
    QuestType type;
    int value1;
    int value2;
    bool applied;
    int after;
  };
  // Row 1 takes its key 1201 and goes past its target, 3 + 2 = 5, but ignores 1202. Row 2 ignores
  // the second number, 150 + 50 = 200, and counts on when already rewarded. Row 3 stops at exactly
  // 100, while 90 + 5 = 95 is still open. Row 4 keeps the higher of 4 and 3 and reports true
  // although nothing changed, row 5 drops from 9 to 3, and row 6 takes the latest figure.
  const Case cases[] = {
      {1, 0, false, QuestType::Stage_Count, 1201, 1, true, 1},
      {1, 0, false, QuestType::Stage_Count, 1202, 1, false, 0},
      {1, 3, false, QuestType::Stage_Count, 1201, 2, true, 5},
      {2, 0, true, QuestType::GetMoney, 500, 0, true, 500},
      {2, 0, false, QuestType::GetMoney, 0, 0, false, 0},
      {2, 0, false, QuestType::CostMoney, 500, 0, false, 0},
      {2, 150, false, QuestType::GetMoney, 50, 9, true, 200},
      {3, 100, false, QuestType::GetMoney, 5, 0, false, 100},
      {3, 90, false, QuestType::GetMoney, 5, 0, true, 95},
      {4, 4, false, QuestType::SendEnergy, 3, 0, true, 4},
      {4, 4, false, QuestType::SendEnergy, 6, 0, true, 6},
      {5, 0, false, QuestType::PVE_DmgRate, 3, 0, true, 0},
      {5, 9, false, QuestType::PVE_DmgRate, 3, 0, true, 3},
      {6, 2, false, QuestType::SendEnergy, 4, 0, true, 4},
      {77, 0, false, QuestType::GetMoney, 5, 0, false, 0},
  };
  for (const Case& c : cases) {
    // A new quest for each case, so no case starts from the value another one left.
    QuestData quest = Held(c.id, c.value, c.rewarded);
    EXPECT_EQ(QuestManager::ProcessQuestProgress(&quest, c.type, c.value1, c.value2), c.applied)
        << "quest " << c.id << " at " << c.value << " with " << QuestTypeName(c.type) << " " << c.value1;
    EXPECT_EQ(quest.Value, c.after) << "quest " << c.id << " at " << c.value << " with " << c.value1;
  }
  EXPECT_FALSE(QuestManager::ProcessQuestProgress(nullptr, QuestType::GetMoney, 1, 0));

  // Two quests share row 2 and both take the report, the rewarded one going from 7 to 17. The row
  // 1 quest between them is of another type and is left out of the result, whose pointers must
  // lead into this very list.
  std::vector<QuestData> list = {Held(2, 0), Held(1, 0), Held(2, 7, true)};
  std::vector<QuestData*> applied = QuestManager::ProcessQuestProgress(list, QuestType::GetMoney, 10, 0);
  ASSERT_EQ(applied.size(), 2u);
  EXPECT_EQ(applied[0], &list[0]);
  EXPECT_EQ(list[2].Value, 17);
}

TEST_F(QuestManagerTest, TheManagersReportReachesHeldQuestsAndIsLogged) {
  quests->Quests = {Held(1, 0), Held(9, 0)};
  engine::testing::LogCapture log;
  // Both held quests see the report, but only 9 has its type and key. The log line is written once
  // for the report, not once for each quest.
  quests->ProcessQuestProgress(QuestType::Stage_Count, 1201, 1);
  EXPECT_EQ(Find(9)->Value, 1);
  EXPECT_EQ(Find(1)->Value, 0);
  EXPECT_EQ(log.Count("[QuestManager] progress Stage_Count 1201 1"), 1);
}

}  // namespace
