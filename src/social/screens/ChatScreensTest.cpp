/*
 * Opens the chat panel the way the tool bar does, answers its requests with scripted JSON, and
 * checks what the widgets show and which requests went out. Tests about a single line skip the
 * panel: Data builds the ChatData directly and Item lays it out through a ChatItemGroup. The ban
 * list, the filter and quest tables and the screen size are static state, so the fixture resets
 * them around the tests. The send tests depend on the real time that Wait lets pass, because the
 * panel measures its cool-down from the last send.
 */
#include "social/ChatManager.h"
#include "social/screens/ChatItem.h"
#include "social/screens/ChatItemGroup.h"
#include "social/screens/ChatLanguageSelectPanel.h"
#include "social/screens/ChatPanel.h"
#include "social/screens/SocialScreens.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/ui/UIEvent.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/MarkupText.h"
#include "guild/model/GuildActivityQuestStaticData.h"
#include "items/testing/ItemScreensFixture.h"
#include "startup/screens/LanguageSelectItem.h"
#include "tables/FilterStaticData.h"
#include "tables/LocalizationText.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ::testing::Contains;

constexpr const char* kQuery = "ChatHandler.QueryMsg";
constexpr const char* kSend = "ChatHandler.SendMsg";

// A chat line as the server lists it.
std::string Line(const std::string& id, const std::string& type, const std::string& sender,
                 const std::string& senderName, const std::string& content, const std::string& guild = "") {
  // The arguments go into the JSON as they are, without escaping, so a quote or a backslash in one
  // of them would break the reply.
  return R"({"_id":")" + id + R"(","CreateTime":"2023/11/15 9:5:0","ChatMsg":{"MsgType":")" + type +
         R"(","LanguageType":"ENG","SenderAccountID":")" + sender + R"(","SenderName":")" + senderName +
         R"(","Guild":")" + guild + R"(","Content":")" + content + R"("}})";
}

// Builds a line without going through JSON. The sender name follows from the id: "acc-1", the
// fixture's own account, becomes "Ann" and every other sender becomes "Cy".
ChatData Data(const std::string& sender, const std::string& content, const std::string& guild = "",
              const std::string& type = "Complex") {
  ChatData data;
  data._id = "l";
  data.ChatMsg.emplace();
  data.ChatMsg->MsgType = type;
  data.ChatMsg->SenderAccountID = sender;
  data.ChatMsg->SenderName = sender == "acc-1" ? "Ann" : "Cy";
  data.ChatMsg->Guild = guild;
  data.ChatMsg->Content = content;
  return data;
}

class ChatScreensTest : public item_testing::ItemScreensTest {
 protected:
  void SetUp() override {
    // The base fixture comes first because Account() below reads the player it sets up.
    ItemScreensTest::SetUp();
    SocialScreens::RegisterTypes();
    engine::ComponentRegistry::Register<LanguageSelectItem>();
    engine::UIHandlers::Register<LanguageSelectItem>("OnClick", &LanguageSelectItem::OnClick);
    ChatManager::Blacklist.clear();
    Account().Info->_id = "acc-1";
    Account().Info->Name = "Ann";
    Account().Info->Guild.clear();
    // With a height of 2000 a tap's y is easy to read as a share of the screen: 600 is 30 % and
    // 1000 is the middle.
    engine::Screen::SetDeviceSize(1000, 2000);
  }
  void TearDown() override {
    ChatManager::Blacklist.clear();
    FilterStaticData::ClearStaticData();
    GuildActivityQuestStaticData::ClearStaticData();
    engine::Screen::Reset();
    ItemScreensTest::TearDown();
  }

  void Lines(const std::vector<std::string>& lines) {
    std::string list;
    // The comma goes before every entry but the first, so an empty vector still gives a valid
    // empty array.
    for (const std::string& line : lines) list += (list.empty() ? "" : ",") + line;
    Reply(kQuery, R"({"ChatDatas":[)" + list + "]}");
  }
  // Ids run from "c0" to "c" plus count - 1, so no two lines share one. All come from "p2",
  // another player, and are public.
  void PublicLines(int count) {
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i) lines.push_back(Line("c" + std::to_string(i), "Complex", "p2", "Cy", "hi"));
    Lines(lines);
  }

  // What the tool bar's chat button does.
  ChatPanel* Open() {
    // Stays null when the panel does not arrive in time. EXPECT_TRUE reports that but does not
    // stop the test, which is why callers assert on the result before using it.
    ChatPanel* panel = nullptr;
    CanvasControl::TopCanva()->ShowPanelAsync<ChatPanel>(std::string(ChatPanel::Name), [&](ChatPanel* p) { panel = p; });
    EXPECT_TRUE(Until([&] { return panel != nullptr; }, 2));
    Frames(2);
    return panel;
  }
  // Real time past the send cool-down since start-up or the last send.
  void Wait(float seconds) { StepFor(seconds, 0.1f); }
  // Counts since the start of the test, not since the last check, so expectations after a second
  // action are totals.
  std::size_t Sent(const std::string& route) const { return http->Routes(route).size(); }

  // The group decides which of its items shows the line and returns that one; null means that the
  // group could not be made or gave no item.
  ChatItem* Item(const ChatData& data) {
    auto* group = Make<ChatItemGroup>("UI/Chat/ChatItemGroup");
    EXPECT_NE(group, nullptr);
    return group ? group->SetData(&data, ChatManager::Channel::Complex) : nullptr;
  }
};

TEST_F(ChatScreensTest, TheFirstShowingQueriesAndListsThePublicLinesAtTheirEnd) {
  PublicLines(10);
  ChatPanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(ChatPanel::Instance(), panel);
  // A lower bound, because the panel also polls by itself and a further query is no failure.
  EXPECT_GE(Sent(kQuery), 1u);
  EXPECT_EQ(panel->LineScroll->totalCount, 10);
  // The list is filled from three lines before the end: 10 - 3 = 7.
  EXPECT_EQ(panel->LineScroll->requestedIndex(), 7);
  EXPECT_TRUE(panel->IsAtBottom());
  EXPECT_FALSE(Shown(panel->ToButtom));
  EXPECT_TRUE(Shown(panel->Select_Complex));
  EXPECT_FALSE(Shown(panel->Select_Guild));

  // Listing from the first line moves the list away from its end. The button is read after a
  // frame, which gives the panel's update time to react.
  panel->LineScroll->RefillCells(0);
  Frames(1);
  EXPECT_TRUE(Shown(panel->ToButtom)) << "away from the newest lines";
  struct Case {
    int lines, from;
  };
  // With ten lines the start is 10 - 3 = 7. With two lines the subtraction would give -1, so the
  // start is held at 0.
  for (const Case& c : {Case{10, 7}, Case{2, 0}}) {
    PublicLines(c.lines);
    // The new reply reaches the list only through a query and a refresh. Passing false asks for no
    // jump, which leaves the jump to OnToButtom.
    ChatPanel::Manager()->QueryMsg([panel] { panel->RefershMsg(false); });
    panel->OnToButtom();
    EXPECT_EQ(panel->LineScroll->requestedIndex(), c.from) << c.lines << " lines";
    Frames(1);
    EXPECT_FALSE(Shown(panel->ToButtom));
  }
}

TEST_F(ChatScreensTest, TheSystemAndRoomTabsNeverSend) {
  ChatPanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  // Gets past the cool-down that runs from start-up, so that only the channel can be what stops
  // the send.
  Wait(4);
  for (auto tab : {&ChatPanel::OnTab_System, &ChatPanel::OnTab_Room}) {
    (panel->*tab)();
    panel->Input->SetText("hello");
    panel->OnSend();
    // The text staying in the input shows that the tap was turned down before the point where a
    // send clears it.
    EXPECT_EQ(panel->Input->text(), "hello");
  }
  EXPECT_EQ(Sent(kSend), 0u);
}

TEST_F(ChatScreensTest, ASendWithinThreeSecondsOfTheLastShowsTheLimitAndKeepsTheFilteredText) {
  // One filter word is enough: "bad" has three letters and becomes "***". TearDown empties the
  // table again.
  item_testing::Fill<FilterStaticData>("ID,Word\n1,bad\n");
  ChatPanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  Wait(4);
  panel->Input->SetText("hello");
  panel->OnSend();
  ASSERT_EQ(Sent(kSend), 1u);
  EXPECT_EQ(panel->Input->text(), "");

  // One second after the send is inside the 3 s limit, so the next tap must send nothing.
  Wait(1);
  panel->Input->SetText("bad day");
  panel->OnSend();
  EXPECT_EQ(Sent(kSend), 1u);
  // The filter runs before the cool-down check and writes its result back, so the input holds the
  // masked text although nothing was sent.
  EXPECT_EQ(panel->Input->text(), "*** day");
  EXPECT_EQ(BoxText(), LocalizationText::Get("UI_MsgBox_Msg") + "|" + LocalizationText::Get("UI_MsgBox_ChatSendLimit"));

  // Now 1 + 2.5 = 3.5 s have passed since the completed send but only 2.5 s since the refused tap.
  // The send goes through, so a refused tap does not restart the cool-down.
  Wait(2.5f);
  panel->OnSend();
  ASSERT_EQ(Sent(kSend), 2u);
  EXPECT_EQ(http->Last(kSend)->at("Content").as_string(), "*** day");
}

TEST_F(ChatScreensTest, ARefusedSendKeepsTheInputAndSaysWhy) {
  struct Case {
    std::string error;
    bool toast;
    std::string text;
  };
  ChatPanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  // One refusal is translated to a text key and floats as a toast; the other is looked up by the
  // server's own message and opens a box. Both sides of the comparison use LocalizationText::Get,
  // so the wording itself is not fixed here.
  for (const Case& c : {Case{"Error Send Time in CD.", true, "UI_ChatMsg_ErrCDTime"},
                        Case{"Error in ban list.", false, "Error in ban list."}}) {
    SCOPED_TRACE(c.error);
    Refuse(kSend, c.error);
    // Needed in each round, or the cool-down could stop the tap before the server gets to refuse
    // it.
    Wait(4);
    panel->Input->SetText("hello");
    panel->OnSend();
    Frames(1);
    EXPECT_EQ(panel->Input->text(), "hello");
    if (c.toast)
      EXPECT_THAT(Toasts(), Contains(LocalizationText::Get(c.text)));
    else
      EXPECT_EQ(BoxText(), LocalizationText::Get("UI_MsgBox_Msg") + "|" + LocalizationText::Get(c.text));
    // Removes this round's box so that BoxText in a later round cannot read it.
    MessageBoxControl::DestroyAllBox();
  }
}

TEST_F(ChatScreensTest, TheGuildTabWithoutAGuildSaysSoAndKeepsTheTab) {
  ChatPanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  // Without a guild the tap must change neither the channel nor the marked tab; a switch before
  // the check would leave an empty channel on show.
  panel->OnTab_Guild();
  EXPECT_EQ(BoxText(), LocalizationText::Get("UI_MsgBox_Msg") + "|" + LocalizationText::Get("UI_MsgBox_NoGuild"));
  EXPECT_EQ(panel->_NowChannel, ChatManager::Channel::Complex);
  EXPECT_TRUE(Shown(panel->Select_Complex));
  EXPECT_FALSE(Shown(panel->Select_Guild));

  // The guild is set after the panel was opened, so the tab has to read it at the time of the tap
  // and not keep an earlier answer.
  Account().Info->Guild = "g-1";
  panel->OnTab_Guild();
  EXPECT_EQ(panel->_NowChannel, ChatManager::Channel::Guild);
  EXPECT_TRUE(Shown(panel->Select_Guild));
}

TEST_F(ChatScreensTest, ABannedNameLosesItsLinesOnceAndABanTwiceChangesNothingMore) {
  // Two senders, so that the ban can be seen to take away Cy's line and leave Dee's.
  Lines({Line("a", "Complex", "p2", "Cy", "one"), Line("b", "Complex", "p3", "Dee", "two")});
  ChatPanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->LineScroll->totalCount, 2);
  panel->OnBanAccount("Cy");
  EXPECT_EQ(panel->LineScroll->totalCount, 1);
  panel->OnBanAccount("Cy");
  // Comparing the whole list catches a second "Cy" entry, which the line count alone would not
  // show.
  EXPECT_EQ(ChatManager::Blacklist, std::vector<std::string>{"Cy"});
  EXPECT_EQ(panel->LineScroll->totalCount, 1);
}

TEST_F(ChatScreensTest, CancellingThePickerRestoresTheLanguageTickedOnOpeningAndOKFiltersThePanel) {
  ChatPanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  panel->OnChangeLanguage();
  Frames(1);
  auto* picker = panel->ChangeLanguage->GetComponent<ChatLanguageSelectPanel>();
  ASSERT_NE(picker, nullptr);
  ASSERT_TRUE(Shown(panel->ChangeLanguage));
  EXPECT_EQ(picker->_LanguageList.front(), Languages::COMPLEX);
  // A click changes only the picker's own choice. The panel's language must wait for OK, so the
  // cancel has just the picker to put back.
  picker->OnLanguageClick(Languages::ENG);
  picker->OnCancel();
  EXPECT_FALSE(Shown(panel->ChangeLanguage));
  EXPECT_EQ(picker->_NowLanguages, Languages::COMPLEX);
  EXPECT_EQ(panel->_NowLanguage, Languages::COMPLEX);

  // The same click once more, now ended by OK, which is the step that carries ENG over to the
  // panel.
  panel->OnChangeLanguage();
  Frames(1);
  picker->OnLanguageClick(Languages::ENG);
  picker->OnOK();
  Frames(2);
  EXPECT_EQ(panel->_NowLanguage, Languages::ENG);
  EXPECT_FALSE(Shown(panel->ChangeLanguage));
}

TEST_F(ChatScreensTest, LinesTakeTheirTextsFromTheFirstRuleThatReadsThem) {
  item_testing::Fill<GuildActivityQuestStaticData>("ID,Name,QuestID,Level,Type\n5,Hunt,1,3,0\n");
  // The arguments are name, level and quest, and the text swaps the last two, so a mix-up would
  // show: "Bo", "3" and "Hunt" give "Bo reset Hunt of 3".
  Texts({{"UI_Chat_GetLuckyGoldMsg", "{0} won {1}"}, {"UI_GuildActivityQuest_ResetQuestMsg", "{0} reset {2} of {1}"}});
  const auto red = [](const std::string& text) { return EngineHelper::AddColorTag(text, ChatItem::RedColor); };
  struct Case {
    ChatData line;
    // nullopt means that LineTexts gives no sender text for the line.
    std::optional<std::string> sender;
    std::string message;
  };
  // The reset rule needs a number that has a quest row: 5 finds "Hunt", while "x5" is no number
  // and 9 has no row, so both lines keep their content. The lucky cat rule needs a dash: "Bo"
  // stays as it is and "Bo-50" splits into name and amount. A player's markup is neutralised
  // before the colour tag is added, or the name could change how the rest of the line is drawn.
  const std::vector<Case> cases = {
      {Data("System Msg", "Maintenance at 5"), LocalizationText::Get("UI_Chat_System"), red("Maintenance at 5")},
      {Data("System Msg", "Bo-GuildQuestReset-5", "g-1"), std::nullopt, "Bo reset Hunt of 3"},
      {Data("System Msg", "Bo-GuildQuestReset-x5", "g-1"), std::nullopt, "Bo-GuildQuestReset-x5"},
      {Data("System Msg", "Bo-GuildQuestReset-9", "g-1"), std::nullopt, "Bo-GuildQuestReset-9"},
      {Data("LuckyCat Msg", "Bo"), LocalizationText::Get("UI_Chat_Herald"), "Bo"},
      {Data("LuckyCat Msg", "Bo-50"), LocalizationText::Get("UI_Chat_Herald"),
       EngineHelper::AddColorTag("Bo", ChatItem::NameColor) + " won " + red("50")},
      {Data("LuckyCat Msg", "<b>Bo-50"), LocalizationText::Get("UI_Chat_Herald"),
       EngineHelper::AddColorTag(MarkupText::Plain("<b>Bo"), ChatItem::NameColor) + " won " + red("50")},
      {Data("p2", "<color=red>hi"), std::nullopt, MarkupText::Plain("<color=red>hi")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line.ChatMsg->Content);
    const ChatItem::Texts texts = ChatItem::LineTexts(c.line);
    EXPECT_EQ(texts.sender, c.sender);
    EXPECT_EQ(texts.message, c.message);
  }
}

TEST_F(ChatScreensTest, AHeadTapOpensTheMenuOnlyOnOtherPlayersAndRaisesItNearTheBottom) {
  struct Case {
    std::string sender;
    bool opens;
  };
  // The menu is for players, so the own account and three of the system senders do not open it.
  // "LuckyCat Msg" does, although it is not an account id either.
  for (const Case& c : {Case{"acc-1", false}, Case{"System Msg", false}, Case{"GetItem Msg", false},
                        Case{"RuneMax Msg", false}, Case{"LuckyCat Msg", true}, Case{"p2", true}}) {
    SCOPED_TRACE(c.sender);
    ChatItem* item = Item(Data(c.sender, "x-y-z"));
    ASSERT_NE(item, nullptr);
    item->OnHeadClick({500, 1000});
    EXPECT_EQ(Shown(item->FunctionsObject), c.opens);
  }

  ChatItem* item = Item(Data("p2", "hi"));
  ASSERT_NE(item, nullptr);
  // Read before the first tap, because a low tap moves the menu and this is the place it must
  // return to.
  const float own = item->FunctionsObject->transform()->localPosition().y;
  int heads = 0;
  item->onHeadClick = [&](const ChatData&) { ++heads; };
  // The line drawn over the lines after it while its menu is open.
  engine::Transform* line = item->transform()->parent();
  ASSERT_NE(line, nullptr);
  // A sibling after the line stands in for the next row. Siblings are drawn in order, so the line
  // must move behind it for its menu to lie on top.
  engine::GameObject* below = engine::GameObject::Create("Below");
  below->transform()->SetParent(line->parent(), false);
  ASSERT_LT(line->GetSiblingIndex(), below->transform()->GetSiblingIndex());
  item->OnHeadClick({500, 600});  // 30 % of the height, from the bottom
  EXPECT_TRUE(Shown(item->FunctionsObject));
  EXPECT_GT(line->GetSiblingIndex(), below->transform()->GetSiblingIndex()) << "the open menu's line comes last";
  EXPECT_FLOAT_EQ(item->FunctionsObject->transform()->localPosition().y, 200.0f);
  item->OnHeadClick({500, 600});
  EXPECT_FALSE(Shown(item->FunctionsObject)) << "a second tap closes it";
  // The tap that closes the menu reports the head click as well.
  EXPECT_EQ(heads, 2);
  item->SetData(Data("p2", "again"), ChatManager::Channel::Complex);
  EXPECT_FLOAT_EQ(item->FunctionsObject->transform()->localPosition().y, own) << "a redraw puts it back";
  // A tap at 1000 / 2000 = 50 % of the height leaves the menu at its own place.
  item->OnHeadClick({500, 1000});
  EXPECT_FLOAT_EQ(item->FunctionsObject->transform()->localPosition().y, own);
}

TEST_F(ChatScreensTest, JoiningAGuildWhileInOneNamesTheLeaderOrLeaveTextAndSendsNothing) {
  struct Case {
    std::string leader;
    std::string text;
  };
  // "acc-1" is the player, who as leader cannot change guild; with "p9" as leader the player is an
  // ordinary member and is told to leave first.
  for (const Case& c : {Case{"acc-1", "UI_Guild_LeaderNotChangeGuild"}, Case{"p9", "UI_Guild_GuildLeaveRemind"}}) {
    SCOPED_TRACE(c.leader);
    Account().Guild.emplace();
    Account().Guild->Leader = c.leader;
    ChatItem* item = Item(Data("p2", "hi"));
    ASSERT_NE(item, nullptr);
    item->OnHeadClick({500, 1000});
    item->OnJoinGuild();
    EXPECT_EQ(BoxText(), LocalizationText::Get("UI_MsgBox_Msg") + "|" + LocalizationText::Get(c.text));
    EXPECT_TRUE(Shown(item->FunctionsObject)) << "the menu stays open";
    MessageBoxControl::DestroyAllBox();
  }
  // The item was made without the panel, so not even a chat query may show up here.
  EXPECT_TRUE(http->sent.empty());
}

TEST_F(ChatScreensTest, AnInvitationToAnUnknownStageShowsItsIdAndCannotBeJoined) {
  ChatData invitation = Data("p2", "", "", "Room");
  invitation.ChatMsg->RoomID = "room-7";
  // No stage is known for 9999, so the row falls back to the raw room id and level.
  invitation.ChatMsg->RoomLevel = "9999";
  auto* group = Make<ChatItemGroup>("UI/Chat/ChatItemGroup");
  ASSERT_NE(group, nullptr);
  ChatItem* item = group->SetData(&invitation, ChatManager::Channel::Room);
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(Shown(group->ChatItem_Net));
  EXPECT_FALSE(Shown(group->ChatItem_Other));
  EXPECT_EQ(item->MessageText->text, "room-7");
  EXPECT_EQ(item->RoomLevelText->text, "9999");
  EXPECT_TRUE(Shown(item->DontJoinButton));
  EXPECT_EQ(group->GetComponent<engine::RectTransform>()->sizeDelta.y, ChatItemGroup::RoomItemHeight);
  // Called directly, past the cover over the button, so the method itself has to refuse.
  item->OnJoinRoom();
  Frames(1);
  EXPECT_TRUE(http->sent.empty());
}

}  // namespace
