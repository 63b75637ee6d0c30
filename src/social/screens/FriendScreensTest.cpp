/*
 * Opens the friend window against a scripted server and checks its pages, rows, boxes and
 * requests. Replies have to be set before Open, because opening the window queries the friends at
 * once. Rows and Names then read the cells on show, while Sent counts requests per route.
 * FriendPagesTest adds the reward table, the friend-code switch and a reset social SDK for the
 * find, code and invite pages. The waits between requests are made by moving the wall clock, which
 * the friend data's dates are also compared with.
 */
#include "social/FriendManager.h"
#include "social/screens/FriendObject.h"
#include "social/screens/FriendUIControl.h"
#include "social/screens/GFInviteRewardObject.h"
#include "social/screens/GameFriendCheckBox.h"
#include "social/screens/GameFriendObject.h"
#include "social/screens/GameFriendUIControl.h"
#include "social/screens/SocialScreens.h"

#include "app/LoginServices.h"
#include "engine/core/Transform.h"
#include "engine/platform/SocialNetworkSDK.h"
#include "engine/runtime/WallClock.h"
#include "foundation/core/MarkupText.h"
#include "foundation/core/TimeHelper.h"
#include "foundation/ui/MessageBoxControl.h"
#include "items/testing/ItemScreensFixture.h"
#include "net/WWWError.h"
#include "sdk/FBManager.h"
#include "sdk/model/FBInviteRewardStaticData.h"
#include "sdk/screens/SdkScreens.h"
#include "social/model/GFInviteRewardStaticData.h"
#include "startup/model/AccountData.h"
#include "startup/model/SocialInfo.h"
#include "startup/screens/AccountInfoListPanel.h"
#include "startup/screens/LoginScreens.h"
#include "startup/screens/LoginUIControl.h"
#include "startup/testing/LoginFixture.h"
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
  // A route listed in refusals is answered with an error, and every other one goes on to the
  // scripted replies. The callback runs before request returns, so tests can check the result of a
  // refusal straight away.
  void request(const std::string& inRoute, const boost::json::object& inMsg,
               const RequestCallback& inCallBack) override {
    if (auto refusal = refusals.find(inRoute); refusal != refusals.end()) {
      // The base class is not reached on this path, so the request is recorded here; otherwise
      // Sent would miss the refused ones.
      sent.push_back({inRoute, inMsg});
      // Lives only until the callback returns, so a handler has to copy what it wants to keep.
      const WWWError error("ERROR", refusal->second);
      inCallBack(&error, nullptr);
      return;
    }
    ScriptedHttpClient::request(inRoute, inMsg, inCallBack);
  }
  // Route to error message. An entry refuses its route until it is removed, after which the
  // scripted replies apply again.
  std::map<std::string, std::string, std::less<>> refusals;
};

constexpr const char* kQuery = "FriendHandler.QueryGameFriends";

class FriendScreensTest : public item_testing::ItemScreensTest {
 protected:
  void SetUp() override {
    ItemScreensTest::SetUp();
    SocialScreens::RegisterTypes();
    // The social invite rewards' rows.
    SdkScreens::RegisterTypes();
    // One client under two pointers: http serves the base fixture's helpers, and client gives
    // access to refusals.
    client = std::make_shared<FriendHttpClient>();
    http = client;
    // The game has to send through the same object, or its requests would bypass the refusals and
    // the counts.
    GameControl::Instance()->AccountManager->HttpManager->HttpClient = http;
  }

  // A player entry; the game clock stands at 2023/11/15 06:13.
  static std::string Player(const std::string& aid, const std::string& name, const std::string& lastLogin,
                            const std::string& lastGift = "2023/10/1 0:0:0") {
    // The default gift date lies weeks before the clock's day, so a player made without one still
    // has today's gift due. The level is 7 for everyone, and the arguments are not escaped.
    return R"({"Info":{"AID":")" + aid + R"(","Name":")" + name + R"(","Level":7,"LastLogin":")" + lastLogin +
           R"("},"LastGift":")" + lastGift + R"("})";
  }
  static std::string List(const std::vector<std::string>& entries) {
    std::string list;
    for (const std::string& entry : entries) list += (list.empty() ? "" : ",") + entry;
    return "[" + list + "]";
  }

  // Shows the whole window but returns the game-friend view inside it, since most tests work on
  // that. Null when the window did not come up.
  GameFriendUIControl* Open() {
    FriendUIControl* panel = nullptr;
    FriendUIControl::ShowPanel([&](FriendUIControl* p) { panel = p; });
    EXPECT_TRUE(Until([&] { return panel != nullptr; }, 2));
    Frames(2);
    return panel ? panel->GameFriendUIControl.get() : nullptr;
  }
  // Collects only the cells on show. Tests call it again after a redraw instead of keeping the
  // rows, because a list may reuse or rebuild its cells.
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
  item_testing::Fill<ItemStaticData>("ID,TYPE,NAME\n100,0,Friend points\n");
  Reply(kQuery, R"({"Friends":[],"AskList":[],"BlackList":[]})");
  // The player's 12 pieces of item 100 are what the friend point text has to show.
  Own("p1", "100", 12);
  GameFriendUIControl* view = Open();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(Sent(kQuery), 1u);
  EXPECT_EQ(view->FriendCountText->text, "0/50");
  EXPECT_EQ(view->FriendCountTitle->text, LocalizationText::Get("UI_Friend_Title"));
  EXPECT_TRUE(Shown(view->NoFriendObj));
  // With nobody to send to, the button stays visible and its cover lies over it.
  EXPECT_TRUE(Shown(view->SendAllGiftHide));
  EXPECT_TRUE(Shown(view->SendAllGiftButton));
  EXPECT_EQ(view->FriendPointText->text, "12");
  EXPECT_FALSE(Shown(view->AskRemind));
  EXPECT_THAT(Rows(view), IsEmpty());
}

TEST_F(FriendScreensTest, AFailedQueryShowsItsBoxAndEveryPageReadsEmptyWithoutSending) {
  // A refused query leaves the view without friend data, the state that the rest of the test walks
  // through.
  client->refusals[kQuery] = "ErrorData";
  GameFriendUIControl* view = Open();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(BoxText(), LocalizationText::Get("UI_MsgBox_Msg") + "|" + LocalizationText::Get("UI_Friend_GetListError"));

  view->AskToggle->SetIsOn(true);
  EXPECT_EQ(view->UIType, GameFriendUIControl::EUIType::AskList);
  EXPECT_EQ(view->FriendCountText->text, "0/50");
  EXPECT_TRUE(Shown(view->AskSettingObject));
  // Choosing a setting and agreeing to all would each send a request if data were there. The total
  // of one below is the query made on opening.
  view->AskSetting_AutoAgree->SetIsOn(true);
  view->OnAllAgreeAsk();
  EXPECT_EQ(http->sent.size(), 1u) << "without friend data nothing is sent";
  view->FriendToggle->SetIsOn(true);
  EXPECT_EQ(view->FriendCountText->text, "0/50");
  EXPECT_THAT(Rows(view), IsEmpty());
}

TEST_F(FriendScreensTest, SortingFlipsTheLoginOrderAndTwiceRestoresLatestFirst) {
  // The server's order is Old, New, Mid, which is neither of the two sorted orders, so both
  // results must come from sorting.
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
  // The sort changes the service's own list and not a copy for display, so other readers of that
  // list see the new order too.
  EXPECT_EQ(view->FriendManager()->GameFriendData->Friends.front().AID(), "a") << "the service's list is sorted";
  view->OnSort();
  EXPECT_THAT(Names(view), ElementsAre("New", "Mid", "Old"));
  EXPECT_EQ(Rows(view)[0]->FightValue->text, "7") << "the level";
  EXPECT_TRUE(Shown(Rows(view)[0]->DeleteButton));
  EXPECT_FALSE(Shown(Rows(view)[0]->AgreeButton));
}

TEST_F(FriendScreensTest, TheRequestsPageFillsTheStoredSettingSilentlyAndSendsAChosenOneOnce) {
  // The stored 1 stands for the automatic agreement, as the ticks below show.
  Reply(kQuery, R"({"AskSetting":1,"AskList":)" + List({Player("r1", "Dee", "2023/1/1 0:0:0")}) + "}");
  GameFriendUIControl* view = Open();
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(Shown(view->AskRemind));
  view->AskToggle->SetIsOn(true);
  Frames(2);
  EXPECT_FALSE(view->AskSetting_NotAccept->isOn());
  EXPECT_FALSE(view->AskSetting_NeedCheck->isOn());
  EXPECT_TRUE(view->AskSetting_AutoAgree->isOn());
  // Ticking the toggles from stored data must not run the handler for a player's choice, or each
  // visit to the page would send the setting back.
  EXPECT_EQ(Sent("FriendHandler.AskSetting"), 0u);
  EXPECT_EQ(view->FriendCountText->text, "1/50");
  ASSERT_EQ(Rows(view).size(), 1u);
  EXPECT_TRUE(Shown(Rows(view)[0]->AgreeButton));
  EXPECT_TRUE(Shown(Rows(view)[0]->RejectButton));
  EXPECT_FALSE(Shown(Rows(view)[0]->GiftButton));
  EXPECT_FALSE(Shown(view->SortButton));

  view->AskSetting_NotAccept->SetIsOn(true);
  ASSERT_EQ(Sent("FriendHandler.AskSetting"), 1u);
  // The first toggle is sent as -1, not as its position.
  EXPECT_EQ(http->Last("FriendHandler.AskSetting")->at("AskSetting").as_int64(), -1);
}

TEST_F(FriendScreensTest, AGiftCountsForItsWholeDateSoOneFromThisDayLastYearIsDueAgain) {
  Reply(kQuery, R"({"Friends":)" +
                    List({Player("a", "Al", "2023/11/15 1:0:0"), Player("b", "Bo", "2023/11/15 1:0:0")}) + "}");
  GameFriendUIControl* view = Open();
  ASSERT_NE(view, nullptr);
  // A reference into the service's data: the gift times are changed in place and the page is only
  // drawn again.
  std::vector<GameFriendData>& friends = view->FriendManager()->GameFriendData->Friends;
  ASSERT_EQ(friends.size(), 2u);
  // Same month and day as the game clock but a year earlier. A comparison without the year would
  // take it for today's gift.
  const DateTime yearAgo(2022, 11, 15, 3, 0, 0);
  const DateTime today(2023, 11, 15, 2, 0, 0);
  struct Case {
    DateTime a;
    DateTime b;
    std::vector<bool> marked;
    bool allSent;
  };
  // One friend still due is enough to keep the send-all button uncovered; the cover needs both
  // gifts to be from today.
  for (const Case& c : {Case{yearAgo, today, {false, true}, false}, Case{yearAgo, yearAgo, {false, false}, false},
                        Case{today, today, {true, true}, true}}) {
    SCOPED_TRACE(::testing::PrintToString(c.marked));
    friends[0].LastGift = c.a;
    friends[1].LastGift = c.b;
    view->OnFriendList();
    Frames(1);
    std::vector<bool> marked;
    // Looked up by name, because both logged in at the same time and the sort does not settle
    // their order. Al's mark is thus first in the vector.
    for (const char* name : {"Al", "Bo"})
      for (GameFriendObject* row : Rows(view))
        if (row->Name->text == name) marked.push_back(Shown(row->GiftHide));
    EXPECT_EQ(marked, c.marked);
    EXPECT_EQ(Shown(view->SendAllGiftHide), c.allSent);
  }
}

TEST_F(FriendScreensTest, ARefusedGiftFloatsItsErrorWithoutARedrawAndASentOneMarksTheRowForToday) {
  Reply(kQuery, R"({"Friends":)" + List({Player("a", "Bo", "2023/11/15 1:0:0")}) + "}");
  GameFriendUIControl* view = Open();
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(Rows(view).size(), 1u);
  EXPECT_FALSE(Shown(Rows(view)[0]->GiftHide));

  client->refusals["FriendHandler.SendGameFriendGift"] = "ErrorSendGiftCount";
  // A marker that a redraw would replace with "1/50", so its survival proves that the refusal drew
  // nothing again.
  view->FriendCountText->text = "unchanged";
  Rows(view)[0]->OnSendGift();
  Frames(1);
  EXPECT_THAT(Toasts(), Contains(LocalizationText::Get("UI_Friend_ErrorSendGiftCount")));
  EXPECT_EQ(view->FriendCountText->text, "unchanged") << "not redrawn";

  client->refusals.clear();
  Rows(view)[0]->OnSendGift();
  // The marker is gone, so the accepted gift did redraw the page.
  EXPECT_EQ(view->FriendCountText->text, "1/50");
  EXPECT_TRUE(Shown(Rows(view)[0]->GiftHide));
  EXPECT_TRUE(Shown(view->SendAllGiftHide));

  // The clock goes from 06:13 on one day to 06:13 on the next, so the gift just sent belongs to
  // yesterday.
  engine::WallClock::Advance(std::chrono::hours(24));
  Frames(1);
  view->OnFriendList();
  EXPECT_FALSE(Shown(Rows(view)[0]->GiftHide)) << "a new day, without a request";
  // One refused and one accepted; the new day added none.
  EXPECT_EQ(Sent("FriendHandler.SendGameFriendGift"), 2u);
}

TEST_F(FriendScreensTest, DeletingAFriendAsksByTheEscapedNameAndSendsOnlyOnYes) {
  // A fixed question, so that the expected text shows exactly where the name goes.
  Texts({{"UI_Friend_DeleteCheck", "Remove {0}?"}});
  Reply(kQuery, R"({"Friends":)" + List({Player("a", "<b>Bo", "2023/11/15 1:0:0")}) + "}");
  GameFriendUIControl* view = Open();
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(Rows(view).size(), 1u);
  EXPECT_EQ(Rows(view)[0]->Name->text, MarkupText::Plain("<b>Bo"));

  Rows(view)[0]->OnDeleteFriend();
  ASSERT_NE(Box(), nullptr);
  // The name is put into a text that understands markup, so it must be escaped here as well as in
  // the row.
  EXPECT_EQ(Box()->ContentText->text, "Remove " + MarkupText::Plain("<b>Bo") + "?");
  Box()->OnNOButtonClick();
  Frames(1);
  // Answering no must end the matter without a request.
  EXPECT_EQ(Sent("FriendHandler.DeleteGameFriends"), 0u);

  Rows(view)[0]->OnDeleteFriend();
  ASSERT_NE(Box(), nullptr);
  Box()->OnOKButtonClick();
  Frames(1);
  EXPECT_EQ(Sent("FriendHandler.DeleteGameFriends"), 1u);
  // The scripted query would still list this friend, so a count of 0 means that the entry was
  // taken out of the list already held.
  EXPECT_EQ(view->FriendCountText->text, "0/50");
  EXPECT_TRUE(Shown(view->NoFriendObj));
}

TEST_F(FriendScreensTest, FeatureSwitchesShowTheFriendCodeAndSocialInviteTabs) {
  struct Case {
    int bit;  // 0: none
    bool friendCode, social;
  };
  Reply(kQuery, "{}");
  for (const Case& c : {Case{0, false, false}, Case{194, true, false}, Case{10, false, true}}) {
    SCOPED_TRACE(c.bit);
    // 0 means no switch at all here, so it must not be passed on as a switch number.
    if (c.bit)
      SetSwitches({c.bit});
    else
      SetSwitches({});
    GameFriendUIControl* view = Open();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(Shown(view->FriendCodeToggle), c.friendCode);
    EXPECT_EQ(Shown(view->FBToggle), c.social);
    // Closed so that the next round opens the window anew and reads the changed switches.
    FriendUIControl::HidePanel();
    Frames(1);
  }
  EXPECT_EQ(Sent(kQuery), 3u) << "every opening queries";
}

TEST_F(FriendScreensTest, TheSocialInvitePageCountsInvitesAgainstTwentyAndZeroWithoutARecord) {
  // This 3 belongs to the friend-code page. The social page counts from its own record, for which
  // no reply is scripted, and therefore reads 0.
  Reply(kQuery, R"({"InviteCount":3})");
  GameFriendUIControl* view = Open();
  ASSERT_NE(view, nullptr);
  view->OnFBButton();
  EXPECT_EQ(view->FriendCountText->text, "0/20");
  EXPECT_TRUE(Shown(view->FBInvitePanel));
  EXPECT_FALSE(Shown(view->FriendList));
  // No switch is set in this test, so the tab is hidden and has to be made active by hand before
  // it is chosen.
  view->FriendCodeToggle->gameObject()->SetActive(true);
  view->FriendCodeToggle->SetIsOn(true);
  EXPECT_EQ(view->FriendCountText->text, "3/50");
  EXPECT_TRUE(Shown(view->FriendCodeObject));
  EXPECT_FALSE(Shown(view->FBInvitePanel));
}


// The find, friend-code and social invite pages and the social side of the
// window.
class FriendPagesTest : public FriendScreensTest {
 protected:
  void SetUp() override {
    FriendScreensTest::SetUp();
    // The player's own code, which the search and the code entry have to turn down.
    GameControl::Instance()->AccountManager->CUID = "C-1";
    SetSwitches({194});
    // Two rewards: the one at 0 invitations belongs to entering a code, and the one at 3 has to be
    // earned. The tests pick their invite counts around these limits.
    Game::GFInviteRewardStaticData::InitStaticData("InviteCount,ItemID,ItemCount\n0,3001,1\n3,50,20\n", true);
    engine::SocialNetworkSDK::Reset();
  }
  void TearDown() override {
    // The heading alone leaves a table without rows for the tests that follow.
    Game::GFInviteRewardStaticData::InitStaticData("InviteCount,ItemID,ItemCount\n", true);
    // Static and kept for the whole run, so a test that sets it would make later ones skip the
    // login.
    FBManager::isFBLogin = false;
    engine::SocialNetworkSDK::Reset();
    FriendScreensTest::TearDown();
  }
  // Moves the clock without running frames, so a limit measured on it ends at once while nothing
  // else in the scene advances.
  static void After(std::chrono::milliseconds inWait) {
    engine::WallClock::Advance(inWait);
  }
  // Returns the view it was given, so opening the window and choosing the page fit in one
  // expression.
  GameFriendUIControl* OpenCodePage(GameFriendUIControl* view) {
    view->FriendCodeToggle->SetIsOn(true);
    return view;
  }
  static std::vector<GFInviteRewardObject*> RewardRows(GameFriendUIControl* view) {
    std::vector<GFInviteRewardObject*> rows;
    for (engine::Transform* cell : view->RewardList->ShownCells())
      if (auto* row = cell->gameObject()->GetComponent<GFInviteRewardObject>()) rows.push_back(row);
    return rows;
  }
  ::AccountData& Account() { return *GameControl::Instance()->AccountManager->AccountData; }
};

TEST_F(FriendPagesTest, ASearchWaitsThreeSecondsAfterASentOneAndTheOwnCodeOrNothingDoesNothing) {
  Reply(kQuery, "{}");
  Reply("FriendHandler.FindGameFriend",
        R"({"Info":{"AID":"p9","Name":"Ivy","GName":"Owls","Level":7,"FightValue":3300,"LastLogin":"2023/11/15 5:0:0"}})");
  GameFriendUIControl* view = Open();
  ASSERT_NE(view, nullptr);
  // Neither text is worth a question to the server, and neither gives a message.
  for (const char* text : {"", "C-1"}) {
    view->FindFriendInput->SetText(text);
    view->OnFindFriendClick();
  }
  EXPECT_EQ(Sent("FriendHandler.FindGameFriend"), 0u);
  EXPECT_THAT(Toasts(), IsEmpty());

  view->FindFriendInput->SetText("C-9");
  view->OnFindFriendClick();
  ASSERT_EQ(Sent("FriendHandler.FindGameFriend"), 1u);
  EXPECT_TRUE(Shown(view->GameFriendCheckBox));
  EXPECT_EQ(view->GameFriendCheckBox->FightValue->text, "3300") << "the card shows the fight value";
  EXPECT_EQ(view->GameFriendCheckBox->GuildName->text, "Owls");

  // 2.9 s after the first search is still too early. The 0.1 s added below makes exactly 3 s,
  // which is enough, so the limit itself already counts as past.
  After(std::chrono::milliseconds(2900));
  view->OnFindFriendClick();
  Frames(1);
  EXPECT_EQ(Sent("FriendHandler.FindGameFriend"), 1u);
  EXPECT_THAT(Toasts(), Contains(LocalizationText::Get("UI_Friend_FindWarring")));
  After(std::chrono::milliseconds(100));
  view->OnFindFriendClick();
  EXPECT_EQ(Sent("FriendHandler.FindGameFriend"), 2u) << "3 s after the sent one, not after the refused one";
}

TEST_F(FriendPagesTest, ARecommendedPlayerLeavesTheListEvenWhenTheRequestIsRefused) {
  Reply(kQuery, "{}");
  Reply("FriendHandler.QueryRecommendGameFriends",
        R"({"Friends":)" + List({Player("p1", "Ann2", "2023/11/15 1:0:0"), Player("p2", "Bea", "2023/11/15 2:0:0")}) +
            "}");
  GameFriendUIControl* view = Open();
  ASSERT_NE(view, nullptr);
  view->FindFriendToggle->SetIsOn(true);
  EXPECT_EQ(Sent("FriendHandler.QueryRecommendGameFriends"), 1u);
  ASSERT_EQ(Rows(view).size(), 2u);
  client->refusals["FriendHandler.AskGameFriend"] = "ErrorAskExisted";
  // The later login comes first, so the first row is Bea with 2:00 and Ann2 with 1:00 is the one
  // left.
  Rows(view)[0]->OnAddFriend();
  EXPECT_EQ(BoxText(), LocalizationText::Get("UI_MsgBox_Msg") + "|" + LocalizationText::Get("UI_Friend_ErrorAskExisted"));
  EXPECT_THAT(Names(view), ElementsAre("Ann2"));

  // Leaving and coming back at once must reuse the list still held, which has one player in it.
  view->FriendToggle->SetIsOn(true);
  view->FindFriendToggle->SetIsOn(true);
  EXPECT_EQ(Sent("FriendHandler.QueryRecommendGameFriends"), 1u) << "held 3 s while not empty";
  After(std::chrono::seconds(3));
  // The time is up, so the next visit asks again and gets nothing. An empty list is not worth
  // keeping, and the visit after that asks without any wait.
  Reply("FriendHandler.QueryRecommendGameFriends", R"({"Friends":[]})");
  view->FriendToggle->SetIsOn(true);
  view->FindFriendToggle->SetIsOn(true);
  EXPECT_EQ(Sent("FriendHandler.QueryRecommendGameFriends"), 2u);
  EXPECT_THAT(Rows(view), IsEmpty());
  view->FriendToggle->SetIsOn(true);
  view->FindFriendToggle->SetIsOn(true);
  EXPECT_EQ(Sent("FriendHandler.QueryRecommendGameFriends"), 3u) << "an empty answer is asked again at once";
}

TEST_F(FriendPagesTest, ACodeEntryLocksTheInputWithTheCodeAlsoOnTheNextOpening) {
  Reply(kQuery, R"({"FriendCode":"","InviteCount":2})");
  GameFriendUIControl* view = OpenCodePage(Open());
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->SelfFriendCode->text, "C-1");
  EXPECT_EQ(view->FriendCountText->text, "2/50");
  EXPECT_TRUE(Shown(view->FriendCodeButton));
  EXPECT_TRUE(view->FriendCodeInput->interactable);

  view->FriendCodeInput->SetText("C-1");
  // The own code is rejected before any request, so it does not start the wait either: the next
  // entry below is sent at once.
  view->OnInputFriendCodeClick();
  EXPECT_EQ(Sent("FriendHandler.InputFriendCode"), 0u) << "the own code";

  client->refusals["FriendHandler.InputFriendCode"] = "ErrorFriendCode";
  view->FriendCodeInput->SetText("C-8");
  view->OnInputFriendCodeClick();
  EXPECT_EQ(BoxText(), LocalizationText::Get("UI_MsgBox_Msg") + "|" + LocalizationText::Get("UI_Friend_ErrorFriendCode"));
  // The refused entry did reach the server and started the 3 s wait, so this tap gives only the
  // warning and the count stays at 1.
  view->OnInputFriendCodeClick();
  Frames(1);
  EXPECT_THAT(Toasts(), Contains(LocalizationText::Get("UI_Friend_InputWarring")));
  EXPECT_EQ(Sent("FriendHandler.InputFriendCode"), 1u);

  client->refusals.clear();
  // An answer without items has no rewards to show, so nothing stands between the answer and the
  // redraw.
  Reply("FriendHandler.InputFriendCode", R"({"Items":[]})");
  After(std::chrono::seconds(3));
  view->FriendCodeInput->SetText("C-9");
  view->OnInputFriendCodeClick();
  EXPECT_EQ(Sent("FriendHandler.InputFriendCode"), 2u);
  EXPECT_FALSE(Shown(view->FriendCodeButton)) << "no items: the page is drawn again at once";
  EXPECT_EQ(view->FriendCodeInput->text(), "C-9");
  EXPECT_FALSE(view->FriendCodeInput->interactable);

  FriendUIControl::HidePanel();
  Frames(1);
  // The window is opened anew with the code in the server's answer, so the lock has to follow from
  // that data and not from the earlier input.
  Reply(kQuery, R"({"FriendCode":"C-9","InviteCount":2})");
  view = OpenCodePage(Open());
  EXPECT_FALSE(Shown(view->FriendCodeButton));
  EXPECT_EQ(view->FriendCodeInput->text(), "C-9");
  EXPECT_FALSE(view->FriendCodeInput->interactable);
}

TEST_F(FriendPagesTest, RewardRowsShowTheCoverUntilReachedAndTheEntryRowNeverClaims) {
  // Two invitations reach the row at 0 but not the one at 3.
  Reply(kQuery, R"({"FriendCode":"C-9","InviteCount":2})");
  GameFriendUIControl* view = OpenCodePage(Open());
  ASSERT_NE(view, nullptr);
  std::vector<GFInviteRewardObject*> rows = RewardRows(view);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_FALSE(Shown(rows[0]->Hide));
  EXPECT_EQ(rows[0]->ButtonText->text, LocalizationText::Get("UI_Friend_Geted")) << "a code was entered";
  EXPECT_TRUE(Shown(rows[1]->Hide));
  EXPECT_EQ(rows[1]->ButtonText->text, LocalizationText::Get("UI_Friend_Get"));
  // One row counts as collected and the other is out of reach, so neither tap may send a claim.
  rows[0]->OnClick();
  rows[1]->OnClick();
  EXPECT_EQ(Sent("FriendHandler.GFInviteReward"), 0u);
}

TEST_F(FriendPagesTest, WithoutFriendDataTheCodePageOffersTheEntryAndCoversEveryReward) {
  // Without data no invite count is known, so even the row that needs 0 invitations must stay
  // covered.
  client->refusals[kQuery] = "ErrorData";
  GameFriendUIControl* view = OpenCodePage(Open());
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->FriendCountText->text, "0/50");
  EXPECT_TRUE(Shown(view->FriendCodeButton));
  EXPECT_TRUE(view->FriendCodeInput->interactable);
  for (GFInviteRewardObject* row : RewardRows(view)) {
    EXPECT_TRUE(Shown(row->Hide));
    // Tapped in spite of the cover, because the row has to hold back the claim by itself.
    row->OnClick();
  }
  EXPECT_EQ(Sent("FriendHandler.GFInviteReward"), 0u);
}

TEST_F(FriendPagesTest, TheSocialInvitePageAsksForTheWeeksInvitationsEachTimeItOpens) {
  Reply(kQuery, "{}");
  Reply("FBInviteHandler.QueryFBInviteData", R"({"InviteCount":2,"GetedList":[]})");
  GameFriendUIControl* view = Open();
  ASSERT_NE(view, nullptr);
  view->OnFBButton();
  EXPECT_EQ(view->FriendCountText->text, "2/20");
  // The page is already open, yet choosing it again asks again, which makes two queries in all.
  view->OnFBButton();
  EXPECT_EQ(Sent("FBInviteHandler.QueryFBInviteData"), 2u);
  EXPECT_FALSE(Shown(view->FBConnected)) << "no social id";
}

TEST_F(FriendPagesTest, AnInvitationAtTheWeeksLimitShowsItsBoxAndASecondOneInARunSkipsTheLogin) {
  Reply(kQuery, "{}");
  Account().Info->SocialInfo = SocialInfo{};
  Account().Info->SocialInfo->FBID = "fb-me";
  // 20 is the week's limit itself, so not one more invitation fits.
  Reply("FBInviteHandler.QueryFBInviteData", R"({"InviteCount":20})");
  GameFriendUIControl* view = Open();
  ASSERT_NE(view, nullptr);
  // The window's own component sits on the view's parent, and the social side is driven through
  // it.
  auto* panel = view->transform()->parent()->gameObject()->GetComponent<FriendUIControl>();
  ASSERT_NE(panel, nullptr);
  view->OnFBButton();
  panel->OnInvite();
  EXPECT_EQ(BoxText(), LocalizationText::Get("UI_MsgBox_Msg") + "|" + LocalizationText::Get("UI_Friend_FBInviteError"));
  // The limit is checked first: neither the invitation dialog nor a login may have been opened.
  EXPECT_THAT(engine::SocialNetworkSDK::appRequests(), IsEmpty());
  EXPECT_THAT(engine::SocialNetworkSDK::logins(), IsEmpty());

  Reply("FBInviteHandler.QueryFBInviteData", R"({"InviteCount":3})");
  // Reads the new count of 3, without which the panel would still hold 20 and refuse.
  view->OnFBButton();
  // Stands for a login made earlier in the same run.
  FBManager::isFBLogin = true;
  engine::SocialNetworkSDK::ScriptAppRequest({.To = std::vector<std::string>{"x", "y"}});
  Reply("FBInviteHandler.InviteCount", R"({"InviteCount":5})");
  panel->OnInvite();
  Frames(2);
  EXPECT_EQ(engine::SocialNetworkSDK::appRequests().size(), 1u);
  EXPECT_THAT(engine::SocialNetworkSDK::logins(), IsEmpty()) << "signed in once this run already";
  ASSERT_TRUE(http->Last("FBInviteHandler.InviteCount"));
  // Two were invited just now, "x" and "y", and that number is reported. The 5 in the reply is the
  // server's total.
  EXPECT_EQ(http->Last("FBInviteHandler.InviteCount")->at("InviteCount").as_int64(), 2);
}

TEST_F(FriendPagesTest, SocialFriendsRankByFightValueThenIdAsTextAndTheCountdownTicksEachSecond) {
  Reply(kQuery, "{}");
  Account().Info->SocialInfo = SocialInfo{};
  Account().Info->SocialInfo->FBID = "fb-me";
  const auto entry = [](std::string fbid, int fight, std::string name) {
    FriendData f;
    f.Name = std::move(name);
    f.FightValue = fight;
    f.FriendInfo = FriendInfo{fbid, "FB" + fbid, DateTime(2023, 1, 1)};
    return f;
  };
  // B leads with 1200. The other two tie at 900, so their ids decide. The name "@NoAccount" makes
  // the third entry one without a game account.
  Account().Friends = {entry("20", 900, "A"), entry("7", 1200, "B"), entry("100", 900, "@NoAccount")};
  GameFriendUIControl* view = Open();
  ASSERT_NE(view, nullptr);
  auto* panel = view->transform()->parent()->gameObject()->GetComponent<FriendUIControl>();
  panel->ResetInfo();
  EXPECT_TRUE(Shown(panel->FBList));
  EXPECT_FALSE(Shown(panel->LoginButton));
  std::vector<FriendObject*> rows;
  for (engine::Transform* cell : panel->FriendListScroll->ShownCells())
    rows.push_back(cell->gameObject()->GetComponent<FriendObject>());
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0]->FriendData->FriendInfo->FBID, "7");
  EXPECT_EQ(rows[1]->FriendData->FriendInfo->FBID, "100") << "\"100\" before \"20\" as text";
  EXPECT_EQ(rows[2]->FriendData->FriendInfo->FBID, "20");
  // Ranks start at 1, so the row at index 2 shows 3.
  EXPECT_EQ(rows[2]->Rank->text, "3");
  EXPECT_EQ(rows[1]->Name->text, LocalizationText::Get("UI_Friend_NoAccount") + " ( FB100 )");
  EXPECT_EQ(rows[1]->LastLogin->text, LocalizationText::Get("UI_Friend_LastLogin") + " ???");
  EXPECT_FALSE(Shown(rows[1]->Used->transform()->parent()->gameObject())) << "no gift without a game account";
  EXPECT_TRUE(Shown(rows[0]->Used->transform()->parent()->gameObject()));

  // Frames of a tenth of a second: from one redraw to the next is ten.
  const auto framesToRedraw = [&] {
    // A marker that only a redraw replaces. The limit of 30 frames ends the loop if none comes,
    // and the check below then fails.
    panel->FBReTime->text = "stale";
    int frames = 0;
    while (panel->FBReTime->text == "stale" && frames < 30) {
      rt().RunFrames(1, 0.1f);
      ++frames;
    }
    return frames;
  };
  // The first call starts somewhere within a second and only lines up with a redraw; the second
  // one measures a whole interval.
  framesToRedraw();
  const int frames = framesToRedraw();
  // Ten steps of 0.1 s make one second, with one frame to either side because the steps do not add
  // up exactly.
  EXPECT_GE(frames, 9);
  EXPECT_LE(frames, 11);
  EXPECT_EQ(panel->FBReTime->text, TimeHelper::GetTimeStringToNextWeek());
}

TEST_F(FriendPagesTest, ABindingOfTwoAccountsOpensTheChooserAndChoosingTheCurrentOneStillSignsInAgain) {
  LoginScreens::RegisterTypes();
  int backToLogin = 0;
  // Replaces the way back to the login screen with a counter. It refers to a local variable, so it
  // has to be removed before the test ends.
  LoginServices::Current().StageControl.BackToLogin = [&] { ++backToLogin; };
  Reply(kQuery, "{}");
  const std::string current = Account().ID();
  // The current account is one of the two, so the test can choose it and see that even this leads
  // to a new sign-in.
  Reply("AccountHandler.BindFBID", R"({"Accounts":[{"_id":")" + current + R"("},{"_id":"acc-2"}]})");
  engine::SocialNetworkSDK::Init({}, {});
  login_testing::ScriptFacebookUser("fb-1", "Fan");
  GameFriendUIControl* view = Open();
  ASSERT_NE(view, nullptr);
  auto* panel = view->transform()->parent()->gameObject()->GetComponent<FriendUIControl>();
  const std::string saved = GameControl::SavedID();
  panel->OnFBLogin();
  EXPECT_EQ(view->UIType, GameFriendUIControl::EUIType::InviteFB) << "the invite page is drawn at once";
  // The login and the binding take several frames, so the test waits for the request instead of
  // expecting it at once.
  EXPECT_TRUE(Until([&] { return Sent("AccountHandler.BindFBID") > 0; }, 5));
  Frames(5);
  EXPECT_EQ(backToLogin, 0) << "the player chooses first";
  auto* chooser = CanvasControl::TopCanva()->gameObject()->GetComponentInChildren<AccountInfoListPanel>();
  ASSERT_NE(chooser, nullptr);
  ASSERT_EQ(chooser->AccountList.Accounts.size(), 2u);
  ASSERT_TRUE(chooser->SelectAccount);
  // The chooser starts on the account in use, and confirming without another tap therefore chooses
  // that one.
  EXPECT_EQ(chooser->SelectAccount->ID(), current);
  chooser->OnConfirm();
  EXPECT_TRUE(LoginUIControl::IsReEnter);
  EXPECT_EQ(backToLogin, 1);
  EXPECT_EQ(GameControl::SavedID(), saved) << "the current account stays the saved one";
  EXPECT_FALSE(Shown(panel->FBConnected)) << "no binding took effect";
  // A static flag that would make a later login in this run look like a re-entry.
  LoginUIControl::IsReEnter = false;
  LoginServices::Current().StageControl.BackToLogin = nullptr;
}
}  // namespace
