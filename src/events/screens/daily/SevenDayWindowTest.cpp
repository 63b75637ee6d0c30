/*
 * Runs the new-account seven-day window against canned server replies on a fixed game clock, then
 * checks the widgets it shows and the requests it sends. Each test sets a reply built by Data,
 * calls Open, which leaves the panel in the fixture's window pointer, and selects days through the
 * rows' own click handler. The reply has to be set before the call that triggers the query,
 * because Open already loads the data.
 */
#include "engine/runtime/WallClock.h"
#include "events/SignInManager.h"
#include "events/screens/daily/SevenDayRewardPanel.h"
#include "events/screens/daily/SignInScreens.h"
#include "items/testing/ItemScreensFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr const char* kQuery = "SignInHandler.QuerySignInData";

// Seven days and a bonus entry with the given drops; the item UI scene
// stands at 2023-11-15 06:13:20 on the game clock.
std::string Data(int inTaken, const char* inLastClaim, const char* inBonusDrops) {
  std::string rows;
  // Entry 8 is the bonus and the only one that carries inBonusDrops; days 1 to 7 get an empty drop
  // list. The comma is written ahead of every entry but the first, which keeps the JSON array
  // valid.
  for (int day = 1; day <= 8; ++day)
    rows += std::string(day > 1 ? "," : "") + R"({"Day":)" + std::to_string(day) + R"(,"DropIDs":")" +
            (day == 8 ? inBonusDrops : "") + R"("})";
  return R"({"SignInTable":{"Rewards":[)" + rows + R"(]},"SignInRecord":{"RewardTimes":)" + std::to_string(inTaken) +
         R"(,"LastRewardTime":")" + inLastClaim + R"(","IsContinuSignIn":true,"ContinuousTimes":2}})";
}

class SevenDayWindowTest : public item_testing::ItemScreensTest {
 protected:
  void SetUp() override {
    ItemScreensTest::SetUp();
    SignInScreens::RegisterTypes();
    SignInManager::SetNowSelect(SignInManager::SevenDaySignIn::NewAccount);
  }
  void Open() {
    SevenDayRewardPanel::ShowPanel([&](SevenDayRewardPanel* p) { window = p; }, {});
    // The panel arrives through a callback, so the test waits for the pointer before it touches
    // the window.
    ASSERT_TRUE(Until([&] { return window != nullptr; }));
    window->SetData(false);
    Frames(2);
  }
  SignInRewardItem* Row(int inDay) const {
    for (SignInRewardItem* row : window->gameObject()->GetComponentsInChildren<SignInRewardItem>(true))
      if (row->_Days == inDay) return row;
    return nullptr;
  }
  void Select(int inDay) {
    SignInRewardItem* row = Row(inDay);
    ASSERT_NE(row, nullptr);
    row->OnClick();
  }
  // A null reference counts as not shown, so an effect that was never made also passes as hidden.
  static bool Shown(const engine::Ref<engine::GameObject>& inObject) { return inObject && inObject->activeSelf(); }

  SevenDayRewardPanel* window = nullptr;
};

TEST_F(SevenDayWindowTest, TheNextDayToClaimShowsNeitherStateAndTheDaysAfterItWait) {
  // The last claim lies on the day before the scene's clock and none is taken, so day 1 is open
  // today.
  Reply(kQuery, Data(0, "2023/11/14 6:0:0", ""));
  Open();
  EXPECT_EQ(window->Day->text, "1");
  EXPECT_FALSE(Shown(window->GetedButton));
  EXPECT_FALSE(Shown(window->CantGetButton)) << "day 1 is claimable";
  EXPECT_TRUE(Shown(window->_Effect));
  EXPECT_FALSE(Shown(window->ContinuSignIn)) << "an empty bonus drop list hides the bonus block";
  EXPECT_EQ(window->gameObject()->GetComponentsInChildren<SignInRewardItem>(true).size(), 7u) << "no row for the bonus";
  Select(2);
  EXPECT_TRUE(Shown(window->CantGetButton));
  // Day 2 is selected here while day 1 is next, so this call must end without a request.
  window->OnReceive();
  Frames(2);
  EXPECT_TRUE(http->Routes("SignInHandler.ReceiveSignInReward").empty()) << "only the next day is claimed";
}

TEST_F(SevenDayWindowTest, WithTodayClaimedTheNextDayWaitsAndTheEffectHides) {
  // A claim at 5:00 on the clock's own date uses up today: with three taken, day 4 is next but has
  // to wait.
  Reply(kQuery, Data(3, "2023/11/15 5:0:0", "3001"));
  Open();
  EXPECT_EQ(window->Day->text, "4");
  EXPECT_TRUE(Shown(window->CantGetButton));
  EXPECT_FALSE(Shown(window->_Effect));
  EXPECT_TRUE(Shown(Row(3)->Mask));
  EXPECT_FALSE(Shown(Row(4)->Mask));
  EXPECT_TRUE(Shown(window->ContinuSignIn));
  EXPECT_EQ(window->Day2->text, "2");
  Select(2);
  EXPECT_TRUE(Shown(window->GetedButton));
}

TEST_F(SevenDayWindowTest, AWindowAsksItsOwnVariantWhenTheCacheHoldsAnother) {
  SignInManager& manager = *GameControl::Instance()->AccountManager->SignInManager;
  Reply(kQuery, Data(5, "2023/11/14 6:0:0", ""));
  bool done = false;
  // Fills the shared cache with the event's record of five taken. Had the window read that one,
  // Day would show 6 and not 2.
  manager.QuerySignInData(SignInManager::SevenDaySignIn::Activity, [&] { done = true; });
  ASSERT_TRUE(Until([&] { return done; }));
  Reply(kQuery, Data(1, "2023/11/14 6:0:0", ""));
  Open();
  const auto asked = http->Routes(kQuery);
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked.back().body.at("TableType"), "NewAccount");
  EXPECT_EQ(window->Day->text, "2") << "its own record, not the event's";

  // The event's set arriving meanwhile is not read as this window's.
  Reply(kQuery, Data(5, "2023/11/14 6:0:0", ""));
  manager.QuerySignInData(SignInManager::SevenDaySignIn::Activity, {});
  Frames(2);
  Reply(kQuery, Data(1, "2023/11/14 6:0:0", ""));
  // The cache now holds the event's set, so the window must ask for NewAccount again and claim
  // nothing.
  window->OnReceive();
  Frames(2);
  EXPECT_TRUE(http->Routes("SignInHandler.ReceiveSignInReward").empty());
  EXPECT_EQ(http->Routes(kQuery).back().body.at("TableType"), "NewAccount");
}

}  // namespace
