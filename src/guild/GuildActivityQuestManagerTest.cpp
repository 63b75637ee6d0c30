/*
 * Runs the guild quest tables on small inline tables and the quest manager against a client that
 * records requests and answers each route from a prepared reply or error. The table tests script
 * the random float, so draws are repeatable. The request tests prepare a route first, then call
 * the manager and compare the callback, the cached optionals and the recorded bodies. They expect
 * callbacks to have run by the time the call returns, so a reply has to be set before the request
 * it serves.
 */
#include "guild/GuildActivityQuestManager.h"

#include "app/testing/AppTestFixture.h"
#include "foundation/core/BaseBitData.h"
#include "foundation/core/MathHelper.h"
#include "guild/model/GuildActivityQuestStaticData.h"
#include "items/ItemManager.h"
#include "items/model/ItemStaticData.h"
#include "quests/QuestManager.h"
#include "quests/model/QuestStaticData.h"
#include "quests/model/QuestType.h"
#include "startup/AccountManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;
using ActivityType = GuildActivityQuestStaticData::eGuildActivityQuestType;
using RewardType = GuildActivityQuestRewardStaticData::eGuildActivityQuestType;

// Keeps the order of the rows, so a match on the result also checks table order. The rows must not
// be null.
std::vector<int32_t> IDs(const std::vector<const GuildActivityQuestStaticData*>& inRows) {
  std::vector<int32_t> ids;
  for (const GuildActivityQuestStaticData* row : inRows) ids.push_back(row->ID);
  return ids;
}

class GuildActivityQuestTables : public ::testing::Test {
 protected:
  // The rows and the scripted floats are static and would outlive the test; without this, the next
  // test would start with them.
  void TearDown() override {
    GuildActivityQuestStaticData::ClearStaticData();
    GuildActivityQuestRewardStaticData::ClearStaticData();
    MathHelper::ClearScript();
  }
};

// The type 0 weights add up to 4 and end at 1, 2 and 4 in table order, so 2.5 passes rows 1 and 2
// and lands on row 3. A draw equal to an end still belongs to that row: 1.0 gives row 1, not row
// 2. Row 9 is of type 1, and its weight of 50 takes no part.
TEST_F(GuildActivityQuestTables, TheDrawWalksTheWeightsInTableOrder) {
  ASSERT_TRUE(GuildActivityQuestStaticData::InitStaticData(
      "ID,Type,Weight\n1,0,1\n2,0,1\n9,1,50\n3,0,2\n", true));
  struct Case {
    float r;
    int32_t drawn;
  };
  for (const Case& c : {Case{2.5f, 3}, Case{1.0f, 1}, Case{1.5f, 2}, Case{0.0f, 1}}) {
    MathHelper::ScriptRandomFloat({c.r});
    const GuildActivityQuestStaticData* row = GuildActivityQuestStaticData::GetNewQuest("");
    ASSERT_NE(row, nullptr) << c.r;
    EXPECT_EQ(row->ID, c.drawn) << "r " << c.r;
  }
  // The weights end at 4, so 4.5 reaches no row. The draw then gives null instead of falling back
  // to the last row, and a caller has to expect that.
  MathHelper::ScriptRandomFloat({4.5f});
  EXPECT_EQ(GuildActivityQuestStaticData::GetNewQuest(""), nullptr) << "a draw past the weights gives none";
}

// Row 2 names bit 7 in VersionControl and is listed only once that bit is set; an empty
// VersionControl asks for no bit. ID 1 is in the table twice but is listed once, with the values
// of its second row.
TEST_F(GuildActivityQuestTables, ARowNeedsItsFeatureBitAndALaterRowReplacesAnEarlierOne) {
  ASSERT_TRUE(GuildActivityQuestStaticData::InitStaticData(
      "ID,Type,Weight,VersionControl,Name\n1,0,1,,first\n2,0,1,7\n1,0,1,,later\n", true));
  BaseBitData bits;
  EXPECT_THAT(IDs(GuildActivityQuestStaticData::GetStaticDataListByType(ActivityType::Member, bits.GetBitString())),
              ElementsAre(1));
  bits.SetIndex(7);
  EXPECT_THAT(IDs(GuildActivityQuestStaticData::GetStaticDataListByType(ActivityType::Member, bits.GetBitString())),
              ElementsAre(1, 2));
  EXPECT_EQ(GuildActivityQuestStaticData::GetStaticData(1)->Name, "later");
}

// The guild rotation runs over the type 1 rows in table order: 5, 8, 9. After 9 it wraps to 5.
// Having no quest, or one outside the rotation such as the type 0 row 4, also starts it at 5.
TEST_F(GuildActivityQuestTables, TheGuildQuestRotatesAndWraps) {
  ASSERT_TRUE(GuildActivityQuestStaticData::InitStaticData("ID,Type\n5,1\n8,1\n4,0\n9,1\n", true));
  struct Case {
    int32_t current;  // 0: none
    int32_t next;
  };
  for (const Case& c : {Case{9, 5}, Case{5, 8}, Case{0, 5}, Case{4, 5}}) {
    GuildActivityQuest_GuildInfo guild;
    if (c.current) guild.NowQuest = GuildActivityQuestData(c.current);
    guild.CreateGuildQuest("");
    ASSERT_TRUE(guild.NowQuest);
    EXPECT_EQ(guild.NowQuest->StaticID, c.next) << "after " << c.current;
  }
  // With no rows left there is nothing to rotate to, and NowQuest must stay unset rather than hold
  // a quest without a row.
  GuildActivityQuestStaticData::ClearStaticData();
  GuildActivityQuest_GuildInfo guild;
  guild.CreateGuildQuest("");
  EXPECT_FALSE(guild.NowQuest) << "no guild rows: nothing changes";
}

// Two rows cover ranks 2 to 3 for type 0. The first one wins, so item B is paid and X never shows
// up.
TEST_F(GuildActivityQuestTables, RewardBandsKeepTheFirstRowOfARankAndAddUpRepeatedItems) {
  ASSERT_TRUE(GuildActivityQuestRewardStaticData::InitStaticData(
      "Rank,RankEnd,Type,ItemID_1,Count_1,ItemID_2,Count_2,ItemID_3,Count_3\n"
      "1,1,0,A,1,,,,\n2,3,0,B,2,B,3,C,0\n2,3,0,X,9,,,,\n4,10,0,D,1,,,,\n1,30,1,G,5,,,,\n5,5,2,Z,1,,,,\n",
      true));
  // Rank 3 is the RankEnd of its band, so this also checks that the end is inclusive.
  EXPECT_EQ(GuildActivityQuestRewardStaticData::GetStaticData(RewardType::Member, 3).ItemID_1, "B");
  // B fills two item slots of the row, and its counts 2 and 3 merge into one entry of 5. C has a
  // count of 0 and gets no entry, which leaves a map of size 1.
  const auto rewards = GuildActivityQuestRewardStaticData::GetStaticData(RewardType::Member, 2).RewardMap();
  ASSERT_EQ(rewards.size(), 1u) << "the zero count is skipped";
  EXPECT_EQ(*rewards.Find("B"), 5);
  // The last type 0 band ends at 10. Rank 11 still gets a row to read from, with an empty reward
  // map, so no null check is needed here.
  EXPECT_TRUE(GuildActivityQuestRewardStaticData::GetStaticData(RewardType::Member, 11).RewardMap().empty());
  EXPECT_EQ(GuildActivityQuestRewardStaticData::GetStaticData(RewardType::Guild, 30).ItemID_1, "G");
  EXPECT_EQ(GuildActivityQuestRewardStaticData::s_GuildStaticDataMap.size(), 3u) << "type 2 is dropped";
}

// A place is one more than the number of higher scores. Both 80s have one score above them and are
// second; 70 has three above it and is fourth, so third place stays empty.
TEST(GuildActivityQuestRanks, EqualScoresShareAPlace) {
  GuildActivityQuestMemberRankData ranking;
  for (int32_t score : {90, 80, 80, 70}) ranking.List.emplace_back().Score = score;
  std::vector<int32_t> ranks;
  for (const auto& member : ranking.List) ranks.push_back(ranking.RankOf(member.Score));
  EXPECT_THAT(ranks, ElementsAre(1, 2, 2, 4));
}

// An account root signed in as "S", answered by the recording client.
class GuildActivityQuestRequests : public app_testing::AppTest {
 protected:
  // The root is made after the base fixture is set up and signed in by hand, without a login
  // request. The id "S" is the one later expected as "AID" in a request body.
  void SetUp() override {
    AppTest::SetUp();
    root = std::make_unique<AccountManager>();
    root->AccountData = std::make_shared<::AccountData>();
    root->AccountData->Info->_id = "S";
  }
  // Takes things down in reverse order: the root and its managers go before the base fixture they
  // were made under.
  void TearDown() override {
    root.reset();
    ItemStaticData::ClearStaticData();
    AppTest::TearDown();
  }
  GuildActivityQuestManager& quests() { return *root->GuildActivityQuestManager; }
  // A second answer for the same route replaces the first, which lets one test step through
  // several replies. The text must hold a JSON object.
  void Answer(const std::string& inRoute, const std::string& inJson) {
    http->replies[inRoute] = boost::json::parse(inJson).as_object();
  }

  std::unique_ptr<AccountManager> root;
};

// The first reply fills the cache with a score of 40; that value then shows whether a later
// failure has touched the cache.
TEST_F(GuildActivityQuestRequests, TheMemberQueryFailsOnItsErrorKeysAndKeepsTheCache) {
  Answer("GuildActivityQuestHandler.QueryMemberActivityQuest",
         R"({"AID":"S","Score":40,"NowQuest":{"StaticID":3,"QuestData":{"StaticID":77,"Value":2}}})");
  const GuildActivityQuest_MemberInfo* got = nullptr;
  quests().QueryMemberQuestInfo(true, [&](GuildActivityQuest_MemberInfo* info) { got = info; });
  ASSERT_NE(got, nullptr);
  ASSERT_TRUE(got->NowQuest && got->NowQuest->QuestData);
  EXPECT_EQ(got->NowQuest->QuestData->Value, 2);

  // None of these arrives as an error record. The request itself succeeds, and a key in the body
  // alone turns the reply into a failure.
  for (const char* reply : {R"({"GuildError":1})", R"({"ErrorMemberInfo":1})", R"({"Error WeekDay":1})"}) {
    Answer("GuildActivityQuestHandler.QueryMemberActivityQuest", reply);
    // Starts as false for each reply. If the callback never ran, the check inside it would be
    // skipped unnoticed, so this flag is checked separately.
    bool answered = false;
    quests().QueryMemberQuestInfo(true, [&](GuildActivityQuest_MemberInfo* info) {
      answered = true;
      EXPECT_EQ(info, nullptr) << reply;
    });
    EXPECT_TRUE(answered);
    ASSERT_TRUE(quests().GuildActivityQuest_MemberInfo);
    EXPECT_EQ(quests().GuildActivityQuest_MemberInfo->Score, 40) << reply << ": the cache stays";
  }

  // Four queries have gone out by now, so the test compares with the count before the call rather
  // than with a fixed number.
  const std::size_t sent = http->sent.size();
  quests().QueryMemberQuestInfo(false, [&](GuildActivityQuest_MemberInfo* info) { got = info; });
  EXPECT_EQ(http->sent.size(), sent) << "unforced: from the cache";
  // Compares addresses, not values: the callback gets the cached record itself, so changes made
  // through the pointer land in the cache.
  EXPECT_EQ(got, &*quests().GuildActivityQuest_MemberInfo);
}

// The reply lists 10, 30, 20 on purpose, so the expected order can come only from sorting on the
// client.
TEST_F(GuildActivityQuestRequests, TheMemberRankingIsCachedHighestFirst) {
  Answer("GuildActivityQuestHandler.QueryMemberGuildRank",
         R"({"List":[{"AID":"a","Score":10},{"AID":"S","Score":30},{"AID":"c","Score":20}]})");
  std::vector<int32_t> scores;
  quests().QueryMemberGuildRank(true, [&](const GuildActivityQuestMemberRankData* ranking) {
    ASSERT_NE(ranking, nullptr);
    for (const auto& m : ranking->List) scores.push_back(m.Score);
  });
  EXPECT_THAT(scores, ElementsAre(30, 20, 10));
  EXPECT_EQ(quests().GetMemberRank(), -1) << "no member state cached yet";
  // Fills the member cache without a request. The place follows the cached score and not the AID:
  // "S" leads the ranking with 30, yet a cached score of 20 gives place 2.
  quests().GuildActivityQuest_MemberInfo.emplace().Score = 20;
  EXPECT_EQ(quests().GetMemberRank(), 2);
}

TEST_F(GuildActivityQuestRequests, TakingAndResolvingStoreWhatTheReplyCarries) {
  ASSERT_TRUE(ItemStaticData::InitStaticData("ID,TYPE,STACK_LIMIT\nore,16,99999\n", true));
  // Gives the guild cache a known score, so that a reply without "GInfo" can be seen to leave it
  // alone.
  quests().GuildActivityQuest_GuildInfo.emplace().Score = 1;
  // No member state is cached yet; the "MInfo" of this reply alone has to create it.
  Answer("GuildActivityQuestHandler.MemberGetQeust", R"({"MInfo":{"QuestCount":1,"NowQuest":{"StaticID":4}}})");
  int calls = 0;
  quests().MemberGetQeust(4, [&] { ++calls; });
  EXPECT_EQ(http->Routes("GuildActivityQuestHandler.MemberGetQeust").back().body.at("StaticID"), 4);
  ASSERT_TRUE(quests().GuildActivityQuest_MemberInfo);
  EXPECT_EQ(quests().GuildActivityQuest_MemberInfo->QuestCount, 1);
  EXPECT_EQ(quests().GuildActivityQuest_GuildInfo->Score, 1) << "no GInfo: the guild state stays";

  // The callback takes no argument, so a refusal looks like a success to the caller. The count
  // going from 1 to 2 shows that it still ran.
  http->errors["GuildActivityQuestHandler.ResetQeust"] = "ErrorNotLeader";
  quests().ResetQeust(4, [&] { ++calls; });
  EXPECT_EQ(calls, 2) << "a refused reset still calls back";

  // The reply carries both the closed-day key and items. The key wins: the callback gets null and
  // the five ore stay out of the inventory.
  Answer("GuildActivityQuestHandler.ResolveQuest", R"({"Error WeekDay":1,"Items":[{"_id":"u1","_StaticID":"ore","Count":5}]})");
  bool noItems = false;
  quests().ResolveQuest([&](const std::vector<ItemData>* items) { noItems = items == nullptr; });
  EXPECT_TRUE(noItems);
  EXPECT_EQ(root->ItemManager->GetItemByID("ore"), nullptr) << "a closed day adds nothing";

  Answer("GuildActivityQuestHandler.ResolveQuest",
         R"({"GInfo":{"Score":9},"Items":[{"_id":"u1","_StaticID":"ore","Count":5}]})");
  std::size_t paid = 0;
  // Counts the item records, not the pieces: one record with a Count of 5 gives 1.
  quests().ResolveQuest([&](const std::vector<ItemData>* items) { paid = items ? items->size() : 0; });
  EXPECT_EQ(paid, 1u);
  EXPECT_EQ(quests().GuildActivityQuest_GuildInfo->Score, 9);
  ASSERT_NE(root->ItemManager->GetItemByID("ore"), nullptr);

  // A null callback is allowed; the request still goes out and carries the account's own id.
  quests().GMResetGuildActivityQuest(nullptr);
  EXPECT_EQ(http->Routes("GuildActivityQuestHandler.GMResetQeust").back().body.at("AID"), "S");
}

// The table row 77 matches the StaticID inside QuestData, not the activity quest's own StaticID of
// 3.
TEST_F(GuildActivityQuestRequests, QuestProgressReachesTheMembersCurrentQuest) {
  ASSERT_TRUE(QuestStaticData::InitStaticData("ID,MainType,Type,Value,Value2,Condition\n77,3,1,100,0,>=\n", true));
  Answer("GuildActivityQuestHandler.QueryMemberActivityQuest",
         R"({"NowQuest":{"StaticID":3,"QuestData":{"StaticID":77,"Value":5}}})");
  // Nothing is cached, so this report first makes the member query go out and is then added to the
  // answer: 5 + 20 = 25.
  root->QuestManager->ProcessQuestProgress(QuestType::GetMoney, 20, 0);
  ASSERT_TRUE(quests().GuildActivityQuest_MemberInfo);
  EXPECT_EQ(quests().GuildActivityQuest_MemberInfo->NowQuest->QuestData->Value, 25);
  // Builds on the cached 25 and gives 35. A second query would have brought back the 5 of the
  // reply and ended at 15.
  root->QuestManager->ProcessQuestProgress(QuestType::GetMoney, 10, 0);
  EXPECT_EQ(http->Routes("GuildActivityQuestHandler.QueryMemberActivityQuest").size(), 1u) << "later reports use the cache";
  EXPECT_EQ(quests().GuildActivityQuest_MemberInfo->NowQuest->QuestData->Value, 35);
  // TearDown of this fixture clears the item table only, so the quest table has to be cleared
  // here.
  QuestStaticData::ClearStaticData();
}

}  // namespace
