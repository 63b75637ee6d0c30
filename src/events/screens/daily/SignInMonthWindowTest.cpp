/*
 * Tests the monthly window at noon on the tenth: cell masks, the make-up price and its limits, and
 * the claim of the next day. SetUp supplies the table, the prices and 1000 gold, and each test
 * adds its own record before Open. Open returns once the manager has that record, so the cells can
 * then be read by day. Sent requests are counted to show that refused actions never reach the
 * server.
 */
#include "engine/runtime/WallClock.h"
#include "events/SignIn_MonthManager.h"
#include "events/screens/daily/SignInMonthPanel.h"
#include "events/screens/daily/SignInRewardItem_Month.h"
#include "events/screens/daily/SignInScreens.h"
#include "items/testing/ItemScreensFixture.h"
#include "tables/catalogue/PublicVariableStaticData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace {

// 2023-11-10 12:00 on the game clock (eight hours ahead of UTC).
constexpr std::int64_t kTenthNoon = 1'699'588'800'000;

std::string MonthTable(int inMonth) {
  std::string rows;
  // Each day gives ten times its number of item 2001, so day 14 gives 140, the count used in the
  // claim reply below.
  for (int day = 1; day <= 31; ++day)
    rows += std::string(day > 1 ? "," : "") + R"({"Day":)" + std::to_string(day) +
            R"(,"ItemID":"2001","Count":)" + std::to_string(day * 10) + "}";
  return R"({"Month":)" + std::to_string(inMonth) + R"(,"Rewards":[)" + rows + "]}";
}

std::string Record(int inTaken, int inFills, const char* inLastClaim) {
  // Month and CountinueDays are fixed; the tests vary only the days taken, the make-ups and the
  // last claim.
  return R"({"Month":11,"CountinueDays":3,"LastRewardTime":")" + std::string(inLastClaim) + R"(","RewardTimes":)" +
         std::to_string(inTaken) + R"(,"FillSignTimes":)" + std::to_string(inFills) + "}";
}

class SignInMonthWindow : public item_testing::ItemScreensTest {
 protected:
  void SetUp() override {
    ItemScreensTest::SetUp();
    SignInScreens::RegisterTypes();
    // Set after the base class's set-up, so that the tenth replaces the time the scene normally
    // stands at.
    engine::WallClock::Set(engine::SysMillis(std::chrono::milliseconds(kTenthNoon)));
    item_testing::Fill<ItemStaticData>("ID,TYPE,NAME,ICON\n2001,4,N_STONE,Icon/Item/Stone\n");
    // These values give the make-up price: 50 for the first, and 20 more for each one already
    // made.
    ASSERT_TRUE(PublicVariableStaticData::InitStaticData(
        "VARIABLE,VALUE\nFillSignInGold,50\nSignInMonthFillIncreaseCost,20\nContinuesSignInGold,5\n", true));
    Texts({{"UI_SignInWeek_FillSign", "{0} gems"}});
    Account().Info->SetGold(1000);
    Reply("SignIn_MonthHandler.QueryTable", MonthTable(11));
  }
  void TearDown() override {
    // The map is static and would otherwise carry these prices into later tests.
    PublicVariableStaticData::s_StaticDataMap.clear();
    ItemScreensTest::TearDown();
  }

  void Open() {
    bool shown = false;
    SignInMonthPanel::ShowPanel([&](SignInMonthPanel* p) {
      window = p;
      shown = true;
    });
    ASSERT_TRUE(Until([&] { return shown; }));
    ASSERT_NE(window, nullptr);
    window->SetData();
    // The record is the last thing SetData's query chain loads, so its arrival means the table is
    // there too.
    ASSERT_TRUE(Until([&] { return Manager().Record != nullptr; }));
    Frames(1);
  }
  static SignIn_MonthManager& Manager() { return *GameControl::Instance()->AccountManager->SignIn_MonthManager; }
  // The cells by day.
  std::vector<SignInRewardItem_Month*> Cells() const {
    std::vector<SignInRewardItem_Month*> cells =
        window->gameObject()->GetComponentsInChildren<SignInRewardItem_Month>(true);
    // Sorted so that index and day line up, Cells()[9] being day 10, whatever order the children
    // come in. Each cell must already be filled, because the comparison reads its reward info.
    std::sort(cells.begin(), cells.end(),
              [](auto* a, auto* b) { return a->_SignRewardInfo->Day < b->_SignRewardInfo->Day; });
    return cells;
  }
  static bool Shown(const engine::Ref<engine::GameObject>& inObject) { return inObject && inObject->activeSelf(); }

  SignInMonthPanel* window = nullptr;
};

TEST_F(SignInMonthWindow, OnTheTenthWithSevenTakenTheCellsLockAheadAndTheMakeUpStopsAtToday) {
  // Two make-ups already used give 50 + 2 * 20 = 90 for the next one. The claim at 8:00 on the
  // tenth counts as today's.
  Reply("SignIn_MonthHandler.QueryRecord", Record(7, 2, "2023/11/10 8:0:0"));
  Open();
  EXPECT_EQ(window->FillSignInCostGoldText->text, "90 gems");
  EXPECT_EQ(window->ContinuesSignInDayText->text, "3");
  EXPECT_FALSE(Shown(window->SignInDisable));
  EXPECT_FALSE(Shown(window->_Effect)) << "today is claimed";

  const auto cells = Cells();
  ASSERT_EQ(cells.size(), 31u);
  for (int day = 1; day <= 31; ++day) {
    const SignInRewardItem_Month& cell = *cells[static_cast<std::size_t>(day - 1)];
    SCOPED_TRACE("day " + std::to_string(day));
    EXPECT_EQ(Shown(cell.ComplateMask), day <= 7);
    // Days 1 to 7 are locked as taken and days from 11 on as still ahead, which leaves 8, 9 and 10
    // open to be made up.
    EXPECT_EQ(Shown(cell.LockMask), day <= 7 || day >= 11);
    EXPECT_FALSE(Shown(cell.SelectMask));
    EXPECT_EQ(Shown(cell.FlashMask), day == 14 || day == 28);
  }

  // The reply lifts the days taken from 7 to 10 and charges 90, so 1000 gold becomes 910.
  Reply("SignIn_MonthHandler.FillSignInReward",
        R"({"Record":)" + Record(10, 5, "2023/11/10 8:0:0") +
            R"(,"DropItems":[{"_id":"s1","_StaticID":"2001","Count":80}],"CostGold":90})");
  window->ReFillSignIn();
  ASSERT_TRUE(Until([&] { return Manager().Record->RewardTimes == 10; }));
  Frames(1);
  EXPECT_EQ(Account().Info->Gold(), 910) << "the reply's charge is taken off";
  EXPECT_TRUE(Shown(window->SignInDisable)) << "no day left to make up";
  EXPECT_TRUE(Shown(Cells()[9]->ComplateMask));

  // Ten taken on the tenth is the limit, so this call shows a toast and the request count stays at
  // 1.
  window->ReFillSignIn();
  Frames(2);
  EXPECT_EQ(http->Routes("SignIn_MonthHandler.FillSignInReward").size(), 1u);
  EXPECT_NE(std::find(Toasts().begin(), Toasts().end(), "UI_SignIn_Fill_Limit"), Toasts().end());
}

TEST_F(SignInMonthWindow, TodaysCellClaimsOnceAndTheRewardLandsInTheInventory) {
  // The last claim was on the evening of the ninth, so today is open. With 13 taken, the cell to
  // claim is index 13, day 14: the count picks it, not the date.
  Reply("SignIn_MonthHandler.QueryRecord", Record(13, 0, "2023/11/9 20:0:0"));
  Open();
  SignInRewardItem_Month* today = Cells()[13];
  ASSERT_TRUE(Shown(today->SelectMask));
  EXPECT_TRUE(Shown(today->FlashMask));
  ASSERT_TRUE(Shown(window->_Effect));
  EXPECT_EQ(window->_Effect->transform()->parent(), today->transform()) << "the effect marks today's cell";

  // Index 3 is day 4, one of the 13 already taken.
  Cells()[3]->OnReceive();
  Frames(2);
  EXPECT_TRUE(http->Routes("SignIn_MonthHandler.Receive").empty()) << "a taken day only shows its details";

  Reply("SignIn_MonthHandler.Receive",
        R"({"Record":)" + Record(14, 0, "2023/11/10 12:0:0") +
            R"(,"DropItems":[{"_id":"s2","_StaticID":"2001","Count":140}],"ContinueReward":[],"CostGold":0})");
  today->OnReceive();
  ASSERT_TRUE(Until([&] { return Manager().Record->RewardTimes == 14; }));
  Frames(2);
  EXPECT_TRUE(std::any_of(Account().Items.begin(), Account().Items.end(),
                          [](const ItemData& item) { return item.StaticID() == "2001"; }));
  EXPECT_FALSE(Shown(today->SelectMask));
  EXPECT_FALSE(Shown(today->FlashMask)) << "day 14 stops flashing once taken";
  EXPECT_TRUE(Shown(Cells()[27]->FlashMask)) << "day 28 always flashes";

  // The record now carries a claim from today, so a second tap must not send another request.
  today->OnReceive();
  Frames(2);
  EXPECT_EQ(http->Routes("SignIn_MonthHandler.Receive").size(), 1u) << "claimed today: nothing is sent";
}

TEST_F(SignInMonthWindow, AMakeUpWaitsForTodaysClaimAndForEnoughDiamonds) {
  // Five taken on the tenth leaves days to make up, but the last claim was yesterday, so today's
  // has to come first.
  Reply("SignIn_MonthHandler.QueryRecord", Record(5, 0, "2023/11/9 20:0:0"));
  Open();
  window->ReFillSignIn();
  Frames(2);
  EXPECT_NE(std::find(Toasts().begin(), Toasts().end(), "UI_SignIn_Fill_Today"), Toasts().end());

  // One below the first price of 50. The gold test runs before the one for today's claim, so the
  // box appears and not the toast.
  Account().Info->SetGold(49);
  window->ReFillSignIn();
  Frames(2);
  EXPECT_EQ(BoxText(), "UI_MsgBox_Confirm|UI_MsgBox_GoldNotEnoughConfirmBuy");
  EXPECT_TRUE(http->Routes("SignIn_MonthHandler.FillSignInReward").empty());
}

}  // namespace
