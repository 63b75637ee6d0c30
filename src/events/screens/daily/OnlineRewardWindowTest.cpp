/*
 * Tests the online-time reward window from the server queries to a granted claim. The fixture
 * loads the table and then the record through the real manager, opens the window and fills it, so
 * that two steps are taken and the third is counting down. One test checks the state of each row
 * at that point; the other moves the clock to the unlock time and claims twice, refused first and
 * then granted.
 */
#include "engine/runtime/WallClock.h"
#include "events/OnlineRewardManager.h"
#include "events/screens/daily/OnlineRewardItem.h"
#include "events/screens/daily/OnlineRewardUI.h"
#include "items/testing/ItemScreensFixture.h"
#include "lobby/main/LobbyMainUIControl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace {

using Type = OnlineRewardManager::eLoginRewardType;

// The item UI scene stands at 2023-11-15 06:13:20 on the game clock; the
// current step unlocks five minutes later.
class OnlineRewardWindow : public item_testing::ItemScreensTest {
 protected:
  void SetUp() override {
    ItemScreensTest::SetUp();
    item_testing::Fill<ItemStaticData>("ID,TYPE,NAME,ICON\n1,0,N_COIN,Icon/Item/Money\n");
    Texts({{"UI_OnlineRewardTimeOnline", "{0} min"}, {"UI_OnlineRewardTimeCountdown", "{0} left"}, {"N_COIN", "Coins"}});
    Account().Info->_id = "acc-1";
    std::string steps;
    // Five steps of ten minutes each, giving 100, 200, 300, 400 and 500 coins.
    for (int i = 0; i < 5; ++i)
      steps += std::string(i ? "," : "") + R"({"WaitTime":10,"RewardItem":{"ID":"1","Count":)" + std::to_string(100 * (i + 1)) + "}}";
    Reply("OnlineRewardHandler.QueryTables",
          R"({"TableList":[{"_id":"on1","StartTime":"2023/11/1 0:0:0","EndTime":"2023/11/20 0:0:0","LoginRewards":[)" +
              steps + "]}]}");
    // Two claims made, so the step at index 2 is the current one.
    Reply("OnlineRewardHandler.QueryRecord", R"({"TableID":"on1","RewardTimes":2,"StepEndTime":"2023/11/15 6:18:20"})");
    OnlineRewardManager& manager = *GameControl::Instance()->AccountManager->OnlineRewardManager;
    std::shared_ptr<OnlineRewardTable> table;
    // The table has to be cached before the window is filled, because the rows look up both it and
    // the record in the manager.
    manager.QueryTable(Type::OnlineReward, [&](std::shared_ptr<OnlineRewardTable> t) { table = t; });
    ASSERT_TRUE(Until([&] { return table != nullptr; }));
    bool recorded = false;
    manager.QueryRecord(Type::OnlineReward, "on1", [&](std::shared_ptr<OnlineRewardRecord>) { recorded = true; });
    ASSERT_TRUE(Until([&] { return recorded; }));
    bool shown = false;
    OnlineRewardUI::ShowPanel([&](OnlineRewardUI* p) {
      window = p;
      shown = true;
    });
    ASSERT_TRUE(Until([&] { return shown; }));
    ASSERT_NE(window, nullptr);
    window->SetData(table, Type::OnlineReward);
    Frames(1);
  }
  std::vector<OnlineRewardItem*> Rows() const {
    // The true asks for inactive rows too, since taken steps are switched off. Sorting by _index
    // then lets the tests address rows by step.
    std::vector<OnlineRewardItem*> rows = window->gameObject()->GetComponentsInChildren<OnlineRewardItem>(true);
    std::sort(rows.begin(), rows.end(), [](auto* a, auto* b) { return a->_index < b->_index; });
    return rows;
  }
  static bool Shown(const engine::Ref<engine::GameObject>& inObject) { return inObject && inObject->activeSelf(); }
  static std::string TextOf(const engine::Ref<engine::Text>& text) { return text ? text->text : "<none>"; }

  OnlineRewardUI* window = nullptr;
};

TEST_F(OnlineRewardWindow, TakenStepsHideTheCurrentOneCountsDownAndLaterOnesWait) {
  const auto rows = Rows();
  ASSERT_EQ(rows.size(), 4u) << "the list shows four rows at a time";
  EXPECT_FALSE(rows[0]->gameObject()->activeSelf());
  EXPECT_FALSE(rows[1]->gameObject()->activeSelf());
  EXPECT_TRUE(Shown(rows[2]->TimerObject));
  EXPECT_EQ(TextOf(rows[2]->TimeCount), "5 left");
  // Five of the ten minutes are left, so the bar stands at 5 / 10.
  EXPECT_FLOAT_EQ(rows[2]->TimeBar->fillAmount, 0.5f);
  EXPECT_FALSE(Shown(rows[2]->CanReceieveObject));
  EXPECT_TRUE(Shown(rows[3]->CantReceieveObject));

  rows[2]->OnReceive();
  EXPECT_EQ(http->Routes("OnlineRewardHandler.ReceiveReward").size(), 0u) << "still locked";
}

TEST_F(OnlineRewardWindow, AnUnlockedStepBecomesClaimableAndTheClaimMovesTheRowsOn) {
  // The scene's time plus five minutes, which is 06:18:20, exactly the record's unlock time.
  engine::WallClock::Set(engine::SysMillis(std::chrono::milliseconds(1'700'000'000'000 + 5 * 60 * 1000)));
  // One frame lets the row's Update notice the new time.
  Frames(1);
  OnlineRewardItem* current = Rows()[2];
  EXPECT_TRUE(Shown(current->CanReceieveObject)) << "ready at the unlock time itself";
  EXPECT_FALSE(Shown(current->TimerObject));
  EXPECT_TRUE(current->_Effect);

  // The lobby is created by hand so that the claim has a dot to clear.
  auto* lobby = engine::GameObject::Create("LobbyMainUIControl")->AddComponent<LobbyMainUIControl>();
  lobby->IsShowOnlineReward_Remind = true;
  Refuse("OnlineRewardHandler.ReceiveReward", "Error_Time");
  current->OnReceive();
  Frames(3);
  EXPECT_TRUE(lobby->IsShowOnlineReward_Remind) << "a refused claim leaves the dot";
  EXPECT_TRUE(current->gameObject()->activeSelf());

  // Lifts the refusal, so that the second claim reaches the reply set below.
  http->errors.clear();
  // Three claims now hide the row at index 2 and make index 3 current. Its unlock lies an hour
  // past the clock, so it counts down.
  Reply("OnlineRewardHandler.ReceiveReward",
        R"({"OnlineRewardRecord":{"TableID":"on1","RewardTimes":3,"StepEndTime":"2023/11/15 7:18:20"},)"
        R"("Rewards":{"Items":[{"_id":"","_StaticID":"1","Count":300}]}})");
  current->OnReceive();
  ASSERT_TRUE(Until([&] { return !current->gameObject()->activeSelf(); }));
  // The refused claim and the granted one both reached the server.
  EXPECT_EQ(http->Routes("OnlineRewardHandler.ReceiveReward").size(), 2u);
  EXPECT_FALSE(lobby->IsShowOnlineReward_Remind);
  EXPECT_TRUE(Shown(Rows()[3]->TimerObject)) << "the next step counts down";
}

}  // namespace
