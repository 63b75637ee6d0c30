/*
 * Drives the chat service against canned server replies and checks the requests it sends, the
 * lists it fills and the order of its callbacks. A query fills one full list plus a list per
 * channel, and the other tests read those lists through the service or an open chat panel. The
 * fixture answers within the call, so results are checked straight after it. An answer set with
 * Answer stays in force for its route until another replaces it, which is why a test can query
 * repeatedly.
 */
#include "social/ChatManager.h"

#include "engine/core/GameObject.h"
#include "items/model/ItemStaticData.h"
#include "social/screens/ChatPanel.h"
#include "social/testing/SocialFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr const char* kQuery = "ChatHandler.QueryMsg";

// Builds one chat line as the server sends it. inExtra is spliced in behind MsgType, inside
// ChatMsg, so it has to begin with a comma: with ,"Guild":"g-1" the line gains a Guild field next
// to its type.
std::string Line(const std::string& inID, const std::string& inType, const std::string& inExtra = "") {
  return R"({"_id":")" + inID + R"(","CreateTime":"2024/3/10 11:0:0","ChatMsg":{"MsgType":")" + inType + "\"" +
         inExtra + "}}";
}

class ChatManagerTest : public social_testing::SocialTest {
 protected:
  // The item table is static and outlives the fixture, so it is emptied here; otherwise the items
  // loaded by one test would still be found by the next.
  void TearDown() override {
    ItemStaticData::ClearStaticData();
    SocialTest::TearDown();
  }
  ChatManager& chat() { return *root->ChatManager; }

  // One line of every kind, in reply order, and no announcement.
  void AnswerEveryChannel() {
    // The seven lines mix the channels on purpose, so a test can tell reply order from grouping.
    // "Shout" is a type that none of the channel lists takes.
    Answer(kQuery, "{\"ChatDatas\":[" + Line("c-eng", "Complex", R"(,"LanguageType":"ENG")") + "," +
                       Line("g-1", "Guild", R"(,"Guild":"g-1")") + "," + Line("s-1", "System") + "," +
                       Line("c-cht", "Complex", R"(,"LanguageType":"CHT")") + "," +
                       Line("gr-1", "GuildRoom", R"(,"Guild":"g-1")") + "," + Line("r-1", "Room") + "," +
                       Line("x-1", "Shout") + "]}");
  }
  // Returns whether the callback ran before QueryMsg came back. The local flag is captured by
  // reference, which works only because the fixture answers at once.
  bool Query() {
    bool called = false;
    chat().QueryMsg([&] { called = true; });
    return called;
  }
  static std::vector<std::string> IDs(const std::vector<ChatData>& inLines) {
    std::vector<std::string> ids;
    for (const ChatData& line : inLines) ids.push_back(line._id);
    return ids;
  }
};

// Follows one reply through the full list, the channel lists and the language filter of an open
// panel.
TEST_F(ChatManagerTest, AQuerySortsTheLinesIntoTheirChannels) {
  AnswerEveryChannel();
  ASSERT_TRUE(Query());
  EXPECT_EQ(LastBody(kQuery), Json(R"({"AID":"acc-1","DBID":"1"})"));
  EXPECT_THAT(IDs(chat()._ChatDatas), ElementsAre("c-eng", "g-1", "s-1", "c-cht", "gr-1", "r-1", "x-1"));
  EXPECT_THAT(IDs(chat().GuildChatDatas), ElementsAre("g-1", "gr-1")) << "room invitations to the guild too";
  EXPECT_THAT(IDs(chat().NormalChatDatas), ElementsAre("c-eng", "c-cht"));
  EXPECT_THAT(IDs(chat().SystemDatas), ElementsAre("s-1"));
  EXPECT_THAT(IDs(chat().RoomChatDatas), ElementsAre("r-1"));
  // GuildRoom is a channel to send to, not one to read from: "gr-1" has arrived, but it is listed
  // among the guild lines, so asking for this channel gives nothing.
  EXPECT_THAT(chat().ChatDatas(ChatManager::Channel::GuildRoom), IsEmpty());
  // Comparing addresses shows that the channel's own list is handed out rather than a filtered
  // copy.
  EXPECT_EQ(&chat().ChatDatas(ChatManager::Channel::Guild), &chat().GuildChatDatas);
  EXPECT_EQ(&chat().ChatDatas(ChatManager::Channel::Complex), &chat().NormalChatDatas)
      << "without a chat panel every language shows";
  // The four counts add up to 6 of the 7 lines; "x-1" is counted in the total alone.
  EXPECT_EQ(log->Count("ChatHandler.QueryMsg answered: 7 lines (guild 2, public 2, system 1, room 1)"), 1);

  ChatPanel::Install();
  auto* panel = engine::GameObject::Create("ChatPanel")->AddComponent<ChatPanel>();
  EXPECT_EQ(&chat().ChatDatas(ChatManager::Channel::Complex), &chat().NormalChatDatas) << "COMPLEX";
  // From here the public channel is filtered by the panel's language, so of "c-eng" and "c-cht"
  // only the first is left.
  panel->_NowLanguage = Languages::ENG;
  EXPECT_THAT(IDs(chat().ChatDatas(ChatManager::Channel::Complex)), ElementsAre("c-eng"));
  EXPECT_THAT(IDs(chat().NormalChatDatas), ElementsAre("c-eng", "c-cht")) << "the channel keeps every line";
}

// Separates three outcomes: a reply that cannot be read and a refused request both leave the lists
// as they were, while a readable reply without lines empties them. The callback runs in all three.
TEST_F(ChatManagerTest, AFailedOrUnreadableQueryKeepsTheListsAndStillCallsBack) {
  AnswerEveryChannel();
  ASSERT_TRUE(Query());
  // The first reply has an object where the array of lines belongs, the second a string where the
  // announcements belong. The second names no lines at all and still clears nothing, so one
  // unreadable part rejects the whole reply.
  for (const char* reply : {R"({"ChatDatas":{"a":1}})", R"({"MarqueeMessages":"none"})"}) {
    Answer(kQuery, reply);
    EXPECT_TRUE(Query()) << reply;
    EXPECT_EQ(chat()._ChatDatas.size(), 7u) << reply;
    EXPECT_EQ(chat().GuildChatDatas.size(), 2u) << reply;
  }
  Refuse(kQuery, "E0001", "no network");
  EXPECT_TRUE(Query());
  EXPECT_EQ(chat().NormalChatDatas.size(), 2u);

  // The refusal is lifted so that the next query gets an answer again.
  client->refusals.clear();
  Answer(kQuery, "{}");
  EXPECT_TRUE(Query());
  EXPECT_THAT(chat()._ChatDatas, IsEmpty()) << "an answer with no lines empties every channel";
  EXPECT_THAT(chat().GuildChatDatas, IsEmpty());
}

// "over" has a valid time window and is left out because its last day, 9 March, has passed. "bad"
// and "open" are inside their days but give no usable window: 9h30 is not a clock time, and "open"
// has none. Those two are logged by id.
TEST_F(ChatManagerTest, OnlyDueAnnouncementsStayAndOneWithABadWindowIsDropped) {
  Answer(kQuery, R"({"MarqueeMessages":[
      {"_id":"due","StartDay":"2024/3/1 0:0:0","EndDay":"2024/4/1 0:0:0","StartTime":"9:30","EndTime":"18:00"},
      {"_id":"bad","StartDay":"2024/3/1 0:0:0","EndDay":"2024/4/1 0:0:0","StartTime":"9h30","EndTime":"18:00"},
      {"_id":"over","StartDay":"2024/3/1 0:0:0","EndDay":"2024/3/9 0:0:0","StartTime":"0:00","EndTime":"23:59"},
      {"_id":"open","StartDay":"2024/3/1 0:0:0","EndDay":"2024/4/1 0:0:0"}]})");
  ASSERT_TRUE(Query());
  std::vector<std::string> due;
  for (const MarqueeData& announcement : chat().MarqueeMessageList) due.push_back(announcement._id);
  EXPECT_THAT(due, ElementsAre("due"));
  EXPECT_EQ(log->Count("announcement 'bad'"), 1);
  EXPECT_EQ(log->Count("announcement 'open'"), 1) << "no window at all";
}

TEST_F(ChatManagerTest, ASentLineCarriesEveryKeyAndIsQueriedBeforeTheCallback) {
  // Requests and callbacks are written into the same vector, so a single comparison proves their
  // order across both.
  std::vector<std::string> order;
  client->onRequest = [&](const std::string& route, const boost::json::object&) { order.push_back(route); };
  chat().SendMsg("hi <b>", ChatManager::Channel::Complex, Languages::ENG,
                 [&](const WWWError* error) { order.push_back(error ? error->ID : "called back"); });
  EXPECT_THAT(order, ElementsAre("ChatHandler.SendMsg", kQuery, "called back"));
  EXPECT_EQ(LastBody("ChatHandler.SendMsg"),
            Json(R"({"MsgType":"Complex","LanguageType":"ENG","SenderAccountID":"acc-1","SenderName":"Ann",
                     "SenderHeadPic":"5","SenderHeadFrame":"2","Guild":"","Content":"hi <b>","RoomID":"",
                     "RoomLevel":"","AID":"acc-1","DBID":"1"})"))
      << "the line as typed";

  // A null callback is accepted. No guild is passed in the call, yet the body names "g-1", so the
  // service fills it in.
  chat().SendMsg("team", ChatManager::Channel::Guild, Languages::ENG, nullptr);
  const boost::json::object guild = LastBody("ChatHandler.SendMsg");
  EXPECT_EQ(guild.at("MsgType"), "Guild");
  EXPECT_EQ(guild.at("Guild"), "g-1");
  EXPECT_EQ(guild.at("LanguageType"), "");

  order.clear();
  // After a refusal the callback receives the error, whose ID is the server's text, and the
  // follow-up query is not sent.
  Refuse("ChatHandler.SendMsg", "Error Send Time in CD.", "wait");
  chat().SendMsg("again", ChatManager::Channel::Complex, Languages::ENG,
                 [&](const WWWError* error) { order.push_back(error ? error->ID : "called back"); });
  EXPECT_THAT(order, ElementsAre("ChatHandler.SendMsg", "Error Send Time in CD.")) << "no query after a refusal";
}

// For a channel that takes no invitations the call returns without a request and without the
// callback, so a caller must not wait for one there.
TEST_F(ChatManagerTest, RoomInvitationsGoOnlyToTheRoomChannels) {
  int calls = 0;
  chat().SendRoomMsg("room-7", "101", ChatManager::Channel::Complex, [&](const WWWError*) { ++calls; });
  chat().SendRoomMsg("room-7", "101", ChatManager::Channel::Guild, [&](const WWWError*) { ++calls; });
  EXPECT_THAT(Routes(), IsEmpty());
  EXPECT_EQ(calls, 0);

  chat().SendRoomMsg("room-7", "101", ChatManager::Channel::GuildRoom, [&](const WWWError* error) {
    EXPECT_EQ(error, nullptr);
    ++calls;
  });
  EXPECT_EQ(calls, 1);
  EXPECT_THAT(Routes(), ElementsAre("ChatHandler.SendMsg", kQuery));
  const boost::json::object body = LastBody("ChatHandler.SendMsg");
  EXPECT_EQ(body.at("MsgType"), "GuildRoom");
  EXPECT_EQ(body.at("RoomID"), "room-7");
  EXPECT_EQ(body.at("RoomLevel"), "101");
  EXPECT_EQ(body.at("Guild"), "g-1");
  EXPECT_EQ(body.at("SenderName"), "Ann");
}

// The callback has no error parameter: the answered report and the refused one each raise the
// count by one, giving 2.
TEST_F(ChatManagerTest, AReportNamesThePlayerAndCallsBackEitherWay) {
  int calls = 0;
  chat().Report("Spammer", [&] { ++calls; });
  EXPECT_EQ(LastBody("ChatHandler.Report"), Json(R"({"TargetAID":"Spammer","AID":"acc-1","DBID":"1"})"));
  Refuse("ChatHandler.Report", "E0001", "no network");
  chat().Report("Spammer", [&] { ++calls; });
  EXPECT_EQ(calls, 2);
}

TEST_F(ChatManagerTest, TheChatDotShowsAnUnseenGuildLineWhileThePanelIsClosed) {
  EXPECT_FALSE(chat().IsRemindChat()) << "no lines";
  Answer(kQuery, "{\"ChatDatas\":[" + Line("s-1", "System") + "]}");
  Query();
  EXPECT_FALSE(chat().IsRemindChat()) << "no line names a guild";
  EXPECT_EQ(chat().GetLastGuildChatData(), nullptr);

  AnswerEveryChannel();
  Query();
  ASSERT_NE(chat().GetLastGuildChatData(), nullptr);
  // Two lines of the reply carry a guild, "g-1" and then "gr-1"; the later one counts as the last,
  // room invitation or not.
  EXPECT_EQ(chat().GetLastGuildChatData()->_id, "gr-1");
  EXPECT_TRUE(chat().IsRemindChat());
  // Storing a copy of the newest guild line in LastGuildMsg is what marks it as seen. The dot
  // returns once a query brings a different line, as "g-2" does below.
  chat().LastGuildMsg = *chat().GetLastGuildChatData();
  EXPECT_FALSE(chat().IsRemindChat()) << "seen";

  Answer(kQuery, "{\"ChatDatas\":[" + Line("g-2", "Guild", R"(,"Guild":"g-1")") + "]}");
  Query();
  EXPECT_TRUE(chat().IsRemindChat()) << "a new guild line";
  ChatPanel::Install();
  auto* panel = engine::GameObject::Create("ChatPanel")->AddComponent<ChatPanel>();
  EXPECT_FALSE(chat().IsRemindChat()) << "the panel is open";
  // The panel object still exists but is inactive, and that counts as closed, so the dot shows
  // again.
  panel->gameObject()->SetActive(false);
  EXPECT_TRUE(chat().IsRemindChat());
}

// Each known item gives its name in a colour tag followed by a space, also after the last one. A
// blank colour cell gives white, 1 green, 2 blue, and the 9 of "x" the colour FF00CC. An unknown
// id adds nothing, not even the space.
TEST_F(ChatManagerTest, ItemNamesComeInTheirColoursAndUnknownIdsAreSkipped) {
  ASSERT_TRUE(ItemStaticData::InitStaticData("ID,NAME,Color\nw,White,\ng,Green,1\nb,Blue,2\nx,Odd,9\n", true));
  EXPECT_EQ(ChatManager::ItemGetChar({"g", "nothing"}), "<color=#00FF00>Green</color> ");
  EXPECT_EQ(ChatManager::ItemGetChar({"w", "b", "x"}),
            "<color=#FFFFFF>White</color> <color=#0000FF>Blue</color> <color=#FF00CC>Odd</color> ");
  EXPECT_EQ(ChatManager::ItemGetChar({}), "");
  EXPECT_EQ(ChatManager::ItemGetChar({"nothing"}), "");
}

}  // namespace
