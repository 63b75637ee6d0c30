/*
 * Drives the slot machine window against canned server answers and checks its texts, buttons,
 * light and requests. The fixture fills the item table, sets up an event table and a board of 16
 * cells, and opens the panel on 5000 gold, so a test starts from a filled window. A test then sets
 * the answer to a play before it presses start, and steps the frames itself until the play is
 * over. The "Speed : " lines in the captured log serve as the count of slowing steps.
 */
#include "engine/testing/LogCapture.h"
#include "events/LittleMaryManager.h"
#include "events/screens/LittleMaryUIPanel.h"
#include "items/screens/drops/ExtraRewardUIControl.h"
#include "items/screens/inventory/ItemIconControl.h"
#include "items/testing/ItemScreensFixture.h"
#include "store/model/NewStoreStaticData.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// The item UI scene; the slot machine's event runs to the 20th.
constexpr const char* kSlotTable =
    R"({"_id":"m1","StartTime":"2023/11/1 0:0:0","EndTime":"2023/11/20 0:0:0","PlayGold":199,"TotalGold":6000})";

class SlotMachineWindow : public item_testing::ItemScreensTest {
 protected:
  // The answers are set before ShowPanel, because opening the window already queries the table and
  // the record. The panel arrives through a callback, so frames run until it has been called. A
  // failed ASSERT in here is fatal and keeps the test body from running with a null panel.
  void SetUp() override {
    ItemScreensTest::SetUp();
    item_testing::Fill<ItemStaticData>("ID,TYPE,NAME,ICON\n1,0,N_COIN,Icon/Item/Money\n50,0,N_GEM,Icon/Item/Gold\n"
                                       "41,0,N_POOL,Icon/Item/Gold\n42,0,N_SCORE,Icon/Item/Gold\n");
    Texts({{"UI_GodOfWealth_NowDiamond", "Diamonds {0}"},
           {"UI_MsgBox_DKPNotEnough", "Too few {0}"},
           {"UI_MsgBox_GetItem", "Rewards"},
           {"UI_LuckyCatRecordMsg", "{0} won {1}"},
           {"N_GEM", "Gems"}});
    Account().Info->_id = "acc-1";
    std::string board = R"({"TableID":"m1","NextRefreshDropTime":"2023/11/16 0:0:0","TodayPlayTimes":1,"PoolItemDatas":[)";
    // Builds 16 cells with a comma before each but the first. Cell 5 is item 41 without a count,
    // the jackpot; the other fifteen hold 100 of item 1.
    for (int i = 0; i < 16; ++i) board += std::string(i ? "," : "") + (i == 5 ? R"({"ItemID":"41"})" : R"({"ItemID":"1","Count":100})");
    Reply("LittleMaryHandler.QueryTable", kSlotTable);
    Reply("LittleMaryHandler.QueryRecord", board + "]}");
    Account().Info->SetGold(5000);
    bool shown = false;
    LittleMaryUIPanel::ShowPanel([&](LittleMaryUIPanel* p) {
      panel = p;
      shown = true;
    });
    ASSERT_TRUE(Until([&] { return shown; }));
    ASSERT_NE(panel, nullptr);
    panel->SetData();
    Frames(2);
    ASSERT_EQ(panel->LittleMaryItems.size(), 16u);
  }

  // Sets the server's answer first and then presses start. inCells is a JSON array of the winning
  // cell indexes, such as "[3]", and inNowGold is the balance the server reports after the play.
  void Play(const std::string& inCells, int inNowGold, bool inTen = false) {
    Reply("LittleMaryHandler.LittleMary", R"({"IndexList":)" + inCells + R"(,"NowPlayTimes":2,"NowGold":)" +
                                              std::to_string(inNowGold) + "}");
    panel->ProcessStart(inTen);
  }
  // Steps in small frames until the play is over, noting the lit cell at
  // the first slowing step.
  int RunSpin(const engine::testing::LogCapture& inLog) {
    int litAtFirstSlowing = -1;
    // The bound of 4000 frames at 0.005 s allows 20 s of play, so a spin that never finishes ends
    // the loop instead of hanging the test.
    for (int i = 0; i < 4000 && panel->_IsPlaying; ++i) {
      // Read before the frame runs, so the noted cell is the one lit when the first slowing line
      // was about to be logged. The result stays -1 if no such line appears.
      const int lit = panel->_NowSelectIndex;
      rt().RunFrames(1, 0.005f);
      if (litAtFirstSlowing < 0 && inLog.Count("Speed : ") > 0) litAtFirstSlowing = lit;
    }
    return litAtFirstSlowing;
  }
  static std::string TextOf(const engine::Ref<engine::Text>& text) { return text ? text->text : "<none>"; }

  LittleMaryUIPanel* panel = nullptr;
};

TEST_F(SlotMachineWindow, TheBoardShowsTheRecordAndTheJackpotCellWithoutACount) {
  EXPECT_EQ(TextOf(panel->PlayCostText), "199");
  EXPECT_EQ(TextOf(panel->Play10CostText), "1990");
  EXPECT_EQ(TextOf(panel->RewardPoolGoldText), "6000");
  ASSERT_NE(panel->LittleMaryItems[5]->ItemData(), nullptr);
  EXPECT_EQ(panel->LittleMaryItems[5]->ItemData()->Count, 0);
  EXPECT_EQ(panel->LittleMaryItems[0]->ItemData()->Count, 100);
}

// The balance is 5000 - 199 = 4801. From cell 9 to target 3 on a ring of 16 the light takes six
// steps to cell 15 and four more over 0, 1 and 2 to 3, which are the ten "Speed : " lines
// expected.
TEST_F(SlotMachineWindow, ASpinRunsTwoSecondsThenSlowsOverTheLastCellsAndRestsOnTheTarget) {
  engine::testing::LogCapture log;
  Play("[3]", 4801);
  EXPECT_EQ(TextOf(panel->NowGold), "Diamonds 4801") << "the cost shows at once";
  EXPECT_FALSE(panel->StartButton->interactable);
  panel->ProcessStart(false);
  EXPECT_EQ(http->Routes("LittleMaryHandler.LittleMary").size(), 1u) << "a second press during a spin does nothing";
  EXPECT_EQ(RunSpin(log), 9);
  EXPECT_EQ(panel->_NowSelectIndex, 3);
  EXPECT_EQ(log.Count("Speed : "), 10);
  EXPECT_EQ(log.Count("Speed : 14.3"), 1);
  EXPECT_EQ(log.Count("Speed : 10.31"), 1);
  EXPECT_TRUE(panel->StartButton->interactable);
  EXPECT_TRUE(Until([] { return ExtraRewardUIControl::IsShow(); }));
}

// Cutting the list to six cells leaves target 3 on the board but fewer cells than the ten slowing
// steps of a full board, so no slowing line may be logged.
TEST_F(SlotMachineWindow, WithSixCellsTheLightGoesOnToTheTargetWithoutSlowing) {
  panel->LittleMaryItems.resize(6);
  engine::testing::LogCapture log;
  Play("[3]", 4801);
  RunSpin(log);
  EXPECT_EQ(panel->_NowSelectIndex, 3);
  EXPECT_EQ(log.Count("Speed : "), 0);
}

// Ten plays cost 1990 and the answer credits 600, so 5000 becomes 3610. The winning cells 0 to 9
// include the jackpot in cell 5. If the reward window never opened, the wait would end at about 3
// s and fail the upper limit of 1.3.
TEST_F(SlotMachineWindow, ATenPlayShowsTheItemsAfterASecondWithTheLightUnmovedAndTheJackpotAsDiamonds) {
  panel->_NowSelectIndex = 2;
  Play("[0,1,2,3,4,5,6,7,8,9]", 5000 - 1990 + 600, true);
  float waited = 0;
  for (; waited < 3 && !ExtraRewardUIControl::IsShow(); waited += 0.05f) rt().RunFrames(1, 0.05f);
  EXPECT_GE(waited, 1.0f);
  EXPECT_LE(waited, 1.3f);
  EXPECT_EQ(panel->_NowSelectIndex, 2);
  EXPECT_EQ(TextOf(panel->NowGold), "Diamonds 3610");
}

// With 100 gold the cost of 199 is not covered and no request leaves. With 300 it is covered, so
// the request is sent and refused, and the text must return to 300 rather than stay at the reduced
// 101.
TEST_F(SlotMachineWindow, TooFewDiamondsSendNothingAndAFailedPlayGivesTheButtonsBack) {
  Account().Info->SetGold(100);
  panel->ProcessStart(false);
  EXPECT_EQ(http->Routes("LittleMaryHandler.LittleMary").size(), 0u);
  EXPECT_FALSE(panel->_IsPlaying);

  Account().Info->SetGold(300);
  Refuse("LittleMaryHandler.LittleMary", "Gold Not Enough");
  panel->ProcessStart(false);
  Frames(1);
  EXPECT_FALSE(panel->_IsPlaying);
  EXPECT_TRUE(panel->StartButton->interactable);
  EXPECT_TRUE(panel->StartButton10->interactable);
  EXPECT_EQ(TextOf(panel->NowGold), "Diamonds 300") << "the balance the account still holds";
}

// Opening the window made the first query. Passing the refresh time adds one more, and since the
// answer carries the same past time, another 30 short frames and ten of 1 s must not add a third.
TEST_F(SlotMachineWindow, APassedBoardRefreshIsAskedAgainOncePerRefreshTimeAndNotEveryFrame) {
  ASSERT_EQ(http->Routes("LittleMaryHandler.QueryTable").size(), 1u);
  // The server keeps answering with the refresh time already past.
  Reply("LittleMaryHandler.QueryRecord", R"({"TableID":"m1","NextRefreshDropTime":"2023/11/15 6:0:0"})");
  GameControl::Instance()->AccountManager->LittleMaryManager->LittleMaryRecord->NextRefreshDropTime =
      DateTime(2023, 11, 15, 6, 0, 0);
  Frames(30);
  EXPECT_EQ(http->Routes("LittleMaryHandler.QueryTable").size(), 2u);
  rt().RunFrames(10, 1.0f);
  EXPECT_EQ(http->Routes("LittleMaryHandler.QueryTable").size(), 2u) << "the same refresh time is not asked again";
}

// Leaving out "drop" at 900 and "off" at 999 makes 300 the highest price. "first" and "second"
// share it, and the earlier row wins, so the icon shows item 50.
TEST_F(SlotMachineWindow, TheTopPrizeIsTheDearestOfferedProductAndTheEarlierOnATie) {
  // "drop" needs the server's pick and has none yet; "off" waits for a
  // switch that is off.
  item_testing::Fill<NewStoreStaticData>(
      "ID,Type,ItemIDs,DropID,Price,VersionControls\n"
      "cheap,10,1,,50,\nfirst,10,50,,300,\nsecond,10,1,,300,\ndrop,10,,D1,900,\noff,10,1,,999,77\n");
  panel->RefreshBigRewardIcon();
  ASSERT_NE(panel->BigRewardItemIcon->ItemData(), nullptr);
  EXPECT_EQ(panel->BigRewardItemIcon->ItemData()->StaticID(), "50");
}

}  // namespace
