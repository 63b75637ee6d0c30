/*
 * Tests the carnival window end to end against scripted server replies and small static tables.
 * Each test sets the replies and the account's quests or finished bits, opens the window through
 * ShowPanel and SetData, and then reads the widgets. Quest states drive the page and the marks,
 * while finished bits drive the reward tiers, so a test sets up just the side it checks.
 */
#include "events/CarnivalManager.h"
#include "events/screens/daily/CarnivalPanel.h"
#include "events/screens/daily/SignInScreens.h"
#include "foundation/core/BaseBitData.h"
#include "items/model/DropMainStaticData.h"
#include "items/model/ItemStaticData.h"
#include "items/screens/inventory/ItemIconControl.h"
#include "items/testing/ItemScreensFixture.h"
#include "quests/QuestManager.h"
#include "quests/model/QuestStaticData.h"
#include "quests/screens/QuestScreens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Column order for the quest rows built in SetUp; the two must change together.
constexpr const char* kQuestHeader =
    "ID,MainType,TypeString,SortValue,Type,Value,Value2,GuideCondition_Stage,Condition,PreTasks,Title,Info,Days,Icon,"
    "Drop,VersionControl\n";

// The item UI scene stands at 2023-11-15 06:13:20 on the game clock.
std::string TableReply(const char* inStart, const char* inVersion = "V") {
  // The end date is fixed at five days after the scene's date, so tests shift only the start to
  // open more days.
  return std::string(R"({"_id":"t1","QuestVersionID":")") + inVersion + R"(","StartTime":")" + inStart +
         R"(","EndTime":"2023/11/20 0:0:0"})";
}

// Adds the carnival tables and window helpers to the item screen fixture, whose scene, fake server
// and clock it relies on.
class CarnivalWindowTest : public item_testing::ItemScreensTest {
 protected:
  void SetUp() override {
    ItemScreensTest::SetUp();
    SignInScreens::RegisterTypes();
    QuestScreens::RegisterTypes();
    // Quests of value 10: a quest holding 10 is finished.
    std::string quests = kQuestHeader;
    // The five quests differ only in ID; their day and tab come from the carnival rows below. 601
    // to 603 share day 1 tab 1, 604 is on day 1 tab 2, and 605 is alone on day 3.
    for (int id : {601, 602, 603, 604, 605})
      quests += std::to_string(id) + ",2,T,1,1,10,0,,>=,0,A,B,1,I,,V\n";
    ASSERT_TRUE(QuestStaticData::InitStaticData(quests, true));
    ASSERT_TRUE(CarnivalQuestStaticData::InitStaticData("VersionControl,QuestID,Day,Tab,ToogleName,Sort\n"
                                                        "V,601,1,1,TabA,1\nV,602,1,1,TabA,2\nV,603,1,1,TabA,3\n"
                                                        "V,604,1,2,TabB,4\nV,605,3,1,TabC,5\n",
                                                        true));
    // Each tier leads through its drop to one item with equal Min and Max, so the previewed counts
    // are fixed: 2 of I10, 3 of I30 and 7 of I100.
    ASSERT_TRUE(CarnivalRewardStaticData::InitStaticData(
        "VersionControl,ComplateCount,Drop\nV,1,d10\nV,3,d30\nV,5,d100\n", true));
    ASSERT_TRUE(ItemStaticData::InitStaticData(
        "ID,TYPE,Color,STACK_LIMIT,VersionControl,DropTag\nI10,16,0,,,\nI30,16,0,,,\nI100,16,0,,,\n", true));
    ASSERT_TRUE(DropMainStaticData::InitStaticData("ID,DropType,DropRefrence,Rate,Count,Min,Max\n"
                                                   "d10,Item,I10,1,,2,2\nd30,Item,I30,1,,3,3\nd100,Item,I100,1,,7,7\n",
                                                   true));
    Texts({{"UI_Carnival_ProgressNow", "now {0}"}, {"UI_Carnival_ProgressNext", "next {0}"}, {"TabA", "Coins"}});
    root = GameControl::Instance()->AccountManager.get();
  }
  // Static tables outlive a test, so the carnival and drop rows are cleared here before the base
  // fixture is torn down.
  void TearDown() override {
    CarnivalQuestStaticData::ClearStaticData();
    CarnivalRewardStaticData::ClearStaticData();
    DropMainStaticData::ClearStaticData();
    ItemScreensTest::TearDown();
  }
  static QuestData Quest(int32_t inID, int32_t inValue, bool inRewarded = false) {
    QuestData quest;
    quest.StaticID = inID;
    quest.Value = inValue;
    quest.Rewarded = inRewarded;
    return quest;
  }
  // Replaces the whole bit string, so IDs from an earlier call do not carry over.
  void Finished(std::initializer_list<int> inIDs) {
    BaseBitData bits;
    for (int id : inIDs) bits.SetIndex(id);
    root->AccountData->QuestProgress.Progress = bits.GetBitString();
  }
  // The window arrives asynchronously, so SetData has to wait for the callback. The two frames
  // after it let the table and record replies come in and the redraw happen.
  void Open(bool inNewAccount = false) {
    CarnivalPanel::ShowPanel(inNewAccount, [&](CarnivalPanel* p) { window = p; }, {});
    ASSERT_TRUE(Until([&] { return window != nullptr; }));
    window->SetData(inNewAccount);
    Frames(2);
  }
  static bool Shown(const engine::Ref<engine::GameObject>& inObject) { return inObject && inObject->activeSelf(); }
  std::vector<bool> Locks() const {
    std::vector<bool> locks;
    for (const auto& lock : window->DayLockObjects) locks.push_back(Shown(lock));
    return locks;
  }
  // Writes the icon's item as ID and count, such as I30x3, or an empty string when the icon holds
  // no item.
  static std::string IconItem(const ItemIconControl* inIcon) {
    return inIcon && inIcon->ItemData() ? inIcon->ItemData()->StaticID() + "x" + std::to_string(inIcon->ItemData()->Count) : "";
  }
  std::vector<int> Page() const {
    std::vector<int> ids;
    for (const QuestData& quest : window->_ShowQuestDataList) ids.push_back(quest.StaticID);
    return ids;
  }

  ::AccountManager* root = nullptr;
  CarnivalPanel* window = nullptr;
};

TEST_F(CarnivalWindowTest, DaysOpenOnePerGameDayFromTheStart) {
  Reply("CarnivalHandler.QueryTable", TableReply("2023/11/15 0:0:0"));
  // Value 10 makes quest 605 claimable, but it belongs to day 3, which is still locked on the
  // start day.
  root->QuestManager->Quests = {Quest(605, 10)};
  Open();
  EXPECT_EQ(Locks(), (std::vector<bool>{false, true, true, true, true})) << "the start day opens day 1 only";
  EXPECT_FALSE(Shown(window->DayRemindObjects[2])) << "a claimable quest of a locked day lights nothing";

  // The held table has to go first, or the new start date would not be fetched.
  root->CarnivalManager->ClearCache();
  Reply("CarnivalHandler.QueryTable", TableReply("2023/11/11 0:0:0"));
  window->SetData(false);
  Frames(2);
  EXPECT_EQ(Locks(), (std::vector<bool>(5, false))) << "four game days later all five are open";
  EXPECT_TRUE(Shown(window->DayRemindObjects[2]));
  EXPECT_FALSE(Shown(window->TabRemindObjects[0])) << "its tab lights only on its own day";
  // Choosing day 3 keeps tab 1, which is the tab of quest 605, so that mark lights now.
  window->OnDay_3();
  EXPECT_TRUE(Shown(window->TabRemindObjects[0]));
}

TEST_F(CarnivalWindowTest, ThePagePutsClaimableQuestsFirstAndClaimedOnesLast) {
  Reply("CarnivalHandler.QueryTable", TableReply("2023/11/15 0:0:0"));
  // Within tab 1 there is one claimed, one open and one claimable quest, listed so that the
  // expected page order differs from the input order.
  root->QuestManager->Quests = {Quest(601, 10, true), Quest(602, 3), Quest(603, 10), Quest(604, 10)};
  Open();
  EXPECT_EQ(Page(), (std::vector<int>{603, 602, 601}));
  EXPECT_EQ(window->TabTextList[0]->text, "Coins");
  EXPECT_TRUE(Shown(window->TabRemindObjects[1])) << "tab 2's finished quest";
  window->OnTab_2();
  EXPECT_EQ(Page(), (std::vector<int>{604}));
  EXPECT_EQ(window->LoopScrollRect->totalCount, 1);
  // Still one query each after the tab switch, which shows that changing tabs redraws from held
  // data.
  EXPECT_EQ(http->Routes("CarnivalHandler.QueryTable").size(), 1u);
  EXPECT_EQ(http->Routes("CarnivalHandler.QueryRecord").size(), 1u);
}

TEST_F(CarnivalWindowTest, TheTiersFollowTheFinishedQuestBits) {
  Reply("CarnivalHandler.QueryTable", TableReply("2023/11/15 0:0:0"));
  struct Case {
    std::initializer_list<int> finished;
    const char* now;
    const char* next;
    const char* mainIcon;
    const char* nextIcon;
  };
  // Tiers at 1, 3 and 5 finished quests.
  const Case cases[] = {
      {{}, "now 0", "next 1", "I100x0", "I10x2"},
      {{601, 602, 603, 604}, "now 4", "next 5", "I30x3", "I100x7"},
      {{601, 602, 603, 604, 605}, "now 5", "next 5", "I100x7", "I100x7"},
  };
  for (const Case& c : cases) {
    Finished(c.finished);
    // Open waits for a non-null window, so the pointer from the previous case has to be reset or
    // the wait would end at once.
    window = nullptr;
    Open();
    SCOPED_TRACE(c.now);
    EXPECT_EQ(window->ComplateText_Now->text, c.now);
    EXPECT_EQ(window->ComplateText_Next->text, c.next);
    EXPECT_EQ(IconItem(window->MainRewardIcon.get()), c.mainIcon);
    EXPECT_EQ(IconItem(window->NextRewardIcon.get()), c.nextIcon);
  }
  EXPECT_EQ(window->ComplateText->text, "5%");
  // Five finished out of five quests in the version fill the bar completely.
  EXPECT_FLOAT_EQ(window->ComplateBar->fillAmount, 1.0f);
}

TEST_F(CarnivalWindowTest, AVersionWithoutTiersShowsNoRewardAndNextZero) {
  // No quest, carnival or reward row carries this version, so the quest total is zero and the bar
  // has to come out at 0 without a division.
  Reply("CarnivalHandler.QueryTable", TableReply("2023/11/15 0:0:0", "Bare"));
  Open();
  EXPECT_EQ(window->ComplateText_Next->text, "next 0");
  EXPECT_EQ(IconItem(window->MainRewardIcon.get()), "");
  EXPECT_EQ(IconItem(window->NextRewardIcon.get()), "");
  EXPECT_FLOAT_EQ(window->ComplateBar->fillAmount, 0.0f);
}

TEST_F(CarnivalWindowTest, TheClaimedMarkComesFromARealRecordAndTheFinalClaim) {
  Reply("CarnivalHandler.QueryTable", TableReply("2023/11/15 0:0:0"));
  Reply("CarnivalHandler.QueryRecord", R"({"TableID":"t1","IsRewarded":true})");
  Open();
  EXPECT_TRUE(Shown(window->RewardedObject));
  // The second record query is refused, so the mark can only come from the record kept from the
  // first one.
  Refuse("CarnivalHandler.QueryRecord", "Error_ErrorData");
  window->SetData(false);
  Frames(2);
  EXPECT_TRUE(Shown(window->RewardedObject)) << "a failed query does not undo the claim";

  // Resets the held record by hand, so that the mark seen at the end must come from the claim.
  root->CarnivalManager->CarnivalRecord->IsRewarded = false;
  window->RefreshUI();
  EXPECT_FALSE(Shown(window->RewardedObject));
  // An empty item list still counts as a successful claim.
  Reply("CarnivalHandler.Receive", R"({"Items":[]})");
  window->OnRecieveFianlReward();
  Frames(1);
  MessageBoxControl* box = Box();
  ASSERT_NE(box, nullptr);
  // The claim is sent only after the confirmation box is accepted.
  box->OnOKButtonClick();
  Frames(2);
  ASSERT_EQ(http->Routes("CarnivalHandler.Receive").size(), 1u);
  // The request has to name the variant the window was opened for, here the event carnival.
  EXPECT_EQ(http->Last("CarnivalHandler.Receive")->at("IsQueryNewAccount"), false);
  EXPECT_TRUE(Shown(window->RewardedObject));
}

}  // namespace
