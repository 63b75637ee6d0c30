/*
 * Drives the friends window through its widgets and checks both what it shows and which requests
 * it sent. A test first scripts the query's answer or refusal, then opens the window, because
 * opening is what sends the query. From then on it acts through toggles, rows and the message box,
 * and reads the result from texts, visibility and the recorded requests. The scripted client is
 * shared between the fixture's helpers and the account's HTTP manager, so requests made by the
 * screens can be counted. Rows are fetched again for each check instead of being kept across
 * redraws.
 */
#include "social/FriendManager.h"
#include "social/FriendUIControl.h"
#include "social/GameFriendObject.h"
#include "social/GameFriendUIControl.h"
#include "social/SocialScreens.h"

#include "engine/core/Transform.h"
#include "engine/runtime/WallClock.h"
#include "foundation/core/MarkupText.h"
#include "foundation/ui/MessageBoxControl.h"
#include "items/testing/ItemScreensFixture.h"
#include "net/WWWError.h"
#include "sdk/SdkScreens.h"
#include "tables/LocalizationText.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Refuses a route as the game server names a friend refusal: in the
// error's message.
class FriendHttpClient : public item_testing::ScriptedHttpClient {
 public:
  // A refused route is still recorded in sent, so Sent counts refusals as well as answered
  // requests. The error is delivered before request returns, with a null reply; routes without an
  // entry in refusals take the scripted path of the base class.
  void request(const std::string& inRoute, const boost::json::object& inMsg,
               const RequestCallback& inCallBack) override {
    if (auto refusal = refusals.find(inRoute); refusal != refusals.end()) {
      sent.push_back({inRoute, inMsg});
      const WWWError error("ERROR", refusal->second);
      inCallBack(&error, nullptr);
      return;
    }
    ScriptedHttpClient::request(inRoute, inMsg, inCallBack);
  }
  std::map<std::string, std::string, std::less<>> refusals;
};

constexpr const char* kQuery = "FriendHandler.QueryGameFriends";

class FriendScreensTest : public item_testing::ItemScreensTest {
 protected:
  // The base set-up runs first, and its client is then replaced. One object goes to three places:
  // client keeps the derived type for setting refusals, http serves the inherited helpers, and the
  // HTTP manager sends the screens' requests through it.
  void SetUp() override {
    ItemScreensTest::SetUp();
    SocialScreens::RegisterTypes();
    // The social invite rewards' rows.
    SdkScreens::RegisterTypes();
    client = std::make_shared<FriendHttpClient>();
    http = client;
    GameControl::Instance()->AccountManager->HttpManager->HttpClient = http;
  }

  // A player entry; the game clock stands at 2023/11/15 06:13.
  static std::string Player(const std::string& aid, const std::string& name, const std::string& lastLogin,
                            const std::string& lastGift = "2023/10/1 0:0:0") {
    // The values are pasted into the JSON without escaping, so they must not hold quotes or
    // backslashes. The default gift date lies in the month before the clock's, which leaves
    // today's gift still to send.
    return R"({"Info":{"AID":")" + aid + R"(","Name":")" + name + R"(","Level":7,"LastLogin":")" + lastLogin +
           R"("},"LastGift":")" + lastGift + R"("})";
  }
  // A comma goes in front of an entry only once the list has text, so one entry gives "[a]", two
  // give "[a,b]" and none gives "[]".
  static std::string List(const std::vector<std::string>& entries) {
    std::string list;
    for (const std::string& entry : entries) list += (list.empty() ? "" : ",") + entry;
    return "[" + list + "]";
  }

  // Waits for the panel callback, then runs two more frames before handing out the in-game view.
  // The result is null when the panel never arrives, which is why the tests assert on it before
  // going on.
  GameFriendUIControl* Open() {
    FriendUIControl* panel = nullptr;
    FriendUIControl::ShowPanel([&](FriendUIControl* p) { panel = p; });
    EXPECT_TRUE(Until([&] { return panel != nullptr; }, 2));
    Frames(2);
    return panel ? panel->GameFriendUIControl.get() : nullptr;
  }
  // Collects the rows in the order of the shown cells, skipping a cell that has no
  // GameFriendObject.
  static std::vector<GameFriendObject*> Rows(GameFriendUIControl* view) {
    std::vector<GameFriendObject*> rows;
    for (engine::Transform* cell : view->FriendList->ShownCells())
      if (auto* row = cell->gameObject()->GetComponent<GameFriendObject>()) rows.push_back(row);
    return rows;
  }
  static std::vector<std::string> Names(GameFriendUIControl* view) {
    std::vector<std::string> names;
    for (GameFriendObject* row : Rows(view)) names.push_back(row->Name->text);
    return names;
  }
  std::size_t Sent(const std::string& route) const { return http->Routes(route).size(); }

  std::shared_ptr<FriendHttpClient> client;
};

TEST_F(FriendScreensTest, NoFriendsReadsNoneOfFiftyWithTheNoticeAndTheSendAllCover) {
  // Item 100 gets its static row here and 12 owned pieces below; that amount is what the friend
  // point text must show.
  item_testing::Fill<ItemStaticData>("ID,TYPE,NAME\n100,0,Friend points\n");
  Reply(kQuery, R"({"Friends":[],"AskList":[],"BlackList":[]})");
  Own("p1", "100", 12);
  GameFriendUIControl* view = Open();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(Sent(kQuery), 1u);
  EXPECT_EQ(view->FriendCountText->text, "0/50");
  EXPECT_EQ(view->FriendCountTitle->text, LocalizationText::Get("UI_Friend_Title"));
  EXPECT_TRUE(Shown(view->NoFriendObj));
  EXPECT_TRUE(Shown(view->SendAllGiftHide));
  // The send-all button itself stays visible; with nobody to send to, the cover is shown as well.
  EXPECT_TRUE(Shown(view->SendAllGiftButton));
  EXPECT_EQ(view->FriendPointText->text, "12");
  EXPECT_FALSE(Shown(view->AskRemind));
  EXPECT_THAT(Rows(view), IsEmpty());
}

TEST_F(FriendScreensTest, AFailedQueryShowsItsBoxAndEveryPageReadsEmptyWithoutSending) {
  client->refusals[kQuery] = "ErrorData";
  GameFriendUIControl* view = Open();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(BoxText(), LocalizationText::Get("UI_MsgBox_Msg") + "|" + LocalizationText::Get("UI_Friend_GetListError"));

  view->AskToggle->SetIsOn(true);
  EXPECT_EQ(view->UIType, GameFriendUIControl::EUIType::AskList);
  EXPECT_EQ(view->FriendCountText->text, "0/50");
  EXPECT_TRUE(Shown(view->AskSettingObject));
  // A setting is chosen and all requests are agreed to while no friend data exists. The single
  // request counted below is the refused query itself.
  view->AskSetting_AutoAgree->SetIsOn(true);
  view->OnAllAgreeAsk();
  EXPECT_EQ(http->sent.size(), 1u) << "without friend data nothing is sent";
  view->FriendToggle->SetIsOn(true);
  EXPECT_EQ(view->FriendCountText->text, "0/50");
  EXPECT_THAT(Rows(view), IsEmpty());
}

TEST_F(FriendScreensTest, SortingFlipsTheLoginOrderAndTwiceRestoresLatestFirst) {
  // The reply lists Old, New, Mid, which is neither login order, so the first check can pass only
  // if the list was sorted after it arrived.
  Reply(kQuery, R"({"Friends":)" +
                    List({Player("a", "Old", "2023/1/1 0:0:0"), Player("b", "New", "2023/11/15 5:0:0"),
                          Player("c", "Mid", "2023/6/1 0:0:0")}) +
                    "}");
  GameFriendUIControl* view = Open();
  ASSERT_NE(view, nullptr);
  EXPECT_THAT(Names(view), ElementsAre("New", "Mid", "Old"));
  EXPECT_EQ(view->FriendCountText->text, "3/50");
  EXPECT_FALSE(Shown(view->NoFriendObj));
  EXPECT_FALSE(Shown(view->SendAllGiftHide)) << "older gifts leave today's to send";
  view->OnSort();
  EXPECT_THAT(Names(view), ElementsAre("Old", "Mid", "New"));
  // Friend "a" is Old, logged in on 2023/1/1. Finding it at the front of the data shows that the
  // flip reorders the stored friends and not just the rows.
  EXPECT_EQ(view->FriendManager()->GameFriendData->Friends.front().AID(), "a") << "the service's list is sorted";
  view->OnSort();
  EXPECT_THAT(Names(view), ElementsAre("New", "Mid", "Old"));
  EXPECT_EQ(Rows(view)[0]->FightValue->text, "7") << "the level";
  EXPECT_TRUE(Shown(Rows(view)[0]->DeleteButton));
  EXPECT_FALSE(Shown(Rows(view)[0]->AgreeButton));
}

TEST_F(FriendScreensTest, TheRequestsPageFillsTheStoredSettingSilentlyAndSendsAChosenOneOnce) {
  // The stored setting 1 must light the auto-agree toggle. The count of AskSetting requests then
  // has to stay 0, since filling the toggles from data is not a choice by the player.
  Reply(kQuery, R"({"AskSetting":1,"AskList":)" + List({Player("r1", "Dee", "2023/1/1 0:0:0")}) + "}");
  GameFriendUIControl* view = Open();
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(Shown(view->AskRemind));
  view->AskToggle->SetIsOn(true);
  Frames(2);
  EXPECT_FALSE(view->AskSetting_NotAccept->isOn());
  EXPECT_FALSE(view->AskSetting_NeedCheck->isOn());
  EXPECT_TRUE(view->AskSetting_AutoAgree->isOn());
  EXPECT_EQ(Sent("FriendHandler.AskSetting"), 0u);
  EXPECT_EQ(view->FriendCountText->text, "1/50");
  ASSERT_EQ(Rows(view).size(), 1u);
  EXPECT_TRUE(Shown(Rows(view)[0]->AgreeButton));
  EXPECT_TRUE(Shown(Rows(view)[0]->RejectButton));
  EXPECT_FALSE(Shown(Rows(view)[0]->GiftButton));
  EXPECT_FALSE(Shown(view->SortButton));

  // A choice made through the toggle does send: not accepting goes out as -1, in exactly one
  // request.
  view->AskSetting_NotAccept->SetIsOn(true);
  ASSERT_EQ(Sent("FriendHandler.AskSetting"), 1u);
  EXPECT_EQ(http->Last("FriendHandler.AskSetting")->at("AskSetting").as_int64(), -1);
}

TEST_F(FriendScreensTest, ARefusedGiftFloatsItsErrorWithoutARedrawAndASentOneMarksTheRowForToday) {
  Reply(kQuery, R"({"Friends":)" + List({Player("a", "Bo", "2023/11/15 1:0:0")}) + "}");
  GameFriendUIControl* view = Open();
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(Rows(view).size(), 1u);
  EXPECT_FALSE(Shown(Rows(view)[0]->GiftHide));

  // The refusal's message selects the toast: "ErrorSendGiftCount" is expected as the text
  // "UI_Friend_ErrorSendGiftCount".
  client->refusals["FriendHandler.SendGameFriendGift"] = "ErrorSendGiftCount";
  // This marker text would be overwritten by a redraw, so finding it intact after the refusal
  // proves that none took place.
  view->FriendCountText->text = "unchanged";
  Rows(view)[0]->OnSendGift();
  Frames(1);
  EXPECT_THAT(Toasts(), Contains(LocalizationText::Get("UI_Friend_ErrorSendGiftCount")));
  EXPECT_EQ(view->FriendCountText->text, "unchanged") << "not redrawn";

  client->refusals.clear();
  Rows(view)[0]->OnSendGift();
  // The marker has given way to the real count, so the accepted gift did redraw the page. The only
  // friend now has today's gift, which brings up the send-all cover too.
  EXPECT_EQ(view->FriendCountText->text, "1/50");
  EXPECT_TRUE(Shown(Rows(view)[0]->GiftHide));
  EXPECT_TRUE(Shown(view->SendAllGiftHide));

  // Moves the clock from 2023/11/15 06:13 to 06:13 the next day, so the gift just sent no longer
  // counts as today's.
  engine::WallClock::Advance(std::chrono::hours(24));
  Frames(1);
  view->OnFriendList();
  EXPECT_FALSE(Shown(Rows(view)[0]->GiftHide)) << "a new day, without a request";
  // The two requests are the refused gift and the accepted one; the day change added none.
  EXPECT_EQ(Sent("FriendHandler.SendGameFriendGift"), 2u);
}

TEST_F(FriendScreensTest, DeletingAFriendAsksByTheEscapedNameAndSendsOnlyOnYes) {
  // A fixed template lets the whole question be compared, with the name in place of {0}. The name
  // carries a markup tag to show that row and box both display it in its plain form.
  Texts({{"UI_Friend_DeleteCheck", "Remove {0}?"}});
  Reply(kQuery, R"({"Friends":)" + List({Player("a", "<b>Bo", "2023/11/15 1:0:0")}) + "}");
  GameFriendUIControl* view = Open();
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(Rows(view).size(), 1u);
  EXPECT_EQ(Rows(view)[0]->Name->text, MarkupText::Plain("<b>Bo"));

  Rows(view)[0]->OnDeleteFriend();
  ASSERT_NE(Box(), nullptr);
  EXPECT_EQ(Box()->ContentText->text, "Remove " + MarkupText::Plain("<b>Bo") + "?");
  Box()->OnNOButtonClick();
  Frames(1);
  EXPECT_EQ(Sent("FriendHandler.DeleteGameFriends"), 0u);

  // Answering No ended the first question, so the deletion has to be started again to get a new
  // box.
  Rows(view)[0]->OnDeleteFriend();
  ASSERT_NE(Box(), nullptr);
  Box()->OnOKButtonClick();
  Frames(1);
  EXPECT_EQ(Sent("FriendHandler.DeleteGameFriends"), 1u);
  EXPECT_EQ(view->FriendCountText->text, "0/50");
  EXPECT_TRUE(Shown(view->NoFriendObj));
}

TEST_F(FriendScreensTest, FeatureSwitchesShowTheFriendCodeAndSocialInviteTabs) {
  struct Case {
    int bit;  // 0: none
    bool friendCode, social;
  };
  Reply(kQuery, "{}");
  // With no switch both tabs stay hidden; 194 shows only the friend code tab and 10 only the
  // social one.
  for (const Case& c : {Case{0, false, false}, Case{194, true, false}, Case{10, false, true}}) {
    SCOPED_TRACE(c.bit);
    if (c.bit)
      SetSwitches({c.bit});
    else
      SetSwitches({});
    GameFriendUIControl* view = Open();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(Shown(view->FriendCodeToggle), c.friendCode);
    EXPECT_EQ(Shown(view->FBToggle), c.social);
    // The window is closed so that the next case enables it afresh. That enabling sends the query,
    // hence three queries for three cases.
    FriendUIControl::HidePanel();
    Frames(1);
  }
  EXPECT_EQ(Sent(kQuery), 3u) << "every opening queries";
}

TEST_F(FriendScreensTest, TheSocialInvitePageCountsInvitesAgainstTwentyAndZeroWithoutARecord) {
  // InviteCount belongs to the friend code page, where it reads "3/50" below. The social page must
  // not pick it up and reads "0/20".
  Reply(kQuery, R"({"InviteCount":3})");
  GameFriendUIControl* view = Open();
  ASSERT_NE(view, nullptr);
  view->OnFBButton();
  EXPECT_EQ(view->FriendCountText->text, "0/20");
  EXPECT_TRUE(Shown(view->FBInvitePanel));
  EXPECT_FALSE(Shown(view->FriendList));
  // This test sets no feature switch, so the friend code toggle is activated by hand before it is
  // turned on.
  view->FriendCodeToggle->gameObject()->SetActive(true);
  view->FriendCodeToggle->SetIsOn(true);
  EXPECT_EQ(view->FriendCountText->text, "3/50");
  EXPECT_TRUE(Shown(view->FriendCodeObject));
  EXPECT_FALSE(Shown(view->FBInvitePanel));
}

}  // namespace
