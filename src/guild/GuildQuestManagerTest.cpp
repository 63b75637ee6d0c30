/*
 * Tests the guild quests from the static table up to the requests. The first fixture covers the
 * rules on their own: which quests are offered at random, which items satisfy one, what they cost
 * and when the daily offer is rolled again. The second drives the manager against scripted replies
 * and checks inventory, account state and quest reports together. Tables, random script and clock
 * are global, so the fixtures reset what they set, or one test would leak into the next.
 */
#include "guild/GuildQuestManager.h"

#include "app/testing/AppTestFixture.h"
#include "engine/runtime/WallClock.h"
#include "engine/testing/LogCapture.h"
#include "foundation/core/BaseBitData.h"
#include "foundation/core/MathHelper.h"
#include "foundation/core/TimeHelper.h"
#include "guild/model/GuildQuestStaticData.h"
#include "items/ItemManager.h"
#include "items/model/ItemStaticData.h"
#include "startup/AccountManager.h"
#include "startup/model/AccountData.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using Guild::GuildQuestStaticData;
using ::testing::ElementsAre;

BaseBitData Bits(std::initializer_list<int> inIDs) {
  BaseBitData bits;
  for (int id : inIDs) bits.SetIndex(id);
  return bits;
}

// Reads a bit set back as quest IDs by testing 8 indices for each stored byte. The result is
// sorted, so expectations list IDs in ascending order.
std::set<int> IDsOf(const BaseBitData& inBits) {
  std::set<int> ids;
  for (int i = 0; i < static_cast<int>(inBits.Bytes.size()) * 8; ++i)
    if (inBits.IsContainIndex(i)) ids.insert(i);
  return ids;
}

// A stack with its own ID, the ID of its item row and a unit count; requests and costs name the
// first, the table checks go by the second.
ItemData Stack(const std::string& inUID, const std::string& inStaticID, int inCount) {
  ItemData item;
  item._id = inUID;
  item._StaticID = inStaticID;
  item.Count = inCount;
  return item;
}

class GuildQuestTables : public ::testing::Test {
 protected:
  // Runs after a failed ASSERT as well, so a test that stops halfway leaves no rows, scripted
  // draws or fixed time behind.
  void TearDown() override {
    GuildQuestStaticData::ClearStaticData();
    ItemStaticData::ClearStaticData();
    MathHelper::ClearScript();
    engine::WallClock::UseSystemClock();
  }
};

// A quest can be donated when its bit is in the open set and not in the done set: 3 is open only,
// 7 is in both, 4 in neither.
TEST_F(GuildQuestTables, AQuestCanBeDonatedWhileOfferedAndNotDone) {
  GuildAccountInfo state;
  state.SetOpenQuestBitData(Bits({3, 7}));
  state.SetQuestBitData(Bits({7}));
  EXPECT_TRUE(state.CheckQuestFlagCanDonate(3));
  EXPECT_FALSE(state.CheckQuestFlagCanDonate(7)) << "done";
  EXPECT_FALSE(state.CheckQuestFlagCanDonate(4)) << "not offered";
  EXPECT_FALSE(GuildAccountInfo{}.CheckQuestFlagCanDonate(3)) << "empty texts are empty sets";
}

TEST_F(GuildQuestTables, TheOfferTakesTwoOfEachLevelGroupWithinTheAccountLevelForAnySeed) {
  // Group 1: five candidates at level 20 and one row above it; group 2: a
  // single candidate; group 3: none.
  ASSERT_TRUE(GuildQuestStaticData::InitStaticData(
      "ID,Level,AccountMinLevel,AccountMaxLevel\n"
      "1,1,,\n2,1,,\n3,1,10,30\n4,1,,20\n5,1,20,\n6,1,21,\n"
      "10,2,,\n"
      "20,3,30,\n21,3,,19\n",
      true));
  // Both level bounds are inclusive and a blank one does not limit: at level 20, row 4 (up to 20)
  // and row 5 (from 20) are in, row 6 (from 21) is out. In group 3 one row starts at 30 and the
  // other ends at 19, so it offers nothing.
  const std::set<int> group1{1, 2, 3, 4, 5};
  std::map<int, int> picked;
  for (std::uint64_t seed = 0; seed < 300; ++seed) {
    // A fixed seed per round makes a failure repeatable; the seed is printed with it.
    MathHelper::Seed(seed);
    const std::set<int> ids = IDsOf(GuildQuestStaticData::GetRandomQuestBitData(20));
    int fromGroup1 = 0;
    for (int id : ids) {
      if (!group1.count(id)) {
        ASSERT_EQ(id, 10) << "seed " << seed << ": row " << id << " is outside the level or its group";
        continue;
      }
      ++fromGroup1;
      ++picked[id];
    }
    EXPECT_EQ(fromGroup1, 2) << "seed " << seed;
    EXPECT_TRUE(ids.count(10)) << "seed " << seed << ": a single candidate is always offered";
  }
  // 300 rounds with 2 picks share 600 picks among 5 candidates, about 120 each. The bound of 60 is
  // loose enough for chance but catches a pick that favours the first rows.
  for (int id : group1) EXPECT_GT(picked[id], 60) << "every candidate comes up: " << id;
}

// The share is the places still open divided by the candidates not yet looked at, and a draw up to
// and including it takes the row. Row 1 is skipped as 0.5 is above 2/5, row 2 is taken at 2/4, row
// 3 is skipped as 0.34 is just above 1/3, and row 4 is taken at 1/2. Row 5 costs no draw, which
// leaves one of the five scripted values.
TEST_F(GuildQuestTables, ACandidateIsTakenWhenTheDrawIsNotAboveTheOpenShare) {
  ASSERT_TRUE(GuildQuestStaticData::InitStaticData("ID,Level\n1,1\n2,1\n3,1\n4,1\n5,1\n", true));
  // Shares 2/5, 2/4, 1/3, 1/2: 0.5 skips, 0.5 takes (equal), 0.34 skips,
  // 0.5 takes; the group is then full.
  MathHelper::ScriptRandomFloat({0.5f, 0.5f, 0.34f, 0.5f, 0.0f});
  EXPECT_THAT(IDsOf(GuildQuestStaticData::GetRandomQuestBitData(1)), ElementsAre(2, 4));
  EXPECT_EQ(MathHelper::ScriptedLeft(), 1u) << "no draw after the group is full";
}

// The table starts with a level 2 row and holds ID 1 twice. The later row "e" takes the place of
// "b", so four rows come back and not five, with level 1 ahead of level 2.
TEST_F(GuildQuestTables, OfferedRowsComeLowestLevelFirstAndALaterRowReplacesItsID) {
  ASSERT_TRUE(GuildQuestStaticData::InitStaticData(
      "ID,Level,Name\n11,2,a\n1,1,b\n12,2,c\n2,1,d\n1,1,e\n", true));
  std::vector<int> levels;
  for (const GuildQuestStaticData* row : GuildQuestStaticData::GetGuildQuestStaticData(Bits({1, 2, 11, 12})))
    levels.push_back(row->Level);
  EXPECT_THAT(levels, ElementsAre(1, 1, 2, 2));
  EXPECT_EQ(GuildQuestStaticData::GetStaticData(1)->Name, "e");
  EXPECT_EQ(GuildQuestStaticData::GetStaticData(3), nullptr);
  EXPECT_TRUE(GuildQuestStaticData::GetGuildQuestStaticData(BaseBitData{}).empty());
}

TEST_F(GuildQuestTables, CheckingAndCostingTheItemsHandedIn) {
  ASSERT_TRUE(ItemStaticData::InitStaticData(
      "ID,TYPE,NAME,STACK_LIMIT,DropTag\nore,16,Ore,999,material\nruby,1,Ruby,1,gem-red\nopal,1,Opal,1,gem\n", true));
  // Quest 1 names an item, the other two name tags. An item quest wants a single stack holding
  // Count units; a tag quest wants Count stacks that all match.
  ASSERT_TRUE(GuildQuestStaticData::InitStaticData(
      "ID,ItemID,Tags,Count\n1,ore,,10\n2,,gem,2\n3,,gem-red,1\n", true));
  const GuildQuestStaticData& item = *GuildQuestStaticData::GetStaticData(1);
  const GuildQuestStaticData& gems = *GuildQuestStaticData::GetStaticData(2);
  const GuildQuestStaticData& red = *GuildQuestStaticData::GetStaticData(3);
  struct Case {
    const GuildQuestStaticData* quest;
    std::vector<ItemData> items;
    bool passes;
    const char* why;
  };
  // "gem-red" asks for both tags at once: the ruby carries them, the opal has only "gem" and
  // fails. For quest 2 both stones match, so two stacks of one unit are enough, while an ore stack
  // in place of one of them fails the hand-in.
  const std::vector<Case> cases{
      {&item, {Stack("u1", "ore", 10)}, true, "one stack holding the count"},
      {&item, {Stack("u1", "ore", 9)}, false, "one stack short"},
      {&item, {Stack("u1", "opal", 10)}, false, "another item"},
      {&gems, {Stack("g1", "ruby", 1), Stack("g2", "opal", 1)}, true, "two matching stacks"},
      {&gems, {Stack("g1", "ruby", 1)}, false, "too few stacks"},
      {&gems, {Stack("g1", "ruby", 1), Stack("u1", "ore", 1)}, false, "a stack off the tags"},
      {&red, {Stack("g1", "ruby", 1)}, true, "every tag of an alternative"},
      {&red, {Stack("g2", "opal", 1)}, false, "a tag missing"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.quest->CheckQuest(c.items), c.passes) << c.why;

  // The map goes from stack ID to units taken. An item quest takes its Count, 10 of the 30, and
  // leaves the rest; a tag quest takes one unit from each stack.
  EXPECT_EQ(item.GetCostItemMap({Stack("u1", "ore", 30)}), (std::map<std::string, int32_t>{{"u1", 10}}));
  EXPECT_EQ(gems.GetCostItemMap({Stack("g1", "ruby", 1), Stack("g2", "opal", 1)}),
            (std::map<std::string, int32_t>{{"g1", 1}, {"g2", 1}}));

  Guild::GuildQuestRequest request;
  request.QuestID = 2;
  // The request keeps only the stack IDs, so CheckQuest has to be given the stacks again. It finds
  // its row through QuestID and fails when there is none.
  request.Add({Stack("g1", "ruby", 1), Stack("g2", "opal", 1)});
  EXPECT_THAT(request.Items, ElementsAre("g1", "g2"));
  EXPECT_TRUE(request.CheckQuest({Stack("g1", "ruby", 1), Stack("g2", "opal", 1)}));
  request.QuestID = 99;
  EXPECT_FALSE(request.CheckQuest({Stack("g1", "ruby", 1), Stack("g2", "opal", 1)})) << "no row";
}

TEST_F(GuildQuestTables, TheDailyRollKeepsTodaysOfferAndRollsOnANewDay) {
  ASSERT_TRUE(GuildQuestStaticData::InitStaticData("ID,Level\n4,1\n", true));
  // Game time is UTC plus a fixed offset, so the offset is taken off before the wall clock is set.
  // Without this the dates below could fall on another day.
  const auto setGameTime = [](DateTime inTime) {
    engine::WallClock::Set((inTime - std::chrono::hours(TimeHelper::TimeZoneUtcOffset)).ToSysTime());
  };
  // 22 hours after the last roll but still the same date, so the offer stays. Quest 9 is not in
  // the table, so a new roll could not have produced it.
  setGameTime(DateTime(2024, 3, 5, 23, 0, 0));
  GuildAccountInfo state;
  state.QuestTime = DateTime(2024, 3, 5, 1, 0, 0);
  state.SetOpenQuestBitData(Bits({9}));
  state.SetQuestBitData(Bits({9}));
  EXPECT_FALSE(state.ProcessResetFlag(1));
  EXPECT_THAT(IDsOf(state.OpenQuestBitData()), ElementsAre(9));

  // Only 65 minutes later, but the date has changed. What counts is the calendar day, not the time
  // elapsed. The roll finds the single row 4, clears the finished quests and moves QuestTime to
  // now.
  setGameTime(DateTime(2024, 3, 6, 0, 5, 0));
  EXPECT_TRUE(state.ProcessResetFlag(1));
  EXPECT_THAT(IDsOf(state.OpenQuestBitData()), ElementsAre(4));
  EXPECT_TRUE(state.Quests.empty());
  EXPECT_EQ(state.QuestTime, TimeHelper::NowTime());
}

// An account root signed in as "S", answered by the recording client.
class GuildQuestRequests : public app_testing::AppTest {
 protected:
  // The inventory starts with 12 ore in stack u1, the amount the later checks count from. The item
  // table is loaded before the stack is added.
  void SetUp() override {
    AppTest::SetUp();
    ASSERT_TRUE(ItemStaticData::InitStaticData("ID,TYPE,NAME,STACK_LIMIT\nore,16,Ore,999\nbadge,16,Badge,999\n", true));
    root = std::make_unique<AccountManager>();
    root->AccountData = std::make_shared<::AccountData>();
    root->AccountData->Info->_id = "S";
    ItemData ore = Stack("u1", "ore", 12);
    root->ItemManager->UpdateClientItem(ore);
  }
  void TearDown() override {
    root.reset();
    ItemStaticData::ClearStaticData();
    AppTest::TearDown();
  }
  void Answer(const std::string& inRoute, const std::string& inJson) {
    http->replies[inRoute] = boost::json::parse(inJson).as_object();
  }
  // Counts the lines instead of asking whether one exists, so a hand-in reported twice is noticed.
  static int Reports(const engine::testing::LogCapture& inLog) {
    int count = 0;
    for (const auto& line : inLog.Lines())
      if (line.text.find("[QuestManager] progress GuildQuest_Count 1") != std::string::npos) ++count;
    return count;
  }

  std::unique_ptr<AccountManager> root;
};

TEST_F(GuildQuestRequests, AHandInSendsTheStacksAndMergesWhatTheServerGivesAndTakes) {
  Answer("GuildQuestHandler.QuestRequest",
         R"({"Info":{"_id":"q","Contribute":20,"OpenQuests":"CA==","Quests":"CA=="},)"
         R"("Items":[{"_id":"b1","_StaticID":"badge","Count":2}],"CostItems":{"u1":10}})");
  engine::testing::LogCapture log;
  Guild::GuildQuestRequest request;
  request.QuestID = 3;
  request.Add({Stack("u1", "ore", 12)});
  // Compared with null only: the result it points to lives no longer than the callback.
  const Guild::GuildQuestResult* got = nullptr;
  root->GuildQuestManager->QuestRequest(request, [&](const WWWError* inError, const Guild::GuildQuestResult* inResult) {
    EXPECT_EQ(inError, nullptr);
    got = inResult;
  });
  ASSERT_NE(got, nullptr);
  const boost::json::object body = http->Routes("GuildQuestHandler.QuestRequest").back().body;
  EXPECT_EQ(body.at("QuestID"), 3);
  // Only the stack's ID is sent, without its 12 units; how many are taken is up to the reply's
  // CostItems.
  EXPECT_EQ(body.at("Items"), boost::json::value(boost::json::array{"u1"}));
  // 12 ore less the 10 in CostItems leaves 2, and the 2 badges come from Items.
  EXPECT_EQ(root->ItemManager->GetItemCount("ore"), 2);
  EXPECT_EQ(root->ItemManager->GetItemCount("badge"), 2);
  ASSERT_TRUE(root->AccountData->GuildAccountInfo);
  EXPECT_EQ(root->AccountData->GuildAccountInfo->Contribute, 20);
  EXPECT_FALSE(root->AccountData->GuildAccountInfo->CheckQuestFlagCanDonate(3));
  EXPECT_EQ(Reports(log), 1);
}

TEST_F(GuildQuestRequests, ARefusedHandInChangesNothing) {
  http->errors["GuildQuestHandler.QuestRequest"] = std::string(GuildQuestManager::Error_ItemError);
  engine::testing::LogCapture log;
  // A known earlier state, so that an overwrite by the failed request would show.
  root->AccountData->GuildAccountInfo.emplace().Contribute = 5;
  bool failed = false;
  Guild::GuildQuestRequest request;
  request.QuestID = 3;
  root->GuildQuestManager->QuestRequest(request, [&](const WWWError* inError, const Guild::GuildQuestResult* inResult) {
    failed = inError && inError->ID == "ItemError" && !inResult;
  });
  EXPECT_TRUE(failed);
  EXPECT_EQ(root->ItemManager->GetItemCount("ore"), 12);
  EXPECT_EQ(root->AccountData->GuildAccountInfo->Contribute, 5);
  EXPECT_EQ(Reports(log), 0);
}

TEST_F(GuildQuestRequests, TheQueryAndTheGMResetReplaceTheStateAndAFailureKeepsIt) {
  Answer("GuildQuestHandler.QueryQuest", R"({"_id":"q","Contribute":7,"OpenQuests":"CA=="})");
  const GuildAccountInfo* got = nullptr;
  root->GuildQuestManager->QueryQuest([&](const WWWError*, const GuildAccountInfo* inInfo) { got = inInfo; });
  ASSERT_NE(got, nullptr);
  // The callback gets the stored record itself and not a copy.
  EXPECT_EQ(got, &*root->AccountData->GuildAccountInfo);
  // Here the text stands in OpenQuests alone and quest 3 can be donated; in the hand-in test it
  // stands in Quests too and quest 3 cannot.
  EXPECT_TRUE(got->CheckQuestFlagCanDonate(3));

  // The reply scripted above is still in place, but the error takes precedence, so the 7 below is
  // the value kept from the first query.
  http->errors["GuildQuestHandler.QueryQuest"] = "E0001";
  bool failed = false;
  root->GuildQuestManager->QueryQuest([&](const WWWError* inError, const GuildAccountInfo* inInfo) {
    failed = inError && !inInfo;
  });
  EXPECT_TRUE(failed);
  EXPECT_EQ(root->AccountData->GuildAccountInfo->Contribute, 7);

  Answer("GuildQuestHandler.GM_ResetQuesr", R"({"Contribute":8})");
  // An empty callback is accepted, and the state is replaced all the same: Contribute goes from 7
  // to 8.
  root->GuildQuestManager->GM_ResetQuesr({});
  EXPECT_EQ(http->Routes("GuildQuestHandler.GM_ResetQuesr").size(), 1u);
  EXPECT_EQ(root->AccountData->GuildAccountInfo->Contribute, 8);
}

}  // namespace
