/*
 * Runs the top-up, spend and growth-plan windows against canned server replies, checking what
 * their cells show and which requests go out. A test sets its replies first; Open then shows the
 * panel, calls its SetData and lets frames pass, after which the rows are read from the live
 * objects. The request log tells whether a claim was sent and with what body. The growth-plan
 * fixture adds its own table, account level and switch to the shared scene.
 */
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/WallClock.h"
#include "events/AddGoldRewardManager_A.h"
#include "events/AddGoldRewardManager_B.h"
#include "events/AddGoldRewardManager_C.h"
#include "events/CostGoldRewardManager.h"
#include "events/GrowthPlanManager.h"
#include "events/NewAccountCostGoldRewardManager.h"
#include "events/model/BusinessActivityRules.h"
#include "events/model/GrowthPlanData.h"
#include "events/screens/AddGoldRewardPanel_A.h"
#include "events/screens/AddGoldRewardPanel_B.h"
#include "events/screens/AddGoldRewardPanel_C.h"
#include "events/screens/CostGoldRewardPanel.h"
#include "events/screens/GrowthPlanUIPanel.h"
#include "events/screens/rewards/AddGoldRewardItem_A.h"
#include "events/screens/rewards/AddGoldRewardItem_B.h"
#include "events/screens/rewards/CostGoldRewardItem.h"
#include "events/screens/rewards/GrowthPlanItem.h"
#include "foundation/core/TimeHelper.h"
#include "items/screens/drops/ExtraRewardUIControl.h"
#include "items/testing/ItemScreensFixture.h"
#include "tables/catalogue/PublicVariableStaticData.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

// The item UI scene at 2023-11-15 06:13:20 on the game clock. A running
// event goes from the 1st to the 20th; an ended one ended on the 10th.
constexpr std::string_view kRunning = R"("_id":"run","StartTime":"2023/11/1 0:0:0","EndTime":"2023/11/20 0:0:0")";
// A fragment without braces, like the one above: a test puts the braces round it and adds the
// fields its event needs.
constexpr std::string_view kEnded = R"("_id":"old","StartTime":"2023/11/1 0:0:0","EndTime":"2023/11/10 0:0:0")";
// A successful claim's answer, five of item 50; the tests that use it then wait for the reward
// popup.
constexpr std::string_view kGrant = R"({"Items":[{"_id":"","_StaticID":"50","Count":5}]})";

class RewardWindows : public item_testing::ItemScreensTest {
 protected:
  void SetUp() override {
    ItemScreensTest::SetUp();
    item_testing::Fill<ItemStaticData>("ID,TYPE,NAME,ICON\n1,0,N_COIN,Icon/Item/Money\n50,0,N_GEM,Icon/Item/Gold\n");
    Texts({{"UI_AddGoldGold", "Topped up {0}"},
           {"UI_AddGoldReward_B_Money", " to pick"},
           {"UI_MsgBox_GetItem", "Rewards"},
           {"N_COIN", "Coins"},
           {"N_GEM", "Gems"}});
    Account().Info->_id = "acc-1";
  }
  // The growth-plan table is static state that outlives a test, so it is reset to a bare header
  // here, also after tests that never filled it. The base is torn down last.
  void TearDown() override {
    GrowthPlanStaticData::InitStaticData("ID\n", true);
    ItemScreensTest::TearDown();
  }

  AccountManager& root() { return *GameControl::Instance()->AccountManager; }
  std::size_t Sent(std::string_view route) const { return http->Routes(route).size(); }

  template <class Panel>
  Panel* Open() {
    // A null panel is a possible answer too, so the wait ends on the flag and not on the pointer.
    // SetData follows only for a real panel, and two frames let the lists build their cells before
    // a test reads them.
    Panel* panel = nullptr;
    bool done = false;
    Panel::ShowPanel([&](Panel* p) {
      panel = p;
      done = true;
    });
    EXPECT_TRUE(Until([&] { return done; }));
    if (panel) panel->SetData();
    Frames(2);
    return panel;
  }
  template <class Row>
  std::vector<Row*> Rows(engine::Component* inPanel) {
    return inPanel->gameObject()->GetComponentsInChildren<Row>(false);
  }
  // The placeholder makes an unset reference look different from an empty text in a failed
  // comparison.
  static std::string TextOf(const engine::Ref<engine::Text>& text) { return text ? text->text : "<none>"; }
  static bool PopupShown() { return ExtraRewardUIControl::IsShow(); }
};

TEST_F(RewardWindows, TopUpATruncatesRowTargetsShowsTheAmountUnroundedAndClaimsWithoutACheck) {
  // Index 2 is listed before index 1, so the row order checked below cannot simply be the reply's.
  // The total of 120.5 lies between the targets 99.9 and 300, which leaves one row claimable and
  // the other not.
  Reply("AddGoldReward_A_Handler.QueryTable",
        std::string("{") + std::string(kRunning) +
            R"(,"AllRewardItems":[{"TargetValue":300,"RewardItem":{"IndexID":2,"ID":"1","Count":9}},
                                  {"TargetValue":99.9,"RewardItem":{"IndexID":1,"ID":"50","Count":5}}]})");
  Reply("AddGoldReward_A_Handler.QueryRecord", R"({"AccumulateAddGold":120.5,"RewardedIndexID":[]})");
  auto* panel = Open<AddGoldRewardPanel_A>();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(TextOf(panel->AddGoldText), "Topped up 120.5");
  EXPECT_TRUE(BusinessActivityRules::IsSeen("130", DateTime(2023, 11, 20)));
  auto rows = Rows<AddGoldRewardItem_A>(panel);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(TextOf(rows[0]->AddGoldText), "99") << "sorted first and truncated";
  EXPECT_EQ(TextOf(rows[0]->ItemInfo), "Gems");
  EXPECT_TRUE(Shown(rows[0]->GoRewardButton));
  EXPECT_FALSE(Shown(rows[1]->GoRewardButton)) << "300 not reached";

  // The second row's button is hidden, so its handler is called directly. The request still goes
  // out, and it is the server's answer that turns the claim down.
  Refuse("AddGoldReward_A_Handler.ReceiveReward", "Error_TargetGold");
  rows[1]->OnReceive();
  EXPECT_EQ(Sent("AddGoldReward_A_Handler.ReceiveReward"), 1u) << "A sends for any row";
  EXPECT_EQ(http->Last("AddGoldReward_A_Handler.ReceiveReward")->at("IndexID"), 2);
  Frames(2);
  EXPECT_FALSE(PopupShown()) << "a refusal shows nothing";

  // The refusal is dropped before the same route gets a grant. The new record, with index 1
  // claimed, has to be in place before the claim, because the window queries it again afterwards.
  http->errors.clear();
  Reply("AddGoldReward_A_Handler.ReceiveReward", kGrant);
  Reply("AddGoldReward_A_Handler.QueryRecord", R"({"AccumulateAddGold":120.5,"RewardedIndexID":[1]})");
  rows[0]->OnReceive();
  ASSERT_TRUE(Until([] { return PopupShown(); }));
  EXPECT_EQ(http->Last("AddGoldReward_A_Handler.ReceiveReward")->at("IndexID"), 1);
  EXPECT_TRUE(Shown(rows[0]->Rewarded));
  EXPECT_TRUE(Shown(rows[0]->GoRewardButton)) << "a claimed row keeps its button";
  EXPECT_GE(Sent("AddGoldReward_A_Handler.QueryRecord"), 2u) << "the window filled itself again";
}

TEST_F(RewardWindows, TopUpBAndCFloorTheirTargetAndClaimOnlyOnceReachedAndNotYetClaimed) {
  for (const char* event : {"B", "C"})
    Reply(std::string("AddGoldReward_") + event + "_Handler.QueryTable",
          std::string("{") + std::string(kRunning) +
              R"(,"TargetValue":99.9,"AllRewardItems":[{"IndexID":1,"ID":"50","Count":5},{"IndexID":2,"ID":"1","Count":9}]})");
  // The target is 99.9 and is shown as 99. A total of 99.5 would reach the shown number but not
  // the real one, so it must not claim. 150 is enough, but a reward was already taken, which
  // blocks the other one too. Exactly 99.9 with nothing taken may claim.
  const struct {
    const char* record;
    bool claims;
  } cases[] = {
      {R"({"AccumulateAddGold":99.5,"RewardedIndexID":[]})", false},
      {R"({"AccumulateAddGold":150,"RewardedIndexID":[2]})", false},
      {R"({"AccumulateAddGold":99.9,"RewardedIndexID":[]})", true},
  };
  for (const auto& c : cases) {
    // The log is emptied for each case, so the counts below are 0 or 1 for this record alone.
    http->sent.clear();
    Reply("AddGoldReward_B_Handler.QueryRecord", c.record);
    Reply("AddGoldReward_C_Handler.QueryRecord", c.record);
    Reply("AddGoldReward_B_Handler.ReceiveReward", kGrant);
    Reply("AddGoldReward_C_Handler.ReceiveReward", kGrant);
    auto* b = Open<AddGoldRewardPanel_B>();
    auto* cPanel = Open<AddGoldRewardPanel_C>();
    ASSERT_TRUE(b && cPanel);
    EXPECT_EQ(TextOf(b->UI_AddGoldReward_B_Money), "99 to pick");
    EXPECT_EQ(TextOf(cPanel->TitleGold), "99");
    auto rows = Rows<AddGoldRewardItem_B>(b);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(Shown(rows[0]->Receive), c.claims) << c.record;
    // What the server answers once the pick is in.
    if (c.claims) Reply("AddGoldReward_B_Handler.QueryRecord", R"({"AccumulateAddGold":99.9,"RewardedIndexID":[1,2]})");
    rows[0]->OnReceive();
    // B is claimed through one of its rows, C through the panel itself, as C has no single reward
    // to pick.
    cPanel->OnReceive();
    Frames(2);
    EXPECT_EQ(Sent("AddGoldReward_B_Handler.ReceiveReward"), c.claims ? 1u : 0u) << c.record;
    EXPECT_EQ(Sent("AddGoldReward_C_Handler.ReceiveReward"), c.claims ? 1u : 0u) << c.record;
    if (c.claims) {
      EXPECT_EQ(http->Last("AddGoldReward_C_Handler.ReceiveReward")->size(), 0u) << "C sends the account alone";
      EXPECT_TRUE(Shown(rows[0]->Rewarded));
      EXPECT_FALSE(Shown(rows[0]->Receive));
    }
    b->ClosePanel();
    cPanel->ClosePanel();
  }
}

TEST_F(RewardWindows, AWindowOpenedOutsideItsRunHidesAtOnce) {
  // The clock stands at 15 November and this event ended on the 10th. The table alone settles that
  // the window closes, which is why A's record route must stay unused.
  const std::string ended = std::string("{") + std::string(kEnded) + R"(,"AllRewardItems":[]})";
  for (const char* event : {"A", "B", "C"}) Reply(std::string("AddGoldReward_") + event + "_Handler.QueryTable", ended);
  EXPECT_FALSE(Shown(Open<AddGoldRewardPanel_A>()));
  EXPECT_FALSE(Shown(Open<AddGoldRewardPanel_B>()));
  EXPECT_FALSE(Shown(Open<AddGoldRewardPanel_C>()));
  EXPECT_EQ(Sent("AddGoldReward_A_Handler.QueryRecord"), 0u);
}

TEST_F(RewardWindows, PastTheEndAnOpenWindowCountsIntoNegativeNumbers) {
  Reply("AddGoldReward_A_Handler.QueryTable", std::string("{") + std::string(kRunning) + R"(,"AllRewardItems":[]})");
  auto* panel = Open<AddGoldRewardPanel_A>();
  ASSERT_TRUE(Shown(panel));
  // From 15 November 06:13:20 to the 20th at midnight there are 4 days, 17:46:40, and the day
  // field shows the whole days.
  EXPECT_EQ(TextOf(panel->EndTime_Day), "4");
  // 26 hours past the end (2023-11-20 00:00 on the game clock).
  engine::WallClock::Set(engine::SysMillis(std::chrono::sys_days(std::chrono::year(2023) / 11 / 21) +
                                           std::chrono::hours(2 - 8)));
  // The game clock runs eight hours ahead of system time, so 2 - 8 sets it to 02:00 on the 21st.
  // One frame lets the open window update its countdown.
  Frames(1);
  // The -26 hours are split with truncation toward zero: -26 / 24 gives -1 day and the remainder
  // is -2 hours, so both parts carry the sign.
  EXPECT_EQ(std::vector<std::string>({TextOf(panel->EndTime_Day), TextOf(panel->EndTime_Hour), TextOf(panel->EndTime_Min),
                                      TextOf(panel->EndTime_Sec)}),
            std::vector<std::string>({"-1", "-2", "0", "0"}));
}

TEST_F(RewardWindows, TheSpendWindowPicksTheNewAccountEventInsideItsWindow) {
  item_testing::Fill<PublicVariableStaticData>("VARIABLE,VALUE\nCostGoldRewardBonus,0.05\nCostGoldRewardDays,7\n");
  // Three days old against a limit of seven puts the account inside the new-account window.
  Account().Info->CreateTime = TimeHelper::NowTime() - std::chrono::hours(3 * 24);
  SetSwitches({133, 138});
  Reply("NewAccountCostGoldRewardHandler.QueryTable",
        std::string("{") + std::string(kRunning) +
            R"(,"AllRewardItems":[{"TargetValue":1000,"RewardItem":{"IndexID":2,"ID":"50"}},
                                  {"TargetValue":2000,"RewardItem":{"IndexID":3,"ID":"1"}}]})");
  Reply("NewAccountCostGoldRewardHandler.QueryRecord", R"({"AccumulateCostGold":1000,"RewardedIndexID":[]})");
  auto* panel = Open<CostGoldRewardPanel>();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(TextOf(panel->CostCount), "1000");
  // The 1000 spent times the bonus rate of 0.05.
  EXPECT_EQ(TextOf(panel->Bonus), "50");
  EXPECT_TRUE(BusinessActivityRules::IsSeen("133", DateTime(2023, 11, 20)));
  EXPECT_EQ(Sent("CostGoldRewardHandler.QueryTable"), 0u);
  auto rows = Rows<CostGoldRewardItem>(panel);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(TextOf(rows[0]->TargetGold), "1000");
  EXPECT_TRUE(Shown(rows[0]->ReceiveObejct)) << "a total equal to the target";
  EXPECT_FALSE(Shown(rows[1]->ReceiveObejct));

  // The record reply is left with nothing claimed. The claimed mark checked below therefore has to
  // come from the successful claim itself; a fresh copy of the record would show the row as open.
  Reply("NewAccountCostGoldRewardHandler.ReceiveReward", kGrant);
  rows[0]->OnReceive();
  ASSERT_TRUE(Until([] { return PopupShown(); }));
  EXPECT_EQ(Sent("CostGoldRewardHandler.ReceiveReward"), 0u);
  EXPECT_TRUE(Shown(rows[0]->RewardedObject));
  EXPECT_FALSE(Shown(rows[0]->ReceiveObejct));
}

TEST_F(RewardWindows, WithNoSpendEventForTheAccountTheWindowStaysEmpty) {
  // At 30 days old and with only switch 133 on, the account gets neither spend event. No manager
  // is chosen, so SetData has nobody to ask and no request of any kind goes out.
  Account().Info->CreateTime = TimeHelper::NowTime() - std::chrono::hours(30 * 24);
  SetSwitches({133});
  auto* panel = Open<CostGoldRewardPanel>();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(CostGoldRewardPanel::ChosenManager(), nullptr);
  EXPECT_TRUE(Rows<CostGoldRewardItem>(panel).empty());
  EXPECT_EQ(http->sent.size(), 0u);
}

class GrowthPlanWindow : public RewardWindows {
 protected:
  void SetUp() override {
    RewardWindows::SetUp();
    // The levels are 5, 10, 20, 30 and 40 and the account is at 10, so G1 and G2 are reached and
    // the other three are not.
    ASSERT_TRUE(GrowthPlanStaticData::InitStaticData(
        "ID,Level,RewardItem,Count,Content\nG1,5,1,100,T1\nG2,10,50,5,T2\nG3,20,1,200,T3\nG4,30,50,9,T4\nG5,40,1,300,T5\n",
        true));
    Account().Info->Level = 10;
    SetSwitches({121});
  }
  // The query comes before the window, because the cells draw from the manager's cached record. A
  // second call in the same test replaces that record, so one test can look at an active and an
  // inactive plan.
  GrowthPlanUIPanel* OpenWith(std::string_view record) {
    Reply("GrowthPlanHandler.QueryRecord", record);
    root().GrowthPlanManager->QueryRecord({});
    return Open<GrowthPlanUIPanel>();
  }
};

TEST_F(GrowthPlanWindow, RowsShowTheirStateAndAnInactivePlanShowsNoneAndExplainsItself) {
  auto* panel = OpenWith(R"({"IsActive":true,"RewardedIDs":["G1"]})");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("GrowthPlanCheck"), 1);
  auto rows = Rows<GrowthPlanItem>(panel);
  // Only the three rows examined below are required, since the list need not hold a cell for each
  // of the five table rows.
  ASSERT_GE(rows.size(), 3u);
  EXPECT_EQ(rows[0]->_ID, "G1");
  EXPECT_TRUE(Shown(rows[0]->Received));
  EXPECT_FALSE(Shown(rows[0]->Receive));
  EXPECT_TRUE(Shown(rows[1]->Receive)) << "level 10 is the account's own";
  EXPECT_FALSE(Shown(rows[2]->Receive));

  Reply("GrowthPlanHandler.Receive", kGrant);
  rows[1]->OnRecieve();
  ASSERT_TRUE(Until([] { return PopupShown(); }));
  EXPECT_EQ(http->Last("GrowthPlanHandler.Receive")->at("ID"), "G2");
  EXPECT_FALSE(Shown(rows[1]->Receive));
  EXPECT_TRUE(Shown(rows[1]->Received));

  // G1 stays in the claimed list while the plan turns inactive, so its mark has to vanish as well.
  // Pressing a row now brings up the box, and the request count stays at the 1 left by the earlier
  // claim.
  panel = OpenWith(R"({"IsActive":false,"RewardedIDs":["G1"]})");
  rows = Rows<GrowthPlanItem>(panel);
  for (GrowthPlanItem* row : rows) EXPECT_FALSE(Shown(row->Receive) || Shown(row->Received)) << row->_ID;
  rows[1]->OnRecieve();
  EXPECT_EQ(BoxText(), "UI_MsgBox_Msg|UI_GrowthPlanMsg_NotActive");
  EXPECT_EQ(Sent("GrowthPlanHandler.Receive"), 1u);
}

TEST_F(GrowthPlanWindow, TheListOpensAtTheFirstRowNotClaimed) {
  // With G1 to G3 claimed the list starts at index 3, which is G4, although its level 30 is beyond
  // the account's 10: what counts is being unclaimed, not being claimable. With all five claimed
  // there is no such row and the start falls back to 0.
  const struct {
    const char* record;
    int first;
  } cases[] = {
      {R"({"IsActive":true,"RewardedIDs":["G1","G2","G3"]})", 3},
      {R"({"IsActive":true,"RewardedIDs":["G1","G2","G3","G4","G5"]})", 0},
  };
  for (const auto& c : cases) {
    auto* panel = OpenWith(c.record);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->LoopScrollRect->requestedIndex(), c.first) << c.record;
  }
}

}  // namespace
