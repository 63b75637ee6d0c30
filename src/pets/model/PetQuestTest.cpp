/*
 * Tests the dispatch board's rules against small tables, a fixed clock and scripted random rolls,
 * so each expected board can be worked out by hand. The fixture sets a cap of 3 slots and two pets
 * that share one quest group. Each test fills the quest table it needs, puts quests on a board
 * with Quest, runs the operation and compares the ids in order. Order matters in those checks,
 * since quests are appended and draws walk the pool from its end.
 */
#include "pets/model/PetQuest.h"

#include "engine/runtime/WallClock.h"
#include "foundation/core/MathHelper.h"
#include "items/model/ItemData.h"
#include "pets/model/PetData.h"
#include "pets/model/testing/PetTablesFixture.h"
#include "startup/model/AccountData.h"
#include "startup/model/LevelEventStaticData.h"
#include "tables/catalogue/PublicVariableStaticData.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

using item_testing::Fill;
using namespace std::chrono_literals;

// The game clock stands at 2026-06-15 12:00 (UTC 04:00 plus eight hours).
class PetQuestBoard : public pet_testing::PetModelTest {
 protected:
  void SetUp() override {
    PetModelTest::SetUp();
    // With the clock fixed, two calls of Now() give equal times, so the tests can compare finish
    // times and hold-backs exactly.
    engine::WallClock::Set(std::chrono::sys_days{2026y / 6 / 15} + 4h);
    TimeHelper::TimeZoneUtcOffset = 8;
    Fill<PublicVariableStaticData>(
        "VARIABLE,VALUE,SValue\nPetQuestFastComplateGoldRate,2,\nDefaultPetQuestCountMax,2,\n"
        "PetQuestResetWeightLevels,,4-5\nPetQuestWeightAddition_3,2,\nPetQuestWeightAddition_4,3,\n"
        "PetQuestWeightAddition_5,4,\n");
    // The 1 here and the default of 2 above make the cap of 3 that the board tests count on; the
    // account's level below must match this row.
    Fill<LevelEventStaticData>("Level,PetMissionCount\n10,1\n");
    // Both pets bring group G, so a board made for both is offered each of its rows twice.
    Fill<PetQuestAbilityStaticData>("PetID,QuestGroup\n12,G\n13,G\n");
    info.Level = 10;
  }
  void TearDown() override {
    // Clears leftover rolls so that a test that stopped early does not pass them to the next one.
    MathHelper::ClearScript();
    PublicVariableStaticData::s_StaticDataMap.clear();
    LevelEventStaticData::ClearStaticData();
    engine::WallClock::UseSystemClock();
    PetModelTest::TearDown();
  }

  static DateTime Now() { return TimeHelper::NowTime(); }

  // The default time is read at each call. A quest that is out ends an hour ahead, so it is not
  // finished yet.
  static std::shared_ptr<PetQuestData> Quest(const std::string& id, bool out, DateTime got = TimeHelper::NowTime()) {
    auto quest = std::make_shared<PetQuestData>();
    quest->QuestID = id;
    quest->GetQuestTime = got;
    if (out) {
      quest->PetDispatchData = std::make_shared<PetDispatchData>();
      quest->PetDispatchData->FinishTime = TimeHelper::NowTime() + 1h;
    }
    return quest;
  }
  static std::vector<std::string> IDs(const PetQuest& board) {
    std::vector<std::string> ids;
    for (const auto& quest : board.QuestList) ids.push_back(quest->QuestID);
    return ids;
  }
  // Pet items of the given pet ids.
  std::vector<const ItemData*> Pets(std::initializer_list<const char*> petIDs) {
    // The items live in the fixture, so the returned pointers hold until the next call or the end
    // of the test.
    pets.clear();
    for (const char* id : petIDs) {
      ItemData& item = pets.emplace_back();
      item.PetData = std::make_shared<PetData>();
      item.PetData->PetID = id;
    }
    std::vector<const ItemData*> list;
    for (const ItemData& item : pets) list.push_back(&item);
    return list;
  }

  AccountInfo info;
  std::list<ItemData> pets;
};

TEST_F(PetQuestBoard, AFastFinishCostsTheMinutesLeftRoundedUpTimesTheRateAndAFinishedQuestIsDueAtItsTime) {
  struct Case {
    std::chrono::seconds left;
    int32_t cost;
  };
  // At a rate of 2, 30 seconds round up to 1 minute and cost 2. An hour overdue would come to -120
  // and is held at 0.
  for (const Case& c : {Case{30s, 2}, Case{90s, 4}, Case{0s, 0}, Case{-10s, 0}, Case{-3600s, 0}}) {
    PetDispatchData dispatch;
    dispatch.FinishTime = Now() + c.left;
    EXPECT_EQ(dispatch.FastComplateCostGold(), c.cost) << c.left.count() << " s left";
  }

  PetQuestData quest;
  EXPECT_FALSE(quest.IsComplate()) << "no pet out";
  quest.PetDispatchData = std::make_shared<PetDispatchData>();
  quest.PetDispatchData->FinishTime = Now();
  EXPECT_TRUE(quest.IsComplate()) << "at FinishTime exactly";
  quest.PetDispatchData->FinishTime = Now() + 1s;
  EXPECT_FALSE(quest.IsComplate());
}

TEST_F(PetQuestBoard, OnlyWaitingQuestsLeaveTheBoardAndHoldBacksLastUntilTheirTime) {
  PetQuest board;
  const DateTime yesterday = Now() - 24h;
  // June 15 is day 166 in both years, and only that number is compared, so this quest is not seen
  // as expired.
  const DateTime lastYear(2025, 6, 15, 9, 0, 0);  // the same day of the year
  board.QuestList = {Quest("old", false, yesterday), Quest("oldOut", true, yesterday),
                     Quest("lastYear", false, lastYear), Quest("today", false)};
  board.ResetExpiredQuest();
  EXPECT_EQ(IDs(board), (std::vector<std::string>{"oldOut", "lastYear", "today"}));
  board.ClearQuest();
  EXPECT_EQ(IDs(board), (std::vector<std::string>{"oldOut"}));

  // One entry on each side of the limit and one right on it: only a time before now is dropped.
  board.QuestCDTime = {{"passed", Now() - 1s}, {"now", Now()}, {"later", Now() + 1s}};
  board.RefreshQuestCD();
  EXPECT_EQ(board.QuestCDTime, (InsertionOrderedMap<DateTime>{{"now", Now()}, {"later", Now() + 1s}}));
}

TEST_F(PetQuestBoard, TheFreeSlotsAreTheCapLessTheWaitingQuestsAndNoneFreeAddsNotEvenActivityQuests) {
  Fill<PetQuestStaticData>("ID,Type,Group,Level\nF1,0,G,1\nF2,0,G,1\nF3,0,G,1\nACT,2,,1\nDAY,1,G,1\n");
  PetQuest board;
  // The quest that is out takes no slot, so 3 + 1 - 3 leaves one free.
  board.QuestList = {Quest("X", true), Quest("W1", false), Quest("W2", false)};
  // All weights are 1, so 0.5 is used up by the pool's last row, F3.
  MathHelper::ScriptRandomFloat({0.5f});
  board.CreateQuest(Pets({"12"}), info, "1");
  EXPECT_EQ(IDs(board), (std::vector<std::string>{"X", "W1", "W2", "ACT", "F3"}))
      << "cap 3 with one out and two waiting: one draw, after the activity quest; never the daily one";
  // Shows that the single scripted roll was used, so a draw did take place.
  EXPECT_EQ(MathHelper::ScriptedLeft(), 0u);

  // Three waiting quests fill the cap, and the call returns before the activity quest it has
  // already chosen is appended.
  board.QuestList = {Quest("W1", false), Quest("W2", false), Quest("W3", false)};
  board.CreateQuest(Pets({"12"}), info, "1");
  EXPECT_EQ(IDs(board), (std::vector<std::string>{"W1", "W2", "W3"}));

  board.QuestList.clear();
  board.CreateQuest(Pets({"12"}), info, "");
  EXPECT_TRUE(board.QuestList.empty()) << "no switch text: every quest is off";
}

TEST_F(PetQuestBoard, HeldBackOrListedQuestsAreNeverDrawnAndAQuestOfferedTwiceComesOnce) {
  Fill<PetQuestStaticData>("ID,Type,Group,Level\nF1,0,G,1\nF2,0,G,1\nF3,0,G,1\n");
  PetQuest board;
  // F1 is held back and F2 is listed, which leaves the two copies of F3 as the whole pool.
  board.QuestCDTime = {{"F1", Now() + 1h}};
  board.QuestList = {Quest("F2", true)};
  // Two rolls are needed although one quest comes: the number of draws is set from the pool's size
  // of 2 before the first draw empties it, and the second still asks for a roll.
  MathHelper::ScriptRandomFloat({0.5f, 0.5f});
  board.CreateQuest(Pets({"12", "13"}), info, "1");
  EXPECT_EQ(IDs(board), (std::vector<std::string>{"F2", "F3"}))
      << "the pool holds F3 twice; drawing it takes both copies, and the second draw has nothing";
}

TEST_F(PetQuestBoard, DrawingAResetLevelEmptiesTheAdditionsForTheRestOfTheCall) {
  Fill<PetQuestStaticData>("ID,Type,Group,Level,Weight\nL3,0,G,3,1\nL1,0,G,1,1\nL5,0,G,5,1\n");
  PetQuest board;
  // Had the 10 stayed after the first draw, L3 would weigh 11, and the 9 left of the second roll
  // after L1 would have picked it.
  board.WeightAddition = {{"3", 10}};
  // Draws walk the pool from its end. The first takes L5 (a reset level);
  // a roll of 10 then passes L1 and, with L3's addition gone, L3 too, so
  // the second draw adds nothing; the third takes L1.
  MathHelper::ScriptRandomFloat({0.5f, 10.0f, 0.5f});
  board.CreateQuest(Pets({"12"}), info, "1");
  EXPECT_EQ(IDs(board), (std::vector<std::string>{"L5", "L1"}));
  EXPECT_TRUE(board.WeightAddition.empty());

  // Rank 4 goes from 1 to 4, while 3 and 5 start from 0. The expected order shows that new ranks
  // are added behind the one already there.
  board.WeightAddition = {{"4", 1}};
  board.WeightAdditionAdd();
  EXPECT_EQ(board.WeightAddition, (InsertionOrderedMap<int32_t>{{"4", 4}, {"3", 2}, {"5", 4}}));
}

}  // namespace
