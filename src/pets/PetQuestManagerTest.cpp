/*
 * Drives a PetQuestManager through canned HTTP replies and refusals, and compares what it sends,
 * stores, answers and charges. The fixture fixes the game clock, the static tables and a balance
 * of 100 diamonds; a test then owns pets, sets a reply or refusal for a route and calls the
 * manager. Results are checked right after the call, because the fake transport answers before the
 * call returns. The reminder and the success estimate need no request: they are fed a board, or
 * tables and pets, directly.
 */
#include "pets/PetQuestManager.h"

#include "engine/runtime/WallClock.h"
#include "items/testing/EquipRequestsFixture.h"
#include "pets/model/PetData.h"
#include "pets/model/PetDispatchRecords.h"
#include "pets/model/PetFateData.h"
#include "pets/model/PetQuest.h"
#include "pets/model/testing/PetTablesFixture.h"
#include "tables/catalogue/PublicVariableStaticData.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace {

using item_testing::Fill;
using Reports = std::vector<std::string>;
using namespace std::chrono_literals;

// The game clock stands at 2026-06-15 12:00. Quests S1 (SortValue 1,
// Level 5) and S2 (SortValue 2, Level 1); pets 12 and 13 of items p12, p13.
class PetQuestManagerTest : public item_testing::EquipRequestsTest {
 protected:
  void SetUp() override {
    EquipRequestsTest::SetUp();
    pet_testing::ResetPetTables();
    // The clock is set in UTC: 04:00 plus the offset of 8 hours below makes 12:00 game time.
    // Against that, a FinishTime of 11:00 is past and one of 13:00 is still ahead.
    engine::WallClock::Set(std::chrono::sys_days{2026y / 6 / 15} + 4h);
    TimeHelper::TimeZoneUtcOffset = 8;
    Fill<ItemStaticData>("ID,TYPE,STACK_LIMIT,Value\np12,4,1,12\np13,4,1,13\nreward,1,999,\n");
    // SortValue and Level rank the two quests in opposite ways, so a sort that looked at Level
    // first would put S1 before S2 and fail the order checks.
    Fill<PetQuestStaticData>("ID,SortValue,Level\nS1,1,5\nS2,2,1\n");
    // ResetQuest charges the 30. The 2 is the pet class the estimate asks for before an ability
    // counts.
    Fill<PublicVariableStaticData>("VARIABLE,VALUE,SValue\nPetQuestResetGold,30,\nOpenLevel_PetQuestAbility,2,\n");
    Info().SetGold(100);
  }
  // Tables and clock are static state that outlives the fixture object, so they are put back here;
  // otherwise the next test in the process would start with these rows and a stopped clock.
  void TearDown() override {
    PublicVariableStaticData::s_StaticDataMap.clear();
    pet_testing::ResetPetTables();
    engine::WallClock::UseSystemClock();
    EquipRequestsTest::TearDown();
  }

  PetQuestManager& Manager() { return *root->PetQuestManager; }

  // Gives the account an item of static id "p" + petID with fresh PetData. The uid names the owned
  // item in requests and in DispatchPetID, while petID is what the ability, fate and condition
  // tables refer to.
  ItemData& OwnPet(const std::string& uid, const std::string& petID, int32_t feel = 1, int32_t petClass = 1) {
    ItemData& pet = Own(uid, "p" + petID);
    pet.PetData = std::make_shared<PetData>();
    pet.PetData->PetID = petID;
    pet.PetData->FeelLevel = feel;
    pet.PetData->Class = petClass;
    return pet;
  }
  // Keeps the board's order, so comparing the result checks the sorting as well as the content.
  static std::vector<std::string> IDs(const PetQuest& board) {
    std::vector<std::string> ids;
    for (const auto& quest : board.QuestList) ids.push_back(quest->QuestID);
    return ids;
  }

  // Out until 11:00 (finished) and 12:00 (due now) on OUT11 and OUT12, and
  // S1 and S2 waiting, in a shuffled order.
  static constexpr const char* kBoard = R"({"QuestList": [
      {"QuestID": "S1", "GetQuestTime": "2026/6/15 9:0:0"},
      {"QuestID": "OUT11", "PetDispatchData": {"FinishTime": "2026/6/15 11:0:0", "DispatchPetID": ["u12"]}},
      {"QuestID": "S2"},
      {"QuestID": "OUT12", "PetDispatchData": {"FinishTime": "2026/6/15 12:0:0", "DispatchPetID": ["u13"]}}]})";
};

TEST_F(PetQuestManagerTest, AQueriedBoardIsStoredInDisplayOrderAndAnsweredFromTheCacheAfterwards) {
  Refuse("PetQuestHandler.QueryQuest");
  bool called = false;
  Manager().QueryQuest([&](std::shared_ptr<PetQuest> board) {
    called = true;
    EXPECT_EQ(board, nullptr);
  });
  EXPECT_TRUE(called);
  EXPECT_EQ(Manager().PetQuest(), nullptr);

  // The refusal stands until it is cleared; without this the reply set next would not be reached.
  http->errors.clear();
  Reply("PetQuestHandler.QueryQuest", kBoard);
  std::shared_ptr<PetQuest> got;
  Manager().QueryQuest([&](std::shared_ptr<PetQuest> board) { got = board; });
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(Bodies("PetQuestHandler.QueryQuest").back(), Json(R"({"AID": "a1"})"));
  EXPECT_EQ(IDs(*got), (std::vector<std::string>{"OUT12", "OUT11", "S2", "S1"}))
      << "out, latest return first; then waiting by SortValue";
  // Index 3 is S1 after sorting, though the server sent it first. Its time also shows that
  // single-digit months, hours and minutes are parsed.
  EXPECT_EQ(got->QuestList[3]->GetQuestTime, DateTime(2026, 6, 15, 9, 0, 0));

  // Counting requests before and after tells a cached answer from a second fetch that happens to
  // bring the same board.
  const size_t sent = http->sent.size();
  std::shared_ptr<PetQuest> cached;
  Manager().QueryQuest([&](std::shared_ptr<PetQuest> board) { cached = board; });
  EXPECT_EQ(cached, got) << "answered before the call returns";
  EXPECT_EQ(http->sent.size(), sent);

  Manager().PetQuest(nullptr);
  Manager().QueryQuest([&](std::shared_ptr<PetQuest> board) { cached = board; });
  EXPECT_EQ(http->sent.size(), sent + 1) << "a cleared cache asks again";
}

TEST_F(PetQuestManagerTest, ADispatchCallsBackBareEitherWayAndACancelAnswersTheQuestOnTheNewBoard) {
  OwnPet("u12", "12");
  Refuse("PetQuestHandler.DispatchQuest");
  int calls = 0;
  Manager().DispatchQuest("S1", {"u12"}, [&] { ++calls; });
  EXPECT_EQ(calls, 1);
  // No board was queried in this test, so null here means the refused dispatch stored nothing.
  EXPECT_EQ(Manager().PetQuest(), nullptr);

  http->errors.clear();
  // The reply brings a board and the changed pet. FeelLevel 2 against the 1 that OwnPet gave shows
  // that the pet was merged into the inventory.
  Reply("PetQuestHandler.DispatchQuest", R"({"PetQuest": {"QuestList": [{"QuestID": "S1",
        "PetDispatchData": {"FinishTime": "2026/6/15 13:0:0", "DispatchPetID": ["u12"], "SuccessRate": 0.5}}]},
        "PetItems": [{"_id": "u12", "_StaticID": "p12", "PetData": {"PetID": "12", "FeelLevel": 2}}]})");
  Manager().DispatchQuest("S1", {"u12"}, [&] { ++calls; });
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(Bodies("PetQuestHandler.DispatchQuest").back(),
            Json(R"({"QuestID": "S1", "DispatchPetUID": ["u12"], "AID": "a1"})"));
  ASSERT_NE(Manager().PetQuest(), nullptr);
  // Holds a share of the quest itself, so that the cancel below can replace the board while this
  // object stays alive with its dispatch data.
  const std::shared_ptr<PetQuestData> held = Manager().PetQuest()->QuestList.at(0);
  EXPECT_FLOAT_EQ(held->PetDispatchData->SuccessRate, 0.5f);
  EXPECT_EQ(Items().GetItemByUID("u12")->PetData->FeelLevel, 2);

  // Unlike the dispatch reply, which nests the board under "PetQuest", a cancel is answered with
  // the board at the top level.
  Reply("PetQuestHandler.CancelDispatchQuest", R"({"QuestList": [{"QuestID": "S1"}]})");
  std::shared_ptr<PetQuestData> cancelled;
  Manager().CancelDispatchQuest("S1", [&](std::shared_ptr<PetQuestData> quest) { cancelled = quest; });
  ASSERT_NE(cancelled, nullptr);
  EXPECT_EQ(cancelled->PetDispatchData, nullptr);
  EXPECT_EQ(Bodies("PetQuestHandler.CancelDispatchQuest").back(), Json(R"({"AID": "a1", "QuestID": "S1"})"));
  EXPECT_NE(held->PetDispatchData, nullptr) << "a screen's quest outlives the board it came on";
  // The new board lists S1 alone. The variable still holds S1 from the call before, so finding
  // null proves that the callback ran.
  Manager().CancelDispatchQuest("S2", [&](std::shared_ptr<PetQuestData> quest) { cancelled = quest; });
  EXPECT_EQ(cancelled, nullptr) << "not on the new board";
}

// Both collection routes must behave alike, so one body runs for each. The balance is reset per
// round and ends at 100 - 12 = 88 both times; the reward stack is not reset and grows by 4 per
// round to 8.
TEST_F(PetQuestManagerTest, ACollectionMergesTheRewardsCountsOnceAndTakesTheRepliesCostWhileAResetTakesTheFixedPrice) {
  OwnPet("u12", "12");
  for (const char* route : {"PetQuestHandler.ComplateQuest", "PetQuestHandler.ComplateQuest_Fast"}) {
    SCOPED_TRACE(route);
    Info().SetGold(100);
    Reply(route, R"({"PetQuest": {"QuestList": [{"QuestID": "S2"}]},
                     "PetItems": [{"_id": "u12", "_StaticID": "p12", "PetData": {"PetID": "12", "FeelLevel": 3}}],
                     "RewardItems": {"Items": [{"_id": "", "_StaticID": "reward", "Count": 4}]},
                     "IsPerfect": 1, "CostGold": 12})");
    // Created inside the loop, so each round sees its own reports and a quest counted twice would
    // show up as a second entry.
    engine::testing::LogCapture log;
    // The result lives for the callback only.
    std::optional<ComplatePetQuestResult> result;
    // Copies the pointed-to result, since keeping the pointer would leave it dangling once the
    // callback has returned.
    auto keep = [&](const ComplatePetQuestResult* r) {
      if (r) result = *r;
    };
    if (std::string(route).ends_with("_Fast"))
      Manager().ComplateQuest_Fast("S1", keep);
    else
      Manager().ComplateQuest("S1", keep);
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(result->IsPerfect);
    EXPECT_EQ(Bodies(route).back(), Json(R"({"QuestID": "S1"})"));
    EXPECT_EQ(IDs(*Manager().PetQuest()), (std::vector<std::string>{"S2"}));
    EXPECT_EQ(Items().GetItemByUID("u12")->PetData->FeelLevel, 3);
    EXPECT_EQ(Info().Gold(), 88);
    EXPECT_EQ(QuestReports(log), Reports{"PetQuestCount 1 0"});
  }
  EXPECT_EQ(Items().GetItemCount("reward"), 8);

  // This reply names no cost: the price comes from PetQuestResetGold, taking the 88 left by the
  // last round down to 58.
  Reply("PetQuestHandler.ResetQuest", R"({"QuestList": [{"QuestID": "S1"}, {"QuestID": "S2"}]})");
  std::shared_ptr<PetQuest> board;
  Manager().ResetQuest([&](std::shared_ptr<PetQuest> b) { board = b; });
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(Bodies("PetQuestHandler.ResetQuest").back(), Json("{}"));
  EXPECT_EQ(IDs(*board), (std::vector<std::string>{"S2", "S1"}));
  EXPECT_EQ(Info().Gold(), 58);
}

TEST_F(PetQuestManagerTest, AFailedCollectionOrResetChangesNothing) {
  OwnPet("u12", "12");
  Reply("PetQuestHandler.QueryQuest", kBoard);
  // An empty callback is passed on purpose; the query still has to store the board.
  Manager().QueryQuest({});
  const std::shared_ptr<PetQuest> before = Manager().PetQuest();
  for (const char* route : {"PetQuestHandler.ComplateQuest", "PetQuestHandler.ComplateQuest_Fast",
                            "PetQuestHandler.ResetQuest", "PetQuestHandler.CancelDispatchQuest"})
    Refuse(route);
  // Opened after the query, so what it captures comes from the four refused calls.
  engine::testing::LogCapture log;
  int nulls = 0;
  // Adds one for a null answer and nothing for a real one, so the total of 4 needs every refused
  // call to report back with null.
  Manager().ComplateQuest("OUT11", [&](const ComplatePetQuestResult* r) { nulls += r == nullptr; });
  Manager().ComplateQuest_Fast("OUT12", [&](const ComplatePetQuestResult* r) { nulls += r == nullptr; });
  Manager().ResetQuest([&](std::shared_ptr<PetQuest> b) { nulls += b == nullptr; });
  Manager().CancelDispatchQuest("OUT12", [&](std::shared_ptr<PetQuestData> q) { nulls += q == nullptr; });
  EXPECT_EQ(nulls, 4);
  // Compares pointers: the very same board object must still be cached, not an equal one built
  // anew.
  EXPECT_EQ(Manager().PetQuest(), before);
  EXPECT_EQ(Info().Gold(), 100);
  EXPECT_TRUE(QuestReports(log).empty());
}

TEST_F(PetQuestManagerTest, TheReminderAsksForAFinishedQuestOrAWaitingQuestWithAPetAtHome) {
  EXPECT_FALSE(Manager().DispatchRemindCheck()) << "no board";
  OwnPet("u12", "12");
  OwnPet("u13", "13");
  struct Case {
    const char* name;
    const char* board;
    bool remind;
  };
  // Each row isolates one part of the rule, with u12 and u13 as the owned pets. A pet counts as
  // away when its uid is in some DispatchPetID, and a quest without PetDispatchData is waiting.
  const Case cases[] = {
      {"a finished quest, no pet at home", R"({"QuestList": [{"QuestID": "S1"},
          {"QuestID": "A", "PetDispatchData": {"FinishTime": "2026/6/15 11:0:0", "DispatchPetID": ["u12", "u13"]}}]})",
       true},
      {"every pet out, quests waiting", R"({"QuestList": [{"QuestID": "S1"}, {"QuestID": "S2"},
          {"QuestID": "A", "PetDispatchData": {"FinishTime": "2026/6/15 13:0:0", "DispatchPetID": ["u12", "u13"]}}]})",
       false},
      {"one pet at home, a quest waiting", R"({"QuestList": [{"QuestID": "S1"},
          {"QuestID": "A", "PetDispatchData": {"FinishTime": "2026/6/15 13:0:0", "DispatchPetID": ["u12"]}}]})",
       true},
      {"pets at home, nothing waiting", R"({"QuestList": [
          {"QuestID": "A", "PetDispatchData": {"FinishTime": "2026/6/15 13:0:0", "DispatchPetID": ["u12"]}}]})",
       false},
      {"an empty board", "{}", false},
  };
  for (const Case& c : cases) {
    JsonResult<PetQuest> board = JsonSerializer::s_JsonSerializer.Deserialize<PetQuest>(Json(c.board));
    ASSERT_TRUE(board) << c.name;
    // Puts the board straight into the cache, replacing that of the previous case, so no request
    // is involved.
    Manager().PetQuest(std::make_shared<PetQuest>(std::move(*board)));
    EXPECT_EQ(Manager().DispatchRemindCheck(), c.remind) << c.name;
  }
}

TEST_F(PetQuestManagerTest, TheEstimateAddsBaseAndFateRatesAndEachMetConditionOnce) {
  // Pets 12 and 13 share one ability and pet 14 has another; all three read their base rate from R
  // by love level.
  Fill<PetQuestAbilityStaticData>("PetID,Ability,ComplateRateRefrence\n12,C_ABIL,R\n13,C_ABIL,R\n14,C_LIGHT,R\n");
  Fill<PetQuestRateRefrenceStaticData>("ID,Level,ComplateRate\nR,3,0.1\nR,4,0.2\n");
  // Every condition has its own rate, so a wrong sum shows which one was added.
  Fill<PetQuestConditionStaticData>(
      "ConditionID,ComplateRate,Type,Value,Value2\nC_ABIL,0.3,0,0,0\nC_LIGHT,0.25,1,0,0\nC_UNIQUE,0.05,10,13,0\n"
      "C_FEEL,0.07,11,10,0\nC_SINGLE,0.11,12,12,4\n");
  // The fate bonus is reached in steps: PetFateMap lists FATE for pet 12, FATE names the skill SK,
  // and SK holds the rates 0.02 and 0.04.
  Fill<PetFateStaticData>("FateID,PetID,FateSkill\nFATE,12,SK\n");
  Fill<PetFateSkillStaticData>("ID,DispatchRate,DispatchRate_Light\nSK,0.02,0.04\n");
  Fill<PetQuestStaticData>(
      "ID,Conditions\nQ_ABIL,C_ABIL\nQ_LIGHT,C_LIGHT\nQ_UNIQUE,C_UNIQUE\nQ_FEEL,C_FEEL\nQ_SINGLE,C_SINGLE\nQ_NONE,"
      "NOPE\n");
  PetFateData fates;
  fates.PetFateMap.Set("12", {"FATE"});
  // The first two pets have love level 3 and class 2, the third love level 4 and class 0. The
  // third thus earns the higher base rate of 0.2 but cannot use its ability.
  const ItemData& a = OwnPet("u12", "12", 3, 2);
  const ItemData& b = OwnPet("u13", "13", 3, 2);
  const ItemData& c = OwnPet("u14", "14", 4, 0);
  const std::vector<const ItemData*> chosen{&a, &b, &c};
  // Base: 0.1 + 0.1 + 0.2 by love level, and 0.02 of pet 12's fate.
  const float base = 0.42f;
  struct Case {
    const char* quest;
    float rate;
  };
  // For example, Q_ABIL expects 0.42 + 0.3 = 0.72, where counting both pets would give 1.02.
  // Q_LIGHT expects 0.46, not 0.71, as the condition's own 0.25 is not earned. Q_FEEL meets its
  // threshold of 10 exactly, so equality has to count.
  const Case cases[] = {
      {"Q_ABIL", base + 0.3f},     // two pets fulfil it: added once
      {"Q_LIGHT", base + 0.04f},   // the fate's light rate; pet 14 has the ability below the class it needs
      {"Q_UNIQUE", base + 0.05f},  // pet "13" is among them
      {"Q_FEEL", base + 0.07f},    // love levels 3 + 3 + 4 reach 10
      {"Q_SINGLE", base},          // pet 12 is at love level 3, not 4
      {"Q_NONE", base},            // a condition without a row
  };
  // The rates are summed as floats, whose rounding depends on the order of addition, hence a
  // tolerance instead of equality.
  for (const Case& q : cases)
    EXPECT_NEAR(
        PetQuestManager::QuestSuccessRateByPet(PetQuestStaticData::GetPetQuestStaticData(q.quest), fates, chosen),
        q.rate, 1e-5f)
        << q.quest;
  // Without a quest row even the base of 0.42 is dropped.
  EXPECT_EQ(PetQuestManager::QuestSuccessRateByPet(nullptr, fates, chosen), 0.0f) << "no quest row";
}

}  // namespace
