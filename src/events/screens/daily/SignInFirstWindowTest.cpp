/*
 * Checks the compact sign-in window's rows, its claim effect and its two claim buttons by counting
 * the requests sent. Open first loads the manager's cache with a canned record, since the panel
 * itself never queries, and then shows and refreshes the window. The scene's clock is fixed, so
 * the last claim's date alone decides whether today is still open.
 */
#include "events/SignInManager.h"
#include "events/screens/daily/SevenDayRewardPanel.h"
#include "events/screens/daily/SignInFirstPanel.h"
#include "events/screens/daily/SignInScreens.h"
#include "items/testing/ItemScreensFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr const char* kQuery = "SignInHandler.QuerySignInData";
constexpr const char* kReceive = "SignInHandler.ReceiveSignInReward";

// Seven days; the item UI scene stands at 2023-11-15 06:13:20 on the game
// clock.
std::string Data(int inTaken, const char* inLastClaim) {
  std::string rows;
  for (int day = 1; day <= 7; ++day)
    rows += std::string(day > 1 ? "," : "") + R"({"Day":)" + std::to_string(day) + R"(,"DropIDs":""})";
  return R"({"SignInTable":{"Rewards":[)" + rows + R"(]},"SignInRecord":{"RewardTimes":)" + std::to_string(inTaken) +
         R"(,"LastRewardTime":")" + inLastClaim + R"("}})";
}

class SignInFirstWindow : public item_testing::ItemScreensTest {
 protected:
  void SetUp() override {
    ItemScreensTest::SetUp();
    SignInScreens::RegisterTypes();
  }
  void Open(int inTaken, const char* inLastClaim) {
    Reply(kQuery, Data(inTaken, inLastClaim));
    bool done = false;
    // The panel reads only what the cache holds, so the query must be finished before the window
    // is shown.
    GameControl::Instance()->AccountManager->SignInManager->QuerySignInData(SignInManager::SevenDaySignIn::NewAccount,
                                                                            [&] { done = true; }, true);
    ASSERT_TRUE(Until([&] { return done; }));
    SignInFirstPanel::ShowPanel([&](SignInFirstPanel* p) { window = p; });
    ASSERT_TRUE(Until([&] { return window != nullptr; }));
    window->Refresh();
    Frames(1);
  }
  static bool Shown(const engine::Ref<engine::GameObject>& inObject) { return inObject && inObject->activeSelf(); }

  SignInFirstPanel* window = nullptr;
};

TEST_F(SignInFirstWindow, SixRowsAndTheFinalDayWithTheEffectOnTheClaimableDay) {
  Open(2, "2023/11/14 6:0:0");
  ASSERT_EQ(window->_Items.size(), 6u);
  EXPECT_EQ(window->_Items[0]->_Days, 1);
  EXPECT_EQ(window->_Items[5]->_Days, 6);
  EXPECT_EQ(window->FinalRewardItem->_Days, 7);
  EXPECT_EQ(window->FinalRewardItem->DayText->text, "7");
  // Two days are taken and the last claim was yesterday, so day 3 is the one row that may carry an
  // effect.
  for (const auto& row : window->_Items) EXPECT_EQ(static_cast<bool>(row->Effect), row->_Days == 3) << row->_Days;
  EXPECT_FALSE(window->FinalRewardItem->Effect);
  EXPECT_FALSE(Shown(window->Rewarded));

  // Two taken is not six, so the panel returns before it reaches the manager.
  window->OnReceiveFinalReward();
  Frames(1);
  EXPECT_TRUE(http->Routes(kReceive).empty()) << "the final claim waits for six days taken";
  window->OnReceieve();
  Frames(1);
  EXPECT_EQ(http->Routes(kReceive).size(), 1u);
  EXPECT_EQ(window->_Items.size(), 6u) << "rows are rebuilt, not added";
}

TEST_F(SignInFirstWindow, TodaysClaimShowsTheMarkAndSixDaysTakenOpenTheFinalClaim) {
  // Six are taken, but 1:00 on the clock's own date is today's claim, so day 7 has to wait for
  // tomorrow.
  Open(6, "2023/11/15 1:0:0");
  EXPECT_TRUE(Shown(window->Rewarded));
  for (const auto& row : window->_Items) EXPECT_FALSE(row->Effect);
  // Six taken passes the panel's own test, so the refusal seen here comes from the manager.
  window->OnReceiveFinalReward();
  Frames(1);
  EXPECT_TRUE(http->Routes(kReceive).empty()) << "claimed today: the cache refuses without asking";

  // Without this reset, the wait in Open would end at once on the old pointer.
  window = nullptr;
  Open(6, "2023/11/14 1:0:0");
  EXPECT_FALSE(Shown(window->Rewarded));
  // Day 7 is now claimable, and its effect sits on the final item and not on a row.
  EXPECT_TRUE(window->FinalRewardItem->Effect);
  window->OnReceiveFinalReward();
  Frames(1);
  EXPECT_EQ(http->Routes(kReceive).size(), 1u);
}

}  // namespace
