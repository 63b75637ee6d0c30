/*
 * Drives the first top-up gift through its manager and its window with canned server answers, then
 * checks how many requests went out and what the window shows. The fixture supplies one item and a
 * gift of two entries. A test sets the answers for the record and claim routes before it opens the
 * window, because opening already asks for the record. The manager's cached record ties both
 * halves together: it decides whether a query is sent again and whether the claim button is up.
 */
#include "engine/prefs/PlayerPrefs.h"
#include "events/FirstAddGoldManager.h"
#include "events/screens/FirstAddGoldPanel.h"
#include "events/screens/daily/SignInScreens.h"
#include "items/testing/ItemScreensFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace {

constexpr const char* kQuery = "FirstAddGoldHandler.QueryFirstAddGoldRecord";
constexpr const char* kReceive = "FirstAddGoldHandler.ReceieveFirstAddGoldReward";

class FirstAddGoldWindow : public item_testing::ItemScreensTest {
 protected:
  void SetUp() override {
    ItemScreensTest::SetUp();
    SignInScreens::RegisterTypes();
    item_testing::Fill<ItemStaticData>("ID,TYPE,NAME,ICON\n2001,4,N_STONE,Icon/Item/Stone\n");
    // Both entries name item 2001 but differ in IndexID, so a list that merged equal items would
    // show one row instead of the two expected below.
    Reply("BusinessActivityHandler.QueryRewardTable",
          R"({"AllRewardItems":[{"IndexID":1,"ID":"2001","Count":5},{"IndexID":2,"ID":"2001","Count":1}]})");
  }
  static FirstAddGoldManager& Manager() { return *GameControl::Instance()->AccountManager->FirstAddGoldManager; }
  void Open() {
    // The callback may come some frames later, so the helper runs until the pointer is set and
    // only then fills the window.
    FirstAddGoldPanel::ShowPanel([&](FirstAddGoldPanel* p) { window = p; }, {});
    ASSERT_TRUE(Until([&] { return window != nullptr; }));
    window->SetData();
    Frames(2);
  }
  bool ClaimShown() const { return window->ReceiveButton && window->ReceiveButton->activeSelf(); }

  FirstAddGoldPanel* window = nullptr;
};

TEST_F(FirstAddGoldWindow, OnlyTheFinalStateIsServedFromTheCache) {
  const std::pair<const char*, bool> states[] = {{R"({"Complated":false,"Rewarded":false})", false},
                                                 {R"({"Complated":true,"Rewarded":false})", false},
                                                 {R"({"Complated":false,"Rewarded":true})", false},
                                                 {R"({"Complated":true,"Rewarded":true})", true}};
  for (const auto& [record, cached] : states) {
    SCOPED_TRACE(record);
    Manager().ClearCache();
    // The request log is emptied for each state, so the count below covers just the two queries of
    // this round: two sent, or one when the first answer was kept.
    http->sent.clear();
    Reply(kQuery, record);
    for (int i = 0; i < 2; ++i) Manager().QueryFirstAddGoldRecord({});
    Frames(2);
    EXPECT_EQ(http->Routes(kQuery).size(), cached ? 1u : 2u);
  }
  Refuse(kQuery, "Error_NoData");
  Manager().ClearCache();
  // Starts as a real record, so the null check below also proves that the callback ran.
  std::shared_ptr<FirstAddGoldRecord> answer = std::make_shared<FirstAddGoldRecord>();
  Manager().QueryFirstAddGoldRecord([&](std::shared_ptr<FirstAddGoldRecord> r) { answer = r; });
  Frames(2);
  EXPECT_FALSE(answer) << "a failure answers null";
}

TEST_F(FirstAddGoldWindow, TheSeenFlagIsSetAndTheClaimWaitsForARecordEvenWhenItFails) {
  Refuse(kQuery, "Error_NoData");
  Open();
  EXPECT_EQ(engine::PlayerPrefs::GetInt("FirstAddGoldCheck", 0), 1);
  EXPECT_FALSE(ClaimShown());
  EXPECT_EQ(window->LoopScrollRect->totalCount, 2) << "one row per entry of the gift";
}

TEST_F(FirstAddGoldWindow, ARefusedClaimSaysSoAndChangesNothingAGrantedOneHidesTheButton) {
  Reply(kQuery, R"({"Complated":true,"Rewarded":false})");
  Open();
  ASSERT_TRUE(ClaimShown()) << "not received yet";
  Refuse(kReceive, "Error_NoData");
  window->OnReceive();
  Frames(2);
  EXPECT_EQ(BoxText(), "UI_MsgBox_Msg|UI_MsgBox_NetError");
  EXPECT_TRUE(ClaimShown());
  EXPECT_FALSE(Manager().FirstAddGoldRecord->Rewarded);
  Box()->OnOKButtonClick();

  // The refusal is dropped before the same route gets its granting answer.
  http->errors.clear();
  Reply(kReceive, R"({"Items":[{"_id":"f1","_StaticID":"2001","Count":5}]})");
  window->OnReceive();
  ASSERT_TRUE(Until([&] { return !ClaimShown(); }));
  EXPECT_TRUE(Manager().FirstAddGoldRecord->Rewarded);
  EXPECT_EQ(http->Routes(kQuery).size(), 1u) << "the claimed record is served from the cache";
  EXPECT_TRUE(std::any_of(Account().Items.begin(), Account().Items.end(),
                          [](const ItemData& item) { return item.StaticID() == "2001"; }));
}

}  // namespace
