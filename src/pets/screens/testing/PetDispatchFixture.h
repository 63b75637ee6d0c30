#pragma once

#include "engine/runtime/WallClock.h"
#include "events/SubscriptionManager.h"
#include "foundation/core/TimeHelper.h"
#include "pets/PetQuestManager.h"
#include "pets/model/PetQuest.h"
#include "pets/model/PetQuestStaticData.h"
#include "pets/screens/testing/PetScreensFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace pet_testing {

// The pet screens with the game clock at 2026-06-15 12:00 and quests W90
// (90 minutes, 3 pets), W45, W1500 and OUT (60 minutes), the pet items
// "6012" to "6017" of pets 12 to 17, and no subscription.
class PetDispatchTest : public PetScreenTest {
 protected:
  void SetUp() override {
    PetScreenTest::SetUp();
    using namespace std::chrono;
    engine::WallClock::Set(sys_days{year{2026} / 6 / 15} + hours{4});
    TimeHelper::TimeZoneUtcOffset = 8;
    // Signed in today: no day change is due.
    Account().Info->LastLogin = Now();
    item_testing::Fill<ItemStaticData>(
        "ID,TYPE,NAME,Color,Value\n6012,4,PET_12,3,12\n6013,4,PET_13,2,13\n6014,4,PET_14,3,14\n6015,4,PET_15,3,15\n"
        "6016,4,PET_16,3,16\n6017,4,PET_17,3,17\n50,2,DIAMOND,5,\nreward,1,Reward,1,\n");
    item_testing::Fill<PetQuestStaticData>(
        "ID,Level,Title,Icon,CostMins,NeedPetCount,Conditions,Drop_Big\nW90,3,Q90,PetQuest_1,90,3,,\n"
        "W45,2,Q45,PetQuest_1,45,1,,\nW1500,1,Q1500,PetQuest_1,1500,1,,\nOUT,1,QOUT,PetQuest_1,60,1,,\n");
  }
  void TearDown() override {
    engine::WallClock::UseSystemClock();
    PetScreenTest::TearDown();
  }

  static DateTime Now() { return TimeHelper::NowTime(); }
  static void Subscribe(bool inOn) {
    SubscriptionData data;
    data.BuySubscription_1 = inOn;
    GameControl::Instance()->AccountManager->SubscriptionManager->SubscriptionData = data;
  }
  static PetQuestManager& Quests() { return *GameControl::Instance()->AccountManager->PetQuestManager; }

  static std::shared_ptr<PetQuestData> Waiting(const std::string& id) {
    auto quest = std::make_shared<PetQuestData>();
    quest->QuestID = id;
    return quest;
  }
  // Pets out on the quest until `finish`.
  static std::shared_ptr<PetQuestData> Out(const std::string& id, DateTime finish, std::vector<std::string> pets,
                                           float rate = 0.5f) {
    auto quest = Waiting(id);
    quest->PetDispatchData = std::make_shared<PetDispatchData>();
    quest->PetDispatchData->FinishTime = finish;
    quest->PetDispatchData->DispatchPetID = std::move(pets);
    quest->PetDispatchData->SuccessRate = rate;
    return quest;
  }
  // The board the dispatch service holds from now on.
  static std::shared_ptr<PetQuest> Board(std::vector<std::shared_ptr<PetQuestData>> quests) {
    auto board = std::make_shared<PetQuest>();
    board->QuestList = std::move(quests);
    Quests().PetQuest(board);
    return Quests().PetQuest();
  }
  // A pet of item "60" + id owned under the unique id "P" + id.
  static ItemData& Pet(const std::string& id, int feelLevel = 1, int petClass = 0) {
    ItemData& item = Own("P" + id, "60" + id);
    item.PetData = std::make_shared<PetData>();
    item.PetData->PetID = id;
    item.PetData->FeelLevel = feelLevel;
    item.PetData->Class = petClass;
    return item;
  }
};

}  // namespace pet_testing
