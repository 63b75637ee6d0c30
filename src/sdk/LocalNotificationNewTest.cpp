#include "sdk/LocalNotificationNew.h"

#include "engine/platform/Application.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/runtime/WallClock.h"
#include "events/model/PetSendEnergyTable.h"
#include "foundation/core/TimeHelper.h"
#include "items/testing/ItemScreensFixture.h"
#include "pets/model/PetQuest.h"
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
using namespace std::chrono;

class LocalNotificationNewTest : public item_testing::ItemScreensTest {
 protected:
  void SetUp() override {
    ItemScreensTest::SetUp();
    // Has to come before the component is made below: making it clears the shown notifications
    // once, and the first test expects that count to be exactly 1.
    engine::LocalNotifications::Reset();
    // Static, so a value left by an earlier test would survive. The gift window test schedules up
    // to index 3, and a leftover count would lengthen the cancel lists that other tests compare
    // with six ids.
    LocalNotificationNew::ScheduledGiftWindows = 0;
    // At level 1 energy is full at 60. Petting is full at 5 touches, and one touch comes back in
    // 600 seconds.
    Fill<LevelEventStaticData>("Level,EnergyLimit\n1,60\n");
    ASSERT_TRUE(PublicVariableStaticData::InitStaticData(
        "VARIABLE,VALUE,SValue\nPetTouchHeadCheck,5,\nPetRecoverTouch,600,\n", true));
    Texts({{"UI_PushMsg_MaxEnergy", "Energy full"}, {"UI_PushMsg_FullLove", "Pet me"}, {"UI_PushMsg_Title", "Game"}});
    notifications = engine::GameObject::Create("Game")->AddComponent<LocalNotificationNew>();
  }
  void TearDown() override {
    engine::LocalNotifications::Reset();
    ItemScreensTest::TearDown();
  }
  // Keeps the order of scheduling, so a comparison with this list also checks which notification
  // was made first.
  static std::vector<int> PendingIDs() {
    std::vector<int> ids;
    for (const auto& n : engine::LocalNotifications::pending()) ids.push_back(n.id);
    return ids;
  }
  // One row per start hour, each window one hour long. The position in the list becomes the offset
  // in the notification id.
  static PetSendEnergyTable Gifts(std::initializer_list<int> startHours) {
    PetSendEnergyTable table;
    for (int hour : startHours) {
      PetSendEnergySetting& row = table.RewardDatas.emplace_back();
      row.StartHour = hour;
      row.EndHour = hour + 1;
    }
    return table;
  }
  LocalNotificationNew* notifications = nullptr;
};

TEST_F(LocalNotificationNewTest, PausingSchedulesOnlyWhatIsNotFullAndResumingCancelsIt) {
  EXPECT_EQ(engine::LocalNotifications::clearCount(), 1) << "made: the shown ones are cleared";
  AccountInfo& info = *Account().Info;
  // Both values sit exactly at their limits, 60 and 5, so nothing is left to recover and nothing
  // may be scheduled.
  info.Energy = 60;
  info.TouchHead = 5;
  notifications->OnApplicationPause(true);
  EXPECT_TRUE(engine::LocalNotifications::pending().empty());

  // Two energy points and one touch are missing, with both recoveries starting now. The expected
  // delays are 600 seconds each: two energy steps of 300, and one touch step of 600.
  info.Energy = 58;
  info.LastEnergyTime = TimeHelper::NowTime();
  info.TouchHead = 4;
  info.LastTouchHeadTime = TimeHelper::NowTime();
  notifications->OnApplicationPause(true);
  EXPECT_EQ(PendingIDs(), (std::vector<int>{8, 6}));
  const engine::LocalNotification& energy = *engine::LocalNotifications::Pending(8);
  EXPECT_EQ(energy.delayMs, 600'000);
  EXPECT_EQ(energy.message, "Energy full");
  EXPECT_EQ(energy.title, "Game");
  EXPECT_EQ((std::vector<int>{energy.red, energy.green, energy.blue, energy.alpha}),
            (std::vector<int>{225, 225, 225, 255}));
  EXPECT_EQ(energy.channel, "default");
  EXPECT_EQ(engine::LocalNotifications::Pending(6)->delayMs, 600'000);

  notifications->OnApplicationPause(false);
  EXPECT_TRUE(engine::LocalNotifications::pending().empty());
  // Resuming cancels by id whether or not something was scheduled: the dispatch id 9 and the first
  // three gift ids are in the list although this test scheduled neither.
  EXPECT_EQ(engine::LocalNotifications::cancelled(), (std::vector<int>{8, 6, 9, 100, 101, 102}));
}

TEST_F(LocalNotificationNewTest, WithTheSettingOffAPauseSchedulesNothingButAResumeStillCancels) {
  GameControl::Instance()->CustomSetting->SetIsLocalNotification(false);
  // Far below the limit of 60, so the pause would have something to schedule if the setting
  // allowed it.
  Account().Info->Energy = 1;
  notifications->OnApplicationPause(true);
  EXPECT_TRUE(engine::LocalNotifications::sent().empty());
  notifications->OnApplicationPause(false);
  EXPECT_EQ(engine::LocalNotifications::cancelled().size(), 6u);

  // The editor neither schedules nor cancels.
  GameControl::Instance()->CustomSetting->SetIsLocalNotification(true);
  // The setting is on again by now, so only the platform can keep the component quiet. The cancel
  // count staying at the 6 of the earlier resume shows that this resume added none.
  engine::Application::SetPlatform(engine::RuntimePlatform::Editor);
  notifications->OnApplicationPause(true);
  notifications->OnApplicationPause(false);
  EXPECT_TRUE(engine::LocalNotifications::sent().empty());
  EXPECT_EQ(engine::LocalNotifications::cancelled().size(), 6u);
}

TEST_F(LocalNotificationNewTest, OnlyRunningDispatchesOfOwnedPetsAreScheduled) {
  Fill<ItemStaticData>("ID,TYPE,NAME\n7001,5,Fluffy\n");
  const ItemData& pet = Own("pet-1", "7001");
  PetQuest board;
  auto quest = [&](const char* id, seconds left, const char* petUID) {
    auto q = std::make_shared<PetQuestData>();
    q->QuestID = id;
    q->PetDispatchData = std::make_shared<PetDispatchData>();
    q->PetDispatchData->FinishTime = TimeHelper::NowTime() + duration_cast<DateTime::Ticks>(left);
    q->PetDispatchData->DispatchPetID = {petUID};
    board.QuestList.push_back(q);
  };
  // Three quests that must be skipped: one finished five seconds ago, one whose pet the account
  // does not own, and one without any dispatch data.
  quest("past", seconds(-5), "pet-1");
  quest("gone", seconds(200), "sold-pet");
  board.QuestList.push_back(std::make_shared<PetQuestData>());
  LocalNotificationNew::PetQuestLocalNotification(&board, "Back: {0}");
  EXPECT_TRUE(engine::LocalNotifications::sent().empty());

  // The skipped quests stay on the board in front of this one, so the single notification also
  // shows that they do not end the walk through the list.
  quest("running", seconds(90), "pet-1");
  LocalNotificationNew::PetQuestLocalNotification(&board, "Back: {0}");
  ASSERT_EQ(engine::LocalNotifications::sent().size(), 1u);
  EXPECT_EQ(engine::LocalNotifications::sent()[0].id, 9);
  EXPECT_EQ(engine::LocalNotifications::sent()[0].delayMs, 90'000);
  EXPECT_EQ(engine::LocalNotifications::sent()[0].message, "Back: " + pet.Name());
}

TEST_F(LocalNotificationNewTest, GiftWindowsStillAheadTodayAreScheduledAndAllOfThemCancelled) {
  const auto utc = floor<days>(engine::WallClock::UtcNow());
  // 17:30 UTC with an offset of two hours is 19:30 local time. The window at 12 is over, and the
  // one at 20 is 30 minutes away, which gives 1,800,000 ms. Start hours taken as UTC would give
  // two and a half hours instead.
  engine::WallClock::Set(utc + hours(17) + minutes(30));
  engine::WallClock::SetLocalOffset(hours(2));  // 19:30 on the device
  const PetSendEnergyTable table = Gifts({12, 20, 21, 22});
  LocalNotificationNew::PetSendEnergyLocalNotification(&table);
  // Ids follow the row's index, not the number scheduled: the skipped row 0 leaves id 100 unused,
  // and rows 1 to 3 take 101 to 103.
  EXPECT_EQ(PendingIDs(), (std::vector<int>{101, 102, 103}));
  EXPECT_EQ(engine::LocalNotifications::Pending(101)->delayMs, 1800'000);
  EXPECT_EQ(engine::LocalNotifications::Pending(103)->delayMs, (1800 + 2 * 3600) * 1000LL);

  // Id 103 lies beyond the three gift ids that are cancelled in any case, so it goes only because
  // the scheduler raised ScheduledGiftWindows to 4.
  notifications->Stop();
  EXPECT_TRUE(engine::LocalNotifications::pending().empty()) << "a fourth window is cancelled too";
  engine::WallClock::SetLocalOffset(minutes(0));
}

}  // namespace
