/*
 * Tests the lobby's two marquees and its start pop-ups on a lobby built in code, with small text,
 * store and item tables. Answer feeds chat lines and server messages through the chat's query; the
 * tests then call the screen's own methods, or let frames run, and read back the lines each
 * marquee holds. LobbyPopupsTest adds the announcement address, a product reply and a version
 * switch on top of the same lobby. The tables, the blacklist and the address are static and
 * outlive a test, so each SetUp has its match in TearDown.
 */
#include "lobby/main/LobbyMainUIControl.h"

#include "engine/assets/Resources.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Time.h"
#include "engine/ui/RectTransform.h"
#include "foundation/core/BaseBitData.h"
#include "foundation/core/MarkupText.h"
#include "foundation/core/TextSource.h"
#include "foundation/core/TimeHelper.h"
#include "items/model/ItemStaticData.h"
#include "lobby/testing/LobbyFixture.h"
#include "sdk/screens/CompanyProductUIControl.h"
#include "sdk/screens/SdkScreens.h"
#include "social/ChatManager.h"
#include "social/screens/AnnounceUIPanel.h"
#include "social/screens/SocialScreens.h"
#include "startup/AccountManager.h"
#include "store/model/NewStoreStaticData.h"
#include "tables/LocalizationText.h"

#include <boost/json.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr const char* kQuery = "ChatHandler.QueryMsg";
constexpr const char* kGreen = "<color=#00CC00>";
constexpr const char* kWhite = "<color=#FFFFFF>";

// The lobby with both marquees on its main screen, a store row 1001, the
// items 301, 302 and the rune R1, and the texts the announcements use. The
// chat's lines come through its query, answered by the test.
class LobbyMarqueeTest : public lobby_testing::LobbyTest {
 protected:
  void SetUp() override {
    LobbyTest::SetUp();
    // Names are found in two steps: item 301 has the name key Item_301, which this table turns
    // into "Sword", and store row 1001 leads to "Gold Pack" in the same way. The {0} slots are
    // filled when an announcement is built.
    LocalizationText::InitStaticData(LocalizationText::CurrentLanguage,
                                     "Key@Text\n"
                                     "UI_Chat_GetItemMsg@{0} opened {1} and got: \n"
                                     "UI_Chat_RuneMaxMsg@{0} raised {1} to level {2}!\n"
                                     "Store_1001@Gold Pack\nUI_Event_Box@Event Box\n"
                                     "Item_301@Sword\nItem_302@Shield\nItem_R1@Rune\n",
                                     true);
    TextSource::Install([](std::string_view key) { return LocalizationText::Get(key); });
    ASSERT_TRUE(NewStoreStaticData::InitStaticData("ID,Type,NameKey,ItemIDs\n1001,1,Store_1001,301\n", true));
    ASSERT_TRUE(ItemStaticData::InitStaticData("ID,NAME,Color\n301,Item_301,\n302,Item_302,1\nR1,Item_R1,2\n", true));
    // Cleared here and in TearDown, because the list is static and a name left in it would hide
    // lines in another test.
    ChatManager::Blacklist.clear();
    Game()->GameReady = true;
    BuildLobby();
    engine::GameObject* homeObject = home->gameObject();
    home->MsgBg = Child(homeObject, "MsgBg", false);
    home->MarqueeUIBottom = Marquee<MarqueeUIBottom>(Child(homeObject, "Bottom"));
    // This marquee gets an extra parent because the user setting shows and hides the strip around
    // it, not the marquee itself.
    home->MarqueeUIControl_System = Marquee<MarqueeUIControl>(Child(Child(homeObject, "SystemMarquee"), "System"));
    Frames(1);
  }
  void TearDown() override {
    ChatManager::Blacklist.clear();
    TextSource::Reset();
    LocalizationText::ResetAll();
    NewStoreStaticData::ClearStaticData();
    ItemStaticData::ClearStaticData();
    LobbyTest::TearDown();
  }

  template <class T>
  T* Marquee(engine::GameObject* inRow) {
    // Builds a row with one text line as its child, the same shape that the shipped screen is
    // checked for below. The marquee's MarqueeMessage is set only after AddComponent returns, and
    // SetUp runs its first frame after that.
    inRow->AddComponent<engine::RectTransform>();
    engine::GameObject* line = Child(inRow, "Line");
    line->AddComponent<engine::RectTransform>()->sizeDelta = {200, 30};
    T* marquee = inRow->AddComponent<T>();
    marquee->MarqueeMessage = line->AddComponent<engine::Text>();
    return marquee;
  }

  ChatManager& Chat() { return *Game()->AccountManager->ChatManager; }

  // The name also serves as the line's id. For announcements the sender slot holds the kind, such
  // as "GetItem Msg", and the content holds the parts joined by dashes, so a name used there must
  // not contain a dash.
  static boost::json::value Line(const std::string& inType, const std::string& inSender, const std::string& inName,
                                 const std::string& inContent) {
    return boost::json::object{{"_id", inName},
                               {"CreateTime", "2024/3/10 11:0:0"},
                               {"ChatMsg", boost::json::object{{"MsgType", inType},
                                                               {"SenderAccountID", inSender},
                                                               {"SenderName", inName},
                                                               {"Content", inContent}}}};
  }
  // The dates and hours are wide open, so the interval alone decides when the message scrolls
  // again. The text doubles as its id.
  static boost::json::value Message(const std::string& inText, int inInterval) {
    return boost::json::object{{"_id", inText},          {"MarqueeMsg", inText},
                               {"Interval", inInterval}, {"StartDay", "2000/1/1 0:0:0"},
                               {"EndDay", "2100/1/1 0:0:0"}, {"StartTime", "0:00"},
                               {"EndTime", "23:59"},     {"LoopDay", 1}};
  }
  // The chat's query answers with these lines and announcements.
  void Answer(boost::json::array inLines, boost::json::array inMessages = {}) {
    // The reply has to be in place before the query is sent. The callback writes to a local
    // variable and is checked straight away, so the test's reply must arrive before QueryMsg
    // returns.
    http->replies[kQuery] = boost::json::object{{"ChatDatas", std::move(inLines)}, {"MarqueeMessages", std::move(inMessages)}};
    bool answered = false;
    Chat().QueryMsg([&] { answered = true; });
    ASSERT_TRUE(answered);
  }

  static std::vector<std::string> Texts(const std::vector<engine::Ref<engine::Text>>& inLines) {
    std::vector<std::string> texts;
    // A destroyed line is kept in the result as "<gone>", so a comparison shows it instead of
    // passing over it.
    for (const auto& line : inLines) texts.push_back(line ? line->text : "<gone>");
    return texts;
  }
  std::vector<std::string> Bottom() const { return Texts(home->MarqueeUIBottom->MarqueeMessages); }
  std::vector<std::string> System() const { return Texts(home->MarqueeUIControl_System->MarqueeMessages); }
};

// The expected line: white around the sentence, green around the name, then the items outside
// both. The text in the table ends with a line break, which the shown line does not have.
std::string GetItemText(const std::string& inNameShown, const std::string& inSource) {
  return std::string(kWhite) + kGreen + inNameShown + "</color> opened " + inSource + " and got: </color>" +
         ChatManager::ItemGetChar({"301", "302"}) + " ";
}

TEST_F(LobbyMarqueeTest, ItemAndRuneAnnouncementsAreBuiltFromTheirLinesAndNamesStayPlainText) {
  // The expected texts below are built with ItemGetChar itself, so its result is checked first;
  // otherwise an empty result would match on both sides.
  ASSERT_THAT(ChatManager::ItemGetChar({"301", "302"}), ::testing::AllOf(::testing::HasSubstr(">Sword</color> "),
                                                                           ::testing::HasSubstr(">Shield</color> ")));
  // "Ann-1001-301-302" reads as the name, the source and the items. 1001 is a store row and
  // becomes "Gold Pack", while UI_Event_Box is looked up as a text key. In the third case the
  // sender is "x", yet the shown name comes from the content. Lines with too few parts, or with an
  // unknown rune such as "nope", show nothing.
  const struct {
    const char* sender;
    const char* name;
    const char* content;
    std::vector<std::string> shown;  // empty: the line is never shown
  } cases[] = {
      {"GetItem Msg", "Ann", "Ann-1001-301-302", {GetItemText("Ann", "Gold Pack")}},
      {"GetItem Msg", "Ann", "Ann-UI_Event_Box-301-302", {GetItemText("Ann", "Event Box")}},
      {"GetItem Msg", "x", "<size=80>Ann-1001-301-302", {GetItemText(MarkupText::Plain("<size=80>Ann"), "Gold Pack")}},
      {"GetItem Msg", "Ann", "Ann", {}},
      {"RuneMax Msg", "Ann", "Ann-R1-5",
       {std::string(kWhite) + kGreen + "Ann</color> raised " + ChatManager::ItemGetChar({"R1"}) + " to level 5!</color>"}},
      {"RuneMax Msg", "Ann", "Ann-R1", {}},
      {"RuneMax Msg", "Ann", "Ann-nope-5", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.content);
    // Both marquees are emptied for each case, since lines left from the case before would be
    // compared as well.
    home->MarqueeUIBottom->ClearMessage();
    home->MarqueeUIControl_System->ClearMessage();
    Answer({Line("Complex", c.sender, c.name, c.content)});
    home->ProcessMarqueeMessage();
    EXPECT_EQ(Bottom(), c.shown);
    EXPECT_EQ(System(), c.shown) << "an announcement of the world chat scrolls on the system marquee too";
    // A name is typed by a player, so a size tag in it must not reach the marquee as working
    // markup.
    for (const std::string& text : Bottom()) EXPECT_EQ(text.find("<size"), std::string::npos);
  }
}

TEST_F(LobbyMarqueeTest, TheBottomMarqueeEndsOnTheNewestOfTheLastFourLinesNotBlackListed) {
  ChatManager::Blacklist = {"Spam", "Troll"};
  // In the first case all four lines come from blacklisted names, so "Old" stays and the
  // background stays off. In the second, the last four of five lines are Cy, Spam, Troll and Spam;
  // only Cy's may be shown, and it replaces "Old". The blacklist matches the sender's name, not
  // the account id.
  const struct {
    boost::json::array lines;
    std::vector<std::string> bottom;
    bool background;
  } cases[] = {
      {{Line("Complex", "a1", "Spam", "buy"), Line("Complex", "a2", "Troll", "x"), Line("Complex", "a1", "Spam", "y"),
        Line("Complex", "a2", "Troll", "z")},
       {"Old"},
       false},
      {{Line("Complex", "a3", "Bo", "first"), Line("Complex", "a4", "<b>Cy", "hi <color=red>all"),
        Line("Complex", "a1", "Spam", "buy"), Line("Complex", "a2", "Troll", "x"), Line("Complex", "a1", "Spam", "y")},
       {MarkupText::Plain("<b>Cy") + ":" + MarkupText::Plain("hi <color=red>all")},
       true},
  };
  for (const auto& c : cases) {
    home->MsgBg->SetActive(false);
    home->MarqueeUIBottom->ClearMessage();
    // The seed line tells the two outcomes apart: it survives when nothing may be shown and is
    // gone when a new line takes over.
    home->MarqueeUIBottom->AddMarqueeMessage("Old", false);
    Answer(c.lines);
    home->ProcessMarqueeMessage();
    EXPECT_EQ(Bottom(), c.bottom);
    EXPECT_EQ(home->MsgBg->activeSelf(), c.background);
  }
  EXPECT_THAT(System(), IsEmpty()) << "players' lines stay off the system marquee";

  const std::vector<std::string> before = Bottom();
  // Bo is not blacklisted and his line is the newest, so only the switch can be what keeps it out.
  Game()->IsShowMarquee = false;
  Answer({Line("Complex", "a3", "Bo", "later")});
  home->ProcessMarqueeMessage();
  EXPECT_EQ(Bottom(), before) << "the marquee switched off takes nothing";
}

TEST_F(LobbyMarqueeTest, TheSystemMarqueeCyclesTheLastFiveSystemLinesOnePerCallWhileItHasRoom) {
  Game()->GameReady = false;  // the screen's own step stays out of the way
  // The channel grows from one answer to the next; the place in the cycle
  // carries over.
  const struct {
    // Four lines are too few and nothing is shown. With five, seven calls show P0 to P4, then P0
    // and P1, and the place stands at 2. With eight, it goes on from there with P2, although the
    // last five are P3 to P7; after P7 it wraps to 8 - 5 = 3, which is P3.
    int lines;
    std::vector<std::string> names;
  } cases[] = {
      {4, {}},
      {5, {"P0", "P1", "P2", "P3", "P4", "P0", "P1"}},
      {8, {"P2", "P3", "P4", "P5", "P6", "P7", "P3"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lines);
    boost::json::array lines;
    for (int i = 0; i < c.lines; ++i) {
      const std::string name = "P" + std::to_string(i);
      lines.push_back(Line("System", "GetItem Msg", name, name + "-1001-301"));
    }
    Answer(std::move(lines));
    std::vector<std::string> shown;
    for (std::size_t call = 0; call < 7; ++call) {
      // Emptying the marquee before each call makes room, so a call that adds nothing had no line
      // to give.
      home->MarqueeUIControl_System->ClearMessage();
      home->ProcessMarqueeBar();
      // The green tag is 15 characters long and the name follows it. Two characters are read, so
      // the names must stay within P0 to P9.
      for (const std::string& text : System()) shown.push_back(text.substr(text.find(kGreen) + 15, 2));
    }
    EXPECT_EQ(shown, c.names);
  }

  // The eight lines of the last case are still in the channel, so lack of room is the only reason
  // left for adding nothing.
  home->MarqueeUIControl_System->ClearMessage();
  for (int i = 0; i < 4; ++i) home->MarqueeUIControl_System->AddMarqueeMessage("waiting", false);
  home->ProcessMarqueeBar();
  EXPECT_EQ(System().size(), 4u) << "four lines wait and the first is still in view: no room";
}

TEST_F(LobbyMarqueeTest, AServerMessageScrollsAgainOnlyOnceItsIntervalHasPassed) {
  Answer({}, {Message("Maintenance at 5", 60)});
  ASSERT_EQ(Chat().MarqueeMessageList.size(), 1u);
  std::vector<float> addedAt;
  std::size_t lines = 0;
  const float start = engine::Time::time();
  // 75 seconds in steps of a quarter second leave time for the first showing and one repeat after
  // 60 seconds, but not for a third.
  while (engine::Time::time() - start < 75.0f) {
    rt().RunFrames(1, 0.25f);
    // An added line is seen as growth over the frame before. The count is stored again on each
    // pass, so when a line scrolls off, the base falls with it and the next one is still noticed.
    if (System().size() > lines) addedAt.push_back(engine::Time::time());
    lines = System().size();
  }
  ASSERT_EQ(addedAt.size(), 2u);
  EXPECT_GE(addedAt[1] - addedAt[0], 60.0f);
  // The upper bound allows 1.5 seconds, or six of these frames, beyond the interval.
  EXPECT_LE(addedAt[1] - addedAt[0], 61.5f);
  // Server messages carry a colour tag of their own instead of the white one around item
  // announcements.
  EXPECT_EQ(System().front(), "<color=#FFEB04>Maintenance at 5</color>");
}

TEST_F(LobbyMarqueeTest, TheSystemMarqueeFollowsTheUserSetting) {
  engine::GameObject* strip = home->MarqueeUIControl_System->transform()->parent()->gameObject();
  // Off comes before on, so the second pass has to bring back a strip that the first one hid.
  for (const bool on : {false, true}) {
    Game()->CustomSetting->SetIsMarquee(on);
    home->ReSetMarquee();
    EXPECT_EQ(strip->activeSelf(), on);
  }
}

TEST_F(LobbyMarqueeTest, TheShippedMainScreenCarriesBothMarqueesWithTheirLineTemplates) {
  // The other tests build their marquees by hand, so this one loads the real template to prove
  // that it is wired the same way.
  engine::GameObject* lobby = engine::Resources::LoadTemplate("UI/Lobby/LobbyMainUIControl");
  ASSERT_NE(lobby, nullptr);
  const auto* shipped = lobby->GetComponent<LobbyMainUIControl>();
  ASSERT_NE(shipped, nullptr);
  // These are assertions that stop the test, because the checks below follow the same pointers.
  ASSERT_TRUE(shipped->MarqueeUIBottom && shipped->MarqueeUIBottom->MarqueeMessage);
  ASSERT_TRUE(shipped->MarqueeUIControl_System && shipped->MarqueeUIControl_System->MarqueeMessage);
  EXPECT_EQ(shipped->MarqueeUIControl_System->transform()->parent()->gameObject()->name(), "SystemMarquee")
      << "the setting shows and hides the strip around the marquee";
  // Each line template must sit directly under its own marquee, as it does in the fixture.
  EXPECT_EQ(shipped->MarqueeUIBottom->MarqueeMessage->transform()->parent(), shipped->MarqueeUIBottom->transform());
  EXPECT_EQ(shipped->MarqueeUIControl_System->MarqueeMessage->transform()->parent(),
            shipped->MarqueeUIControl_System->transform());
  engine::Destroy(lobby);
}

// The daily announcement and the operator's product page at a lobby start.
class LobbyPopupsTest : public LobbyMarqueeTest {
 protected:
  void SetUp() override {
    LobbyMarqueeTest::SetUp();
    // The base fixture must come first, since the account data changed at the end of this method
    // belongs to the game it sets up.
    SocialScreens::RegisterTypes();
    SdkScreens::RegisterTypes();
    ::AccountManager::WebBulletinURL = "https://news.example.com/today";
    CompanyProductUIControl::ResetForTests();
    http->replies["ActivityHandler.QueryCompany"] =
        boost::json::object{{"IconBase64", "iVBORw0KGgo="}, {"ProductName", "Tiles"}, {"ProductUrl", "https://s.example.com/p"}};
    // Bit 6 is the switch the announcement needs; the last test replaces this string with an empty
    // set to turn it off.
    BaseBitData bits;
    bits.SetIndex(6);
    Game()->AccountData()->VersionControlInfo = bits.GetBitString();
  }
  void TearDown() override {
    ::AccountManager::WebBulletinURL.clear();
    CompanyProductUIControl::ResetForTests();
    LobbyMarqueeTest::TearDown();
  }
};

TEST_F(LobbyPopupsTest, TheAnnouncementAndTheProductPageOpenOnlyOnTheFirstEntryOfADayNotYetDismissed) {
  // The preferences hold the day number of the last dismissal, and only a value equal to today
  // keeps a pop-up shut. Yesterday's number and 0 both let it open: with 0 and today stored, the
  // announcement opens and the product page does not. In the last case both are 0, yet nothing
  // opens because it is not the first entry.
  const int today = TimeHelper::GetDays(TimeHelper::NowTime());
  const struct {
    const char* what;
    bool firstEntry;
    int announceDay;
    int productDay;
    bool announce;
    bool product;
  } cases[] = {
      {"first entry after the login", true, today - 1, 0, true, true},
      {"both dismissed today", true, today, today, false, false},
      {"product page dismissed today", true, 0, today, true, false},
      {"a later entry of the same login", false, 0, 0, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AnnounceUIPanel::HidePanel();
    CompanyProductUIControl::HidePanel();
    // Gives the panels of the case before time to go, so that IsShow reports on this case alone.
    Frames(2);
    Game()->IsEnterLobbyByLogin = c.firstEntry;
    engine::PlayerPrefs::SetInt(AnnounceUIPanel::AnnonuceDaysKey, c.announceDay);
    engine::PlayerPrefs::SetInt(CompanyProductUIControl::DaysKey, c.productDay);
    home->ProcessAnnonuceUI();
    home->CompanyProductUI();
    // The panels are checked a few frames later, so one that takes a frame or two to open is not
    // missed.
    Frames(3);
    EXPECT_EQ(AnnounceUIPanel::IsShow(), c.announce);
    EXPECT_EQ(CompanyProductUIControl::IsShow(), c.product);
  }
}

TEST_F(LobbyPopupsTest, WithoutItsSwitchOrAnAddressTheAnnouncementStaysShut) {
  // The entry counts as a login one throughout, so it can't be the reason the panel stays shut.
  Game()->IsEnterLobbyByLogin = true;
  ::AccountManager::WebBulletinURL.clear();
  home->ProcessAnnonuceUI();
  Frames(3);
  EXPECT_FALSE(AnnounceUIPanel::IsShow());
  ::AccountManager::WebBulletinURL = "https://news.example.com/today";
  // The address is back and only the switch is off, so each of the two conditions is tested alone.
  Game()->AccountData()->VersionControlInfo = BaseBitData{}.GetBitString();
  home->ProcessAnnonuceUI();
  Frames(3);
  EXPECT_FALSE(AnnounceUIPanel::IsShow());
}

}  // namespace
