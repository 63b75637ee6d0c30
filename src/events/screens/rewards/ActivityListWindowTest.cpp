/*
 * Drives the event list window with canned server replies and checks which window sits under its
 * anchor and which tabs and dots it shows. Both tests begin with Open, which stores the panel and
 * waits for the monthly sign-in window, then act on the panel or on the lobby's flags and run
 * frames before reading state. The lobby control made in SetUp supplies the flags that the tabs
 * copy.
 */
#include "engine/core/Transform.h"
#include "engine/runtime/WallClock.h"
#include "events/SignIn_MonthManager.h"
#include "events/screens/daily/SignInMonthPanel.h"
#include "events/screens/daily/SignInScreens.h"
#include "events/screens/rewards/ActivityListPanel.h"
#include "items/testing/ItemScreensFixture.h"
#include "lobby/main/LobbyMainUIControl.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class EventListWindow : public item_testing::ItemScreensTest {
 protected:
  void SetUp() override {
    ItemScreensTest::SetUp();
    SignInScreens::RegisterTypes();
    // Both replies are registered before a window opens, because the sign-in window sends these
    // queries by itself.
    Reply("SignIn_MonthHandler.QueryTable", R"({"Month":11,"Rewards":[{"Day":1},{"Day":2}]})");
    Reply("SignIn_MonthHandler.QueryRecord", R"({"RewardTimes":0})");
    lobby = engine::GameObject::Create("LobbyMainUIControl")->AddComponent<LobbyMainUIControl>();
  }
  void Open() {
    // Cleared first, so that a second Open waits for its own callback instead of passing on the
    // pointer left by the first.
    list = nullptr;
    ActivityListPanel::ShowPanel([&](ActivityListPanel* p) { list = p; }, [&] { ++closed; });
    ASSERT_TRUE(Until([&] { return list != nullptr && SignInMonthPanel::IsShow(); }));
    Frames(2);
  }
  // Reads the button's own active flag, not that of its parents; a null tab or button counts as
  // not shown.
  static bool Shown(const engine::Ref<ActivityEventButton>& inTab) {
    return inTab && inTab->Button && inTab->Button->activeSelf();
  }
  static bool Dot(const engine::Ref<ActivityEventButton>& inTab) {
    return inTab && inTab->Remind && inTab->Remind->activeSelf();
  }
  static SignIn_MonthManager& Manager() { return *GameControl::Instance()->AccountManager->SignIn_MonthManager; }

  LobbyMainUIControl* lobby = nullptr;
  ActivityListPanel* list = nullptr;
  int closed = 0;
};

TEST_F(EventListWindow, TheFirstOpeningShowsTheMonthlySignInAndTheChosenWindowSurvivesClosing) {
  Open();
  engine::GameObject* month = list->NowPanel();
  ASSERT_NE(month, nullptr);
  EXPECT_NE(month->GetComponent<SignInMonthPanel>(), nullptr);
  EXPECT_EQ(month->transform()->parent(), list->PanelAnchor->transform());
  EXPECT_FALSE(Shown(list->SignIn_MonthButton)) << "shown first even with its tab hidden";
  EXPECT_TRUE(Manager().Record) << "the window filled itself";

  list->OnGrowthPlan(true);
  Frames(2);
  EXPECT_FALSE(month->activeSelf()) << "a tab whose feature is off leaves the anchor empty";
  EXPECT_EQ(list->NowPanel(), month);

  list->ClosePanel();
  Frames(1);
  EXPECT_EQ(closed, 1);
  Open();
  EXPECT_EQ(list->NowPanel(), month);
  EXPECT_TRUE(month->activeSelf()) << "the window last shown comes back";
  // Two openings but one table request: the second opening works from what the first one fetched.
  EXPECT_EQ(http->Routes("SignIn_MonthHandler.QueryTable").size(), 1u);
}

TEST_F(EventListWindow, TheTabsCopyTheLobbysFlagsEveryFrame) {
  Open();
  lobby->IsShowSignReward_Month_Button = true;
  lobby->IsShowSignReward_Month_Remind = true;
  // The button flag belongs to one spend event and the remind flag below to the other, so the
  // single spend tab has to combine both sources.
  lobby->IsShowNewAccountCostGoldReward_Button = true;
  lobby->IsShowCostGoldReward_Remind = true;
  lobby->IsShowFirstAddGold_Button = true;
  lobby->IsShowFirstAddGold_Remind = true;
  Frames(1);
  EXPECT_TRUE(Shown(list->SignIn_MonthButton));
  EXPECT_TRUE(Dot(list->SignIn_MonthButton));
  EXPECT_TRUE(Shown(list->CostGodlRewardItemButton)) << "either spend event shows the spend tab";
  EXPECT_TRUE(Dot(list->CostGodlRewardItemButton));
  EXPECT_FALSE(Shown(list->FirstAddGoldButton)) << "opened from the lobby's own button only";
  EXPECT_FALSE(Shown(list->SerialNumberButton));
  EXPECT_FALSE(Shown(list->GrowthPlanButton));

  engine::Destroy(lobby->gameObject());
  Frames(2);
  EXPECT_TRUE(Shown(list->SignIn_MonthButton)) << "without the lobby the tabs keep their last state";
}

}  // namespace
