/*
 * Checks the share panel's button states, its query and its claim, and then a row of the invite
 * list, against prepared server replies. Hold puts a record straight into the manager, Panel opens
 * the panel on it, and Buttons turns what is visible into one string. Most steps change the record
 * or the reply first and then call SetData or StaticData, since the screens redraw only when told
 * to.
 */
#include "sdk/screens/FBSharePanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "foundation/core/TimeHelper.h"
#include "items/screens/drops/ExtraRewardUIControl.h"
#include "items/screens/inventory/ItemIconControl.h"
#include "items/testing/ItemScreensFixture.h"
#include "sdk/FBManager.h"
#include "sdk/model/FBInviteRewardStaticData.h"
#include "sdk/screens/FBInviteRewardObject.h"
#include "sdk/screens/SdkScreens.h"
#include "startup/model/AccountData.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

namespace {

using item_testing::Fill;
using std::chrono::hours;

class FBSharePanelTest : public item_testing::ItemScreensTest {
 protected:
  void SetUp() override {
    ItemScreensTest::SetUp();
    SdkScreens::RegisterTypes();
    // Item 50 is the one in the reward preview, and the name of 3001 reappears in the invite row's
    // reward text.
    Fill<ItemStaticData>("ID,TYPE,NAME\n3001,16,Book\n50,0,Diamonds\n");
    Reply("FBShareHandler.GetFBShareRewardData", R"({"Items":[{"_StaticID":"50","Count":50}]})");
  }
  static FBManager& Manager() { return *GameControl::Instance()->AccountManager->FBManager; }
  // With a record in place SetData sends no query, so the buttons depend on these two times alone.
  static void Hold(DateTime shared, DateTime next) {
    auto record = std::make_shared<FBShareData>();
    record->ShareTime = shared;
    record->NextTime = next;
    Manager().FBShareData = record;
  }
  // The panel may be delivered some frames later, so this waits for it. A timeout records a
  // failure and returns null, which is why callers assert before using the result.
  FBSharePanel* Panel() {
    FBSharePanel* panel = nullptr;
    FBSharePanel::ShowPanel([&](FBSharePanel* p) { panel = p; });
    EXPECT_TRUE(Until([&] { return panel != nullptr; }, 2));
    return panel;
  }
  // An exact match also proves the other buttons hidden: a share and a claim shown together would
  // read "share claim ".
  static std::string Buttons(const FBSharePanel& panel) {
    return std::string(Shown(panel.GoShareButton) ? "share " : "") + (Shown(panel.GetRewardButton) ? "claim " : "") +
           (Shown(panel.RewardButtonBlock) ? "block" : "");
  }
};

TEST_F(FBSharePanelTest, TheButtonsFollowTheShareAndThePeriod) {
  const DateTime now = TimeHelper::NowTime();
  // The share is older than the opening two hours ago, so it belongs to an earlier period and a
  // new one is offered.
  Hold(now - hours(30), now - hours(2));
  FBSharePanel* panel = Panel();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(Buttons(*panel), "share ");
  ASSERT_NE(panel->ItmeIconSimple->ItemData(), nullptr);
  EXPECT_EQ(panel->ItmeIconSimple->ItemData()->StaticID(), "50");

  struct Case {
    hours shared, next;
    const char* buttons;
  };
  // A share one hour ago follows the opening two hours ago, so it can be claimed. In the second
  // case the next opening is still two hours away and the last share lies before it, so only the
  // blocker remains.
  for (const Case& c : {Case{hours(-1), hours(-2), "claim "}, Case{hours(-3), hours(2), "block"}}) {
    Hold(now + c.shared, now + c.next);
    panel->SetData();
    EXPECT_EQ(Buttons(*panel), c.buttons) << c.buttons;
  }
}

TEST_F(FBSharePanelTest, WithoutARecordOnlyTheBlockerShowsUntilTheQueryAnswers) {
  Manager().FBShareData.reset();
  Reply("FBShareHandler.QueryAccountFBShareData",
        R"({"AID":"a","ShareTime":"2020/1/1 0:0:0","GetRewardTime":"2020/1/1 0:0:0","NextTime":"2020/1/2 0:0:0"})");
  // The answer comes at once here; a refused one leaves the blocker.
  Refuse("FBShareHandler.QueryAccountFBShareData", "E1");
  FBSharePanel* panel = Panel();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(Buttons(*panel), "block");
  // With the refusal gone the prepared reply gets through. Its ShareTime is a day before its
  // NextTime, and both are long past, which gives the share button.
  http->errors.clear();
  panel->SetData();
  EXPECT_EQ(Buttons(*panel), "share ") << "redrawn from the answer";
}

TEST_F(FBSharePanelTest, AClaimPutsDiamondsAndItemsIntoTheAccountAndThePopup) {
  const DateTime now = TimeHelper::NowTime();
  Hold(now - hours(1), now - hours(2));
  FBSharePanel* panel = Panel();
  ASSERT_NE(panel, nullptr);
  const int gold = Account().Info->Gold();
  Reply("FBShareHandler.GetFBShareReward",
        R"({"Items":[{"_StaticID":"50","Count":50},{"_id":"b1","_StaticID":"3001","Count":1}]})");
  panel->OnGetReward();
  Frames(3);
  EXPECT_EQ(Account().Info->Gold(), gold + 50);
  // The lookup uses the static ID 3001, not the "b1" the reply gives as the item's own id.
  const ItemData* book = Items().GetItemByID("3001");
  ASSERT_NE(book, nullptr);
  EXPECT_EQ(book->Count, 1);
  EXPECT_EQ(Buttons(*panel), "block");
  ASSERT_TRUE(ExtraRewardUIControl::IsShow());

  // A refused claim changes nothing.
  Refuse("FBShareHandler.GetFBShareReward", "E1");
  // The first claim left the blocker showing, so the claim button has to be brought back before
  // the refusal can be seen to leave it alone.
  Hold(now - hours(1), now - hours(2));
  panel->SetData();
  panel->OnGetReward();
  EXPECT_EQ(Account().Info->Gold(), gold + 50);
  EXPECT_EQ(Buttons(*panel), "claim ");
}

TEST_F(FBSharePanelTest, AnInviteRowOffersItsClaimOnlyOnceReached) {
  Game::FBInviteRewardStaticData row;
  row.InviteCount = 10;
  row.ItemID = "3001";
  row.ItemCount = 5;
  engine::GameObject* go = engine::GameObject::Create("Row");
  auto* object = go->AddComponent<FBInviteRewardObject>();
  // The row is built by hand without a template, so its texts must exist before StaticData fills
  // them.
  for (auto* text : {&object->Title, &object->Reward, &object->ButtonText})
    *text = engine::GameObject::Create("Text")->AddComponent<engine::Text>();
  object->Hide = engine::GameObject::Create("Hide");
  int clicks = 0;
  object->onClick = [&](FBInviteRewardObject*) { ++clicks; };

  // Without the week's record the row reads as not reached.
  Manager().FBInviteData.reset();
  object->StaticData(row);
  EXPECT_TRUE(object->Hide->activeSelf());
  object->OnClick();
  EXPECT_EQ(clicks, 0);

  auto invites = std::make_shared<FBInviteData>();
  invites->InviteCount = 7;
  Manager().FBInviteData = invites;
  object->StaticData(row);
  EXPECT_TRUE(object->Hide->activeSelf());
  EXPECT_EQ(object->ButtonText->text, "UI_Friend_Get");
  EXPECT_EQ(object->Reward->text, "BookX5");
  object->OnClick();
  EXPECT_EQ(clicks, 0);

  // The manager shares this same record, so changing the count is enough: 12 reaches the row's 10,
  // where 7 did not.
  invites->InviteCount = 12;
  object->StaticData(row);
  EXPECT_FALSE(object->Hide->activeSelf());
  object->OnClick();
  EXPECT_EQ(clicks, 1);

  // The list names a claimed row by its invite count, here 10. The row stays uncovered and only
  // its button text changes.
  invites->GetedList = {10};
  object->StaticData(row);
  EXPECT_FALSE(object->Hide->activeSelf());
  EXPECT_EQ(object->ButtonText->text, "UI_Friend_Geted");
}

}  // namespace
