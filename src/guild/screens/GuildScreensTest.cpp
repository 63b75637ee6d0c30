#include "guild/GuildActivityQuestManager.h"
#include "guild/GuildBossManager.h"
#include "guild/GuildManager.h"
#include "guild/model/GuildActivityQuestStaticData.h"
#include "guild/model/GuildStaticData.h"
#include "guild/screens/GuildActivityQuestUIPanel.h"
#include "guild/screens/GuildBossPanel.h"
#include "guild/screens/GuildDataUIControl.h"
#include "guild/screens/GuildInfoPanel.h"
#include "guild/screens/GuildJoinRequestPanel.h"
#include "guild/screens/GuildPanel.h"
#include "guild/screens/GuildScreens.h"
#include "guild/screens/JoinGuildPanel.h"
#include "online/screens/pvp/KingRewardInfoPanel.h"
#include "online/screens/pvp/PVPScreens.h"
#include "online/screens/rankings/RankItemUI.h"
#include "quests/model/QuestStaticData.h"

#include "engine/core/Transform.h"
#include "engine/runtime/WallClock.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RecyclingScrollList.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "events/ActivityManager.h"
#include "events/model/ActivityGroupSetting.h"
#include "foundation/core/MarkupText.h"
#include "foundation/core/TextSource.h"
#include "foundation/core/TimeHelper.h"
#include "lobby/navigation/LobbyToolBar.h"
#include "store/testing/StoreFixture.h"
#include "tables/catalogue/PublicVariableStaticData.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

using Box = std::pair<std::string, std::string>;
using ::testing::ElementsAre;

// Builds the smallest answer that has a given number of guilds: a count of 2 gives
// {"Guilds":[{"_id":"g0"},{"_id":"g1"}]}, and 0 gives an empty list. The comma goes before each
// entry except the first.
std::string GuildsJson(int inCount, const std::string& inKey = "Guilds") {
  std::string out = "{\"" + inKey + "\":[";
  for (int i = 0; i < inCount; ++i) out += std::string(i ? "," : "") + "{\"_id\":\"g" + std::to_string(i) + "\"}";
  return out + "]}";
}

// The signed-in lobby of the store fixture with the guild's views
// registered; the account "acc-1" is in no guild.
class GuildScreens_ : public store_testing::StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    GuildScreens::RegisterTypes();
  }
  // Some tests install their own texts or set the clock. Both are reset here, where the reset
  // still happens if a test stops at a failed assertion.
  void TearDown() override {
    TextSource::Reset();
    engine::WallClock::UseSystemClock();
    StoreTest::TearDown();
  }
  Guild::GuildManager& guilds() { return *root().GuildManager; }
  // Makes the account a member without asking the server. The guild is stored on the account and
  // its id in the account info, and both have to agree. The level is left at its default, so no
  // level table is needed.
  void JoinGuild(const std::string& inLeader, const std::string& inVice = "") {
    Guild::GuildData guild;
    guild._id = "g1";
    guild.GuildName = "Lions";
    guild.Leader = inLeader;
    guild.ViceLeader = inVice;
    account().Guild = guild;
    info().Guild = "g1";
  }
  // Adds a named child that carries a single component, which is enough for a panel field to point
  // at.
  template <class T>
  T* Widget(engine::GameObject* inParent, const std::string& inName) {
    return Child(inParent, inName)->AddComponent<T>();
  }
  // Game time runs a fixed number of hours ahead of UTC, while the clock is set in UTC, so the
  // offset is taken off first. If the offset were 2, asking for 23:30 would set the clock to
  // 21:30.
  void SetGameTime(DateTime inTime) {
    engine::WallClock::Set((inTime - std::chrono::hours(TimeHelper::TimeZoneUtcOffset)).ToSysTime());
  }

  // A finder with its tabs, search and a one-row list of guild rows.
  JoinGuildPanel* Finder() {
    // The object starts inactive so that the fields can be filled before the panel wakes; each
    // test then decides whether to activate it.
    engine::GameObject* root = Child(mainCanvas->gameObject(), "Finder", false);
    auto* finder = root->AddComponent<JoinGuildPanel>();
    finder->GuildButton = Child(root, "GuildButton");
    finder->RequestButton = Child(root, "RequestButton");
    finder->SearchButton = Child(root, "Search");
    finder->SearchName = Widget<engine::InputField>(root, "SearchName");
    finder->TitleText = Widget<engine::Text>(root, "Title");
    return finder;
  }
  // Reads the list behind the rows, in display order, so the search tests need no cells.
  std::vector<std::string> Shown(const JoinGuildPanel* inFinder) const {
    std::vector<std::string> names;
    for (const Guild::GuildData& guild : inFinder->GuildDataList) names.push_back(guild.GuildName);
    return names;
  }
};

// A page counts as full at 100 guilds. The next page then starts 99 further on, so consecutive
// pages share one guild.
TEST_F(GuildScreens_, AFullPageMovesTheFinderOnByOneLessAndAShortPageStartsAgain) {
  Answer("GuildHandler.QueryAccountJoinRequest", GuildsJson(100));
  JoinGuildPanel* finder = Finder();
  finder->gameObject()->SetActive(true);
  std::vector<int64_t> steps;
  auto reload = [&] {
    // Puts the last update far enough back for the pause between two reloads to be over, so the
    // handler really sends.
    finder->_LastUpdateTime = -1.0f;
    finder->OnReload();
    steps.push_back(LastBody("GuildHandler.QueryAccountJoinRequest").at("QueryStep").as_int64());
  };
  // The opening has already received a full page, so the first press asks from 99 and the second
  // from 198. The third asks from 297 and gets the short page of 99, and that sends the fourth
  // back to 0.
  reload();
  reload();
  Answer("GuildHandler.QueryAccountJoinRequest", GuildsJson(99));
  reload();
  reload();
  EXPECT_THAT(steps, ElementsAre(99, 198, 297, 0));

  const size_t sent = Sent("GuildHandler.QueryAccountJoinRequest");
  // The pause is lifted once for two presses: the first one sends and starts the pause again, and
  // the second falls inside it.
  finder->_LastUpdateTime = -1.0f;
  finder->OnReload();
  finder->OnReload();
  EXPECT_EQ(Sent("GuildHandler.QueryAccountJoinRequest"), sent + 1) << "a second press within 1.5 s does nothing";
}

TEST_F(GuildScreens_, AGuildRowReadsItsNameWithMembersAndLimit) {
  JoinGuildPanel* finder = Finder();
  engine::GameObject* cell = Child(finder->gameObject(), "Row");
  auto* row = cell->AddComponent<JoinGruildRequestUI>();
  auto* view = cell->AddComponent<GuildDataUIControl>();
  view->Name = Widget<engine::Text>(cell, "Name");
  row->GuildDataUIControl = view;
  row->ConfirmButton = Child(cell, "Join");
  row->CancelButton = Child(cell, "Withdraw");
  Guild::GuildData knights;
  knights.GuildName = "Knights";
  knights.Count = 12;
  finder->GuildDataList = {knights};
  finder->DisplayItem(cell->transform(), 0);
  EXPECT_EQ(view->Name->text, "Knights(12/30)") << "a level without a table row holds 30";
  // The guild is not among the player's requests, so the row offers to join and hides the button
  // that withdraws a request.
  EXPECT_TRUE(row->ConfirmButton->activeSelf());
  EXPECT_FALSE(row->CancelButton->activeSelf());

  // Compares against the name passed through MarkupText::Plain with the member count added
  // afterwards, so a size tag in a name cannot change how the row is drawn.
  knights.GuildName = "<size=200>Knights";
  finder->GuildDataList = {knights};
  finder->DisplayItem(cell->transform(), 0);
  EXPECT_EQ(view->Name->text, MarkupText::Plain("<size=200>Knights") + "(12/30)") << "a player named the guild";
}

TEST_F(GuildScreens_, SearchesLeaveOutAskedGuildsAndMatchAskedOnesByCaseSensitiveText) {
  Answer("GuildHandler.QueryAccountJoinRequest",
         R"({"Guilds":[],"Requests":[{"_id":"k","GuildName":"Knights"},{"_id":"o","GuildName":"Owls"}]})");
  // The server's result still contains Knights, which the player has already asked. Leaving it out
  // is the finder's own work, done by comparing with the requests from the first answer.
  Answer("GuildHandler.QueryAccountJoinRequestByName",
         R"({"Guilds":[{"_id":"k","GuildName":"Knights"},{"_id":"n","GuildName":"Knives"}]})");
  JoinGuildPanel* finder = Finder();
  finder->gameObject()->SetActive(true);

  finder->SearchName->SetTextWithoutNotify("Kni");
  finder->OnSearchName();
  EXPECT_THAT(Shown(finder), ElementsAre("Knives")) << "guilds already asked are not offered again";
  // A running search hides its button and locks the field until it is cancelled or the tab
  // changes.
  EXPECT_FALSE(finder->SearchButton->activeSelf());
  EXPECT_FALSE(finder->SearchName->interactable);

  finder->OnRequestList();
  EXPECT_THAT(Shown(finder), ElementsAre("Knights", "Owls"));
  EXPECT_TRUE(finder->SearchButton->activeSelf()) << "a tab change ends the search";
  struct Case {
    const char* text;
    std::vector<std::string> shown;
  };
  // The three texts pin down the match: Kni finds Knights, kni finds nothing because case counts,
  // and ls finds Owls, so the text may stand anywhere in the name.
  for (const Case& c : {Case{"Kni", {"Knights"}}, Case{"kni", {}}, Case{"ls", {"Owls"}}}) {
    // Each round first cancels the search before it, because a running search keeps the field
    // locked.
    finder->OnSerachCancel();
    finder->SearchName->SetTextWithoutNotify(c.text);
    finder->OnSearchName();
    EXPECT_THAT(Shown(finder), ::testing::ElementsAreArray(c.shown)) << c.text;
  }
  EXPECT_EQ(Sent("GuildHandler.QueryAccountJoinRequestByName"), 1u) << "the asked list is searched here";

  // Cancelling also empties the field, and this step relies on it: the search that follows has no
  // text and leaves the button on show.
  finder->OnSerachCancel();
  finder->OnSearchName();
  EXPECT_TRUE(finder->SearchButton->activeSelf()) << "an empty search does nothing";
}

TEST_F(GuildScreens_, JoiningStopsAtTenRequestsAndARefusalShowsItsReason) {
  JoinGuildPanel* finder = Finder();
  finder->gameObject()->SetActive(true);
  engine::GameObject* cell = Child(finder->gameObject(), "Row");
  auto* view = cell->AddComponent<GuildDataUIControl>();
  Guild::GuildData target;
  target._id = "t";
  view->SetGuildData(&target);

  // Ten requests are the limit. They may be empty entries, as the number of them is what counts;
  // the refusal comes before anything is sent.
  guilds().QueryAllGuildResult.Requests.assign(10, Guild::GuildData{});
  finder->OnJoin(view);
  EXPECT_EQ(Sent("GuildHandler.Join"), 0u);
  EXPECT_THAT(Boxes(), ElementsAre(Box{"UI_MsgBox_Confirm", "UI_Guild_MaxJoinRequest"}));
  CloseBoxes();

  struct Case {
    const char* error;
    const char* text;
  };
  // The first error code ends in a blank while the expected text key does not, so the code has to
  // be trimmed before the key is built. An error without a text of its own falls back to the
  // general network message.
  for (const Case& c : {Case{"GuildJoinNotAllowError ", "UI_GuildError_GuildJoinNotAllowError"},
                        Case{"Timeout", "UI_MsgBox_NetError"}}) {
    // Nine is the highest count that still lets a request through. It is put back in each round
    // because the finder asks for its list again after a join, and the answer replaces these
    // entries.
    guilds().QueryAllGuildResult.Requests.assign(9, Guild::GuildData{});
    http->errors["GuildHandler.Join"] = c.error;
    const size_t listed = Sent("GuildHandler.QueryAccountJoinRequest");
    finder->OnJoin(view);
    EXPECT_EQ(LastBody("GuildHandler.Join").at("_id"), "t");
    EXPECT_THAT(Boxes(), ElementsAre(Box{"UI_MsgBox_Msg", c.text}));
    EXPECT_EQ(Sent("GuildHandler.QueryAccountJoinRequest"), listed + 1) << "the finder asks again either way";
    CloseBoxes();
  }
}

// A name needs 2 to 10 units. Two characters of three bytes each are two units and pass, although
// they take 6 bytes. Six characters of four bytes each take two units apiece, 12 in all, and are
// refused. Counting bytes or whole characters would get one of these cases wrong.
TEST_F(GuildScreens_, GuildNamesCountSixteenBitUnitsAndRefuseBlanks) {
  struct Case {
    std::string name;
    const char* refusal;
  };
  for (const Case& c : {Case{"", "UI_Guild_NameEmpty"}, Case{"a", "UI_Filter"}, Case{"ab", ""},
                        Case{"abcdefghij", ""}, Case{"abcdefghijk", "UI_Filter"}, Case{"a b", "UI_Filter"},
                        Case{"\xE9\xBE\x8D\xE9\xBE\x8D", ""}, Case{"\xF0\x9F\x90\x89\xF0\x9F\x90\x89\xF0\x9F\x90\x89"
                                                                   "\xF0\x9F\x90\x89\xF0\x9F\x90\x89\xF0\x9F\x90\x89",
                                                                   "UI_Filter"}})
    EXPECT_EQ(CreateGuildPanel::CheckName(c.name), c.refusal) << c.name;
}

TEST_F(GuildScreens_, FoundingChecksTheDiamondsFirstAndSendsTheShownEmblem) {
  ASSERT_TRUE(PublicVariableStaticData::InitStaticData("VARIABLE,VALUE\nCreateGuildGold,500\n", true));
  engine::GameObject* form = Child(mainCanvas->gameObject(), "Create");
  auto* create = form->AddComponent<CreateGuildPanel>();
  create->Name = Widget<engine::InputField>(form, "Name");
  create->Descrition = Widget<engine::InputField>(form, "Desc");
  // Pairs each image field with a sprite name, so one loop fills all three. The names differ so
  // that the joined emblem shows whether the order sign, frame, background was kept.
  for (auto [image, name] : {std::pair{&create->Icon_Sign, "SignA"}, std::pair{&create->Icon_Frame, "FrameB"},
                             std::pair{&create->Icon_Color, "BgC"}}) {
    *image = Widget<engine::Image>(form, name);
    (*image)->sprite = std::make_shared<engine::Sprite>();
    (*image)->sprite->name = name;
  }
  // One diamond short of the price of 500, with the name field still empty: a single box about the
  // diamonds proves that this check comes before the one for the name.
  info().SetGold(499);
  create->OnCreateGuild();
  EXPECT_THAT(Boxes(), ElementsAre(Box{"UI_MsgBox_Confirm", "UI_MsgBox_GoldNotEnoughConfirmBuy"}))
      << "even with an empty name";
  CloseBoxes();

  // Exactly the price is enough. The name passes the local check, so the refusal at the end can
  // only come from the server, and it shows the same text as a local one.
  info().SetGold(500);
  create->Name->SetTextWithoutNotify("Knights");
  create->Descrition->SetTextWithoutNotify("hello");
  http->errors["GuildHandler.Create"] = "NameFilterError";
  create->OnCreateGuild();
  const auto body = LastBody("GuildHandler.Create");
  EXPECT_EQ(body.at("GuildName"), "Knights");
  EXPECT_EQ(body.at("Description"), "hello");
  EXPECT_EQ(body.at("Icon"), "SignA-FrameB-BgC");
  EXPECT_THAT(Boxes(), ElementsAre(Box{"UI_MsgBox_Msg", "UI_Filter"}));
}

// Tests the rule for a member row's three actions as a pure function of viewer, row, guild, member
// list and time, with no panel and no system clock.
TEST(GuildMemberRows, ActionsFollowTheViewersRoleAndHowLongTheLeadersAreAway) {
  const DateTime now(2025, 3, 10, 12, 0, 0);
  auto member = [&](const char* id, std::chrono::minutes away) {
    AccountInfo info;
    info._id = id;
    info.LastLogin = now - std::chrono::duration_cast<DateTime::Ticks>(away);
    return info;
  };
  using std::chrono::minutes;
  // A leader has to be away for more than a week. Exactly seven days is not enough, and one minute
  // more is, so the cases sit on both sides of that line.
  const minutes week = std::chrono::days(7);
  Guild::GuildData guild;
  guild.Leader = "L";
  guild.ViceLeader = "V";
  using A = GuildMemberUIControl::RowActions;
  struct Case {
    const char* viewer;
    const char* row;
    minutes leaderAway, viceAway;
    bool hasVice;
    A actions;  // appoint, inherit, remove
  };
  const minutes more = week + minutes(1);
  // Appointing and removing depend on rank alone: the leader may do both to anyone else, and the
  // vice-leader may do both to an ordinary member. Inheriting is offered on the leader's row once
  // the leader is away too long: first to the vice-leader, and to an ordinary member only if the
  // vice-leader is away too long as well. Without a vice-leader the ordinary member is offered
  // nothing.
  for (const Case& c : {
           Case{"L", "M", week, week, true, A{true, false, true}},
           Case{"L", "V", more, more, true, A{true, false, true}},
           Case{"L", "L", more, more, true, A{false, false, false}},
           Case{"V", "M", more, more, true, A{true, false, true}},
           Case{"V", "L", week, week, true, A{false, false, false}},
           Case{"V", "L", more, minutes(0), true, A{false, true, false}},
           Case{"M", "L", more, minutes(0), true, A{false, false, false}},
           Case{"M", "L", more, more, true, A{false, true, false}},
           Case{"M", "L", more, more, false, A{false, false, false}},
           Case{"M", "V", more, more, true, A{false, false, false}},
       }) {
    std::vector<AccountInfo> members = {member("L", c.leaderAway), member("M", minutes(0))};
    // The vice-leader is appended last, so index 2 below exists only in cases that have one; a
    // case for the row V therefore has to set hasVice.
    if (c.hasVice) members.push_back(member("V", c.viceAway));
    Guild::GuildData shown = guild;
    // The id is cleared together with the member entry, so the guild does not name a vice-leader
    // who is not in the list.
    if (!c.hasVice) shown.ViceLeader.clear();
    const AccountInfo row = std::string(c.row) == "L" ? members[0] : std::string(c.row) == "M" ? members[1] : members[2];
    EXPECT_EQ(GuildMemberUIControl::Actions(c.viewer, row, shown, members, now), c.actions)
        << c.viewer << " on " << c.row << " leader away " << c.leaderAway.count() << " vice " << c.viceAway.count();
  }
}

TEST_F(GuildScreens_, TheInfoViewOffersDismissToALoneLeaderAndCountsDownToMidnight) {
  JoinGuild("acc-1");
  // The view reads the manager's stored results, so the test fills those directly: one member who
  // is the leader, two check-ins today and five yesterday.
  guilds().GuildMembers = AccountInfoList{};
  guilds().GuildMembers->Accounts = {info()};
  guilds().GuildCheckinDataResult = Guild::GuildCheckinDataResult{};
  guilds().GuildCheckinDataResult->AllCheckinList = {"x", "y"};
  guilds().GuildCheckinDataResult->AllLastdayCheckinCount = 5;
  engine::GameObject* root = Child(mainCanvas->gameObject(), "Info");
  auto* panel = root->AddComponent<GuildInfoPanel>();
  panel->LeaveGuildButton = Child(root, "Leave");
  panel->RemoveGuildButton = Child(root, "Dismiss");
  panel->MembersCount = Widget<engine::Text>(root, "Members");
  panel->CheckinCount = Widget<engine::Text>(root, "Today");
  panel->LastCheckinCount = Widget<engine::Text>(root, "Yesterday");
  panel->CheckinTime = Widget<engine::Text>(root, "Time");
  panel->CheckinTimeSlider = Widget<engine::Slider>(root, "Slider");
  // A leader alone gets the dismiss button in place of the leave button. The labels come from the
  // stored results: one member of 30, two entries in today's list, and yesterday's 5.
  panel->RefreshData();
  EXPECT_FALSE(panel->LeaveGuildButton->activeSelf());
  EXPECT_TRUE(panel->RemoveGuildButton->activeSelf());
  EXPECT_EQ(panel->MembersCount->text, "1/30");
  EXPECT_EQ(panel->CheckinCount->text, "2");
  EXPECT_EQ(panel->LastCheckinCount->text, "5");

  guilds().GuildMembers->Accounts.push_back(AccountInfo{});
  panel->RefreshData();
  EXPECT_FALSE(panel->RemoveGuildButton->activeSelf()) << "only a leader alone dismisses";

  // Gives the countdown text visible places for both its numbers. Without this the label would
  // show just the key, and the hours and minutes could not be checked.
  TextSource::Install([](std::string_view key) {
    return key == "UI_Guild_CheckinTime" ? std::string("{0}h{1}m") : std::string(key);
  });
  SetGameTime(DateTime(2025, 3, 4, 23, 30, 0));
  panel->LastUpdateTime = DateTime(2025, 3, 4, 23, 29, 59);
  panel->UpdateCountdown();
  EXPECT_EQ(panel->CheckinTime->text, "0h30m");
  // The slider is the part of the day still left: 30 of 1440 minutes, about 0.02.
  EXPECT_FLOAT_EQ(panel->CheckinTimeSlider->value(), 30.0f / 1440.0f);
}

// A stored list counts as an answer even when it is empty, so an ordinary member is not asked
// again. Once the account is vice-leader, the same stored list no longer holds the query back.
TEST_F(GuildScreens_, AMemberWithAStoredListIsNotAskedButALeaderAlwaysIs) {
  JoinGuild("L");
  guilds().GuildMembers = AccountInfoList{};
  engine::GameObject* root = Child(mainCanvas->gameObject(), "Info");
  auto* panel = root->AddComponent<GuildInfoPanel>();
  panel->QueryMembers();
  EXPECT_EQ(Sent("GuildHandler.QueryAllMember"), 0u);
  account().Guild->ViceLeader = "acc-1";
  panel->QueryMembers();
  EXPECT_EQ(Sent("GuildHandler.QueryAllMember"), 1u);
}

// A guild screen with one view and one button of each kind.
class GuildMainPanel : public GuildScreens_ {
 protected:
  void SetUp() override {
    GuildScreens_::SetUp();
    engine::GameObject* root = Child(mainCanvas->gameObject(), "Guild", false);
    panel = root->AddComponent<GuildPanel>();
    // Adds one child to each of the panel's five lists by way of pointers to them. The child names
    // are what Shown looks up later, so they have to stay in step with the tests.
    for (auto [list, name] : {std::pair{&panel->NoGuildUIs, "Finder"}, std::pair{&panel->GuildUIs, "Info"},
                              std::pair{&panel->NoGuildButtons, "FindButton"},
                              std::pair{&panel->GuildUIButtons, "InfoButton"},
                              std::pair{&panel->GuildUILeaderButtons, "RequestsButton"}})
      list->emplace_back(Child(root, name));
    panel->GuildActivityQuestButton = Child(root, "QuestButton");
    panel->GuildActivitySkillButton = Child(root, "SkillButton");
  }
  // Reads the object's own flag and not that of its parents, so the answer is right even in a test
  // that never activates the screen.
  bool Shown(const char* inName) const { return panel->transform()->Find(inName)->gameObject()->activeSelf(); }
  GuildPanel* panel = nullptr;
};

TEST_F(GuildMainPanel, WithoutAGuildOnlyTheFinderShowsAndAnAcceptedRequestSwitchesAtTheNextPoll) {
  panel->gameObject()->SetActive(true);
  rt().RunFrames(1);
  EXPECT_TRUE(Shown("Finder"));
  EXPECT_TRUE(Shown("FindButton"));
  EXPECT_FALSE(Shown("Info"));
  EXPECT_FALSE(Shown("InfoButton"));
  EXPECT_EQ(Sent("GuildHandler.QueryAllMember"), 1u) << "the first poll goes out at once";
  // Ten seconds after the first poll it is still too early for another one; after eleven more, the
  // second has gone out. The steps of one second keep the frame count equal to the time passed.
  rt().RunFrames(10, 1.0f);
  EXPECT_EQ(Sent("GuildHandler.QueryAllMember"), 1u);
  rt().RunFrames(11, 1.0f);
  EXPECT_EQ(Sent("GuildHandler.QueryAllMember"), 2u);

  // The changed answer has no effect until the next poll fetches it, hence the 21 further seconds
  // before the views are looked at.
  Answer("GuildHandler.QueryAllMember",
         R"({"Guild":{"_id":"g1","GuildName":"Lions","Leader":"L"},"Members":[{"_id":"L"},{"_id":"acc-1"}]})");
  rt().RunFrames(21, 1.0f);
  EXPECT_TRUE(Shown("Info"));
  EXPECT_TRUE(Shown("InfoButton"));
  EXPECT_FALSE(Shown("FindButton"));
  EXPECT_FALSE(Shown("RequestsButton")) << "an ordinary member";
}

TEST_F(GuildMainPanel, LeaderButtonsAndActivityButtonsFollowRoleAndSwitch) {
  root().ActivityManager->ActivityGroupSettingContainer = std::make_shared<ActivityGroupSettingContainer>();
  struct Case {
    const char* vice;
    bool activitiesOn;
  };
  // Two rounds cover both values of two separate conditions: a vice-leader with the activities on,
  // then an ordinary member with them off. The guild is replaced in each round, so the second also
  // shows that buttons are hidden again.
  for (const Case& c : {Case{"acc-1", true}, Case{"", false}}) {
    JoinGuild("L", c.vice);
    if (c.activitiesOn)
      Switches({159});
    else
      Switches({});
    // Called directly on a screen that stays inactive, so no poll can bring in an answer that
    // replaces the guild set above.
    panel->ResetFunctionByGuild();
    EXPECT_TRUE(Shown("Info"));
    EXPECT_EQ(Shown("RequestsButton"), std::string(c.vice) == "acc-1");
    EXPECT_EQ(Shown("QuestButton"), c.activitiesOn);
    EXPECT_EQ(Shown("SkillButton"), c.activitiesOn);
  }
}

TEST(GuildBossScores, TheOwnShareOfBothScores) {
  struct Case {
    int64_t own, other;
    float share;
  };
  // With both scores at 0 the share is 0 and no division by zero takes place. The last case is 3
  // to 1 again, with scores past 32 bits: the own score alone is 6442450944, so a narrower sum
  // would give a wrong share.
  for (const Case& c : {Case{0, 0, 0.0f}, Case{500, 0, 1.0f}, Case{300, 100, 0.75f},
                        Case{int64_t{3} << 31, int64_t{1} << 31, 0.75f}})
    EXPECT_FLOAT_EQ(GuildBossPanel::ScoreShare(c.own, c.other), c.share) << c.own << " " << c.other;
}

TEST_F(GuildScreens_, ABossWidgetShowsTheWaitingRewardOfAClosedBossAndTheOnTimeHoursOfAnOpenOne) {
  engine::GameObject* root = Child(mainCanvas->gameObject(), "BossInfo");
  auto* widget = root->AddComponent<GuildBossInfoUI>();
  widget->Damage = Widget<engine::Text>(root, "Damage");
  widget->OnTimeValue = Widget<engine::Text>(root, "OnTime");
  widget->ValueBarRoot = Child(root, "Bar");
  Guild::GuildBoss::GuildBossData match;
  // The boss is closed in both rounds, so the bar and the on-time label stay hidden. The damage
  // label is used for the waiting reward and disappears when there is none.
  for (bool reward : {true, false}) {
    match.Info.IsCanGetReward = reward;
    widget->SetGuildBossData(match);
    EXPECT_FALSE(widget->ValueBarRoot->activeSelf());
    EXPECT_FALSE(widget->OnTimeValue->gameObject()->activeSelf());
    EXPECT_EQ(widget->Damage->gameObject()->activeSelf(), reward);
  }
  EXPECT_EQ(widget->Damage->text, "UI_GuildBossRewardTitle");
  match.Info.IsOpen = true;
  widget->SetGuildBossData(match);
  EXPECT_TRUE(widget->ValueBarRoot->activeSelf());
  EXPECT_TRUE(widget->OnTimeValue->gameObject()->activeSelf());

  const DateTime start(2025, 3, 4, 10, 0, 0);
  // The limit of 3 hours runs from the start time. After 5 hours the rest stops at 0 instead of
  // going to -2; after an hour and a half, 1.5 hours are left.
  EXPECT_FLOAT_EQ(GuildBossInfoUI::HoursLeft(3, start, DateTime(2025, 3, 4, 15, 0, 0)), 0.0f) << "5 h of a 3 h limit";
  EXPECT_FLOAT_EQ(GuildBossInfoUI::HoursLeft(3, start, DateTime(2025, 3, 4, 11, 30, 0)), 1.5f);
}

// A boss view over a stored match of "Lions" against "Wolves".
class GuildBossView : public GuildScreens_ {
 protected:
  void SetUp() override {
    GuildScreens_::SetUp();
    // The next query time is static and shared by all boss views. Left over from an earlier test,
    // it would keep the first query from going out, so it is cleared both before and after each
    // test.
    GuildBossPanel::NextQueryTime = 0.0f;
    Guild::GuildBoss::GuildBossData match;
    match.Info.GuildName = "Lions";
    match.Enemy.emplace();
    match.Enemy->GuildName = "Wolves";
    auto record = [](const char* id, int64_t total) {
      Guild::GuildBoss::PlayerGuildBossDamage damage;
      damage._id = id;
      damage.Name = id;
      damage.AllDamage = total;
      return damage;
    };
    // The records are stored unsorted and split over both sides, so a correct ranking needs a
    // merge as well as a sort.
    match.EnemyDamages = {record("w1", 50), record("w2", 200)};
    match.Damages = {record("l1", 100)};
    root().GuildBossManager->GuildBossContainer().Data = match;
    // A failed query answers with the stored match.
    http->errors["GuildBossHandler.QueryGuildBossDatas"] = "GuildError";
  }
  void TearDown() override {
    GuildBossPanel::NextQueryTime = 0.0f;
    GuildScreens_::TearDown();
  }
  GuildBossPanel* View() {
    engine::GameObject* root = Child(mainCanvas->gameObject(), "Boss", false);
    return root->AddComponent<GuildBossPanel>();
  }
  // Fills one cell again and again and reads its texts after each fill, giving a line of rank,
  // name and value per entry, such as "1 w2(Wolves) 200".
  std::vector<std::string> Rows(GuildBossPanel* inView) {
    engine::GameObject* cell = Child(inView->gameObject(), "Row");
    auto* item = cell->AddComponent<RankItemUI>();
    item->Name = Widget<engine::Text>(cell, "Name");
    item->Rank = Widget<engine::Text>(cell, "Rank");
    item->Value = Widget<engine::Text>(cell, "Value");
    std::vector<std::string> rows;
    for (int i = 0; i < static_cast<int>(inView->RankDataList.size()); ++i) {
      inView->DisplayRankingItem(cell->transform(), i);
      rows.push_back(item->Rank->text + " " + item->Name->text + " " + item->Value->text);
    }
    return rows;
  }
};

// Entries of both sides are ordered by total alone: 200, 100, 50. The bracket tells which side a
// player belongs to.
TEST_F(GuildBossView, TheRankingMergesBothSidesByTotalWithTheGuildInBrackets) {
  GuildBossPanel* view = View();
  view->DisplayBossInfo();
  EXPECT_THAT(Rows(view), ElementsAre("1 w2(Wolves) 200", "2 l1(Lions) 100", "3 w1(Wolves) 50"));

  // Works on a copy and stores it back whole. The new total, 2147483653, is 5 more than 2 to the
  // power of 31; cut down to 32 signed bits it would turn negative and drop to the last row.
  auto match = *root().GuildBossManager->GuildBossContainer().Data;
  match.Damages[0].AllDamage = (int64_t{1} << 31) + 5;
  root().GuildBossManager->GuildBossContainer().Data = match;
  view->DisplayBossInfo();
  EXPECT_EQ(Rows(view).front(), "1 l1(Lions) 2147483653") << "a total past 32 bits reads in full";
}

// A guild's name is its founder's text: the ranking row shows it as
// written, whatever markup it holds, on either side of the match.
TEST_F(GuildBossView, TheRankingRowsGuildNameIsDrawnAsTextNotMarkup) {
  struct Case {
    const char* own;
    const char* enemy;
  };
  // Covers the own side, the enemy side and both at once, with a closed pair, an opened tag left
  // open, and a closing tag without a start.
  for (const Case& names : {Case{"<b>Lions</b>", "Wolves"}, Case{"Lions", "<color=red>Wolves"},
                            Case{"<size=80>", "</color><i>"}}) {
    SCOPED_TRACE(std::string(names.own) + " / " + names.enemy);
    auto match = *root().GuildBossManager->GuildBossContainer().Data;
    match.Info.GuildName = names.own;
    match.Enemy->GuildName = names.enemy;
    root().GuildBossManager->GuildBossContainer().Data = match;
    GuildBossPanel* view = View();
    view->DisplayBossInfo();
    // The brackets stay outside the converted text: the guild name alone is passed through
    // MarkupText::Plain.
    EXPECT_THAT(Rows(view), ElementsAre("1 w2(" + MarkupText::Plain(names.enemy) + ") 200",
                                        "2 l1(" + MarkupText::Plain(names.own) + ") 100",
                                        "3 w1(" + MarkupText::Plain(names.enemy) + ") 50"));
    view->gameObject()->SetActive(false);
  }
}

TEST_F(GuildBossView, TheMatchIsAskedAtMostOnceInThirtySeconds) {
  GuildBossPanel* view = View();
  view->gameObject()->SetActive(true);
  rt().RunFrames(1);
  EXPECT_EQ(Sent("GuildBossHandler.QueryGuildBossDatas"), 1u);
  view->gameObject()->SetActive(false);
  // Forty frames of a quarter second are 10 seconds, well inside the 30, so the second opening has
  // to make do with the stored match.
  rt().RunFrames(40, 0.25f);
  view->gameObject()->SetActive(true);
  EXPECT_EQ(Sent("GuildBossHandler.QueryGuildBossDatas"), 1u) << "the second opening shows the stored match";
  EXPECT_EQ(view->SelectGuildBossData()->Info.GuildName, "Lions");
  // Another 21 seconds bring the total to 31 since the first query. The view is open this time, so
  // it asks by itself.
  rt().RunFrames(84, 0.25f);
  EXPECT_EQ(Sent("GuildBossHandler.QueryGuildBossDatas"), 2u) << "an open view asks again after 30 s";

  // Right after a sign-in with a guild.
  GuildBossPanel::SetNextQueryTime();
  View()->gameObject()->SetActive(true);
  // Both views read the same static time, so for these 25 seconds neither the new one nor the one
  // still open asks, and the count stays at 2.
  rt().RunFrames(100, 0.25f);
  EXPECT_EQ(Sent("GuildBossHandler.QueryGuildBossDatas"), 2u);
}

TEST(GuildActivityQuestTexts, TimesAndTargets) {
  using std::chrono::hours;
  using std::chrono::minutes;
  using std::chrono::seconds;
  auto ticks = [](auto inDuration) { return std::chrono::duration_cast<DateTime::Ticks>(inDuration); };
  // 51 hours are 2 days and 3 hours, and the parts after the days are padded to two digits.
  EXPECT_EQ(GuildActivityQuestUIPanel::EndTimeText(ticks(hours(51) + minutes(4) + seconds(5))), "2:03:04:05");
  // The cool-down shows minutes and seconds only: 1 hour, 5 minutes and 9 seconds read 05:09, and
  // the hour is not shown.
  EXPECT_EQ(GuildActivityQuestUIPanel::CoolDownText(ticks(hours(1) + minutes(5) + seconds(9))), "05:09");
  EXPECT_EQ(GuildActivityQuestUIPanel::CoolDownText(ticks(seconds(30))), "00:30");
  QuestStaticData quest;
  // The second value takes precedence when it is set. At 0 the target is the first value, 10; once
  // it is 3, the target is 3.
  quest.Value = 10;
  EXPECT_EQ(GuildActivityQuestUIPanel::Target(quest), 10);
  quest.Value2 = 3;
  EXPECT_EQ(GuildActivityQuestUIPanel::Target(quest), 3);
}

// An activity quest window over cached states: a guild quest (row 9), a
// pool of three (rows 1 to 3; row 3 is of the leaders' reset level) and a
// member with no quest of its own.
class GuildActivityQuestWindow : public GuildScreens_ {
 protected:
  void SetUp() override {
    GuildScreens_::SetUp();
    // Pins the clock to the present moment, so the stored states cannot grow older than the 20
    // seconds for which they are used without asking.
    engine::WallClock::Set(engine::WallClock::UtcNow());
    ASSERT_TRUE(PublicVariableStaticData::InitStaticData(
        "VARIABLE,VALUE\nGuildActivityQuestCount,5\nLeaderResetQuestLv,3\n", true));
    // Quest 71 has a target of 10, and 72 a target of 3 through its second value. The activity
    // rows below refer to these ids, so rows 3 and 9 count to 3 while rows 1 and 2 count to 10.
    ASSERT_TRUE(QuestStaticData::InitStaticData("ID,MainType,Type,Value,Value2\n71,3,1,10,0\n72,3,1,10,3\n", true));
    ASSERT_TRUE(GuildActivityQuestStaticData::InitStaticData(
        "ID,QuestID,Level,Type,Score,GuildScore\n1,71,1,0,5,10\n2,71,2,0,5,10\n3,72,3,0,0,20\n9,72,1,1,0,30\n", true));
    JoinGuild("L", "V");
    ::GuildActivityQuest_GuildInfo guild;
    guild.NowQuest = GuildActivityQuestData(9);
    guild.Quests = {GuildActivityQuestData(1), GuildActivityQuestData(2), GuildActivityQuestData(3)};
    // Kept aside so that Select can put the guild's state back after an action has changed the
    // cached one.
    guildState = guild;
    // The guild, member and ranking states are all filled, so the window has what it needs and
    // sends no query of its own.
    quests().GuildActivityQuest_GuildInfo = guild;
    quests().GuildActivityQuest_MemberInfo = ::GuildActivityQuest_MemberInfo{};
    quests().GuildActivityQuestRankData = GuildActivityQuestMemberRankData{};
    engine::GameObject* root = Child(mainCanvas->gameObject(), "Quests", false);
    window = root->AddComponent<GuildActivityQuestUIPanel>();
    window->InfoObject = Child(root, "Info");
    window->GetQuestButton = Child(root, "Get");
    window->ResetQuestButton = Child(root, "Reset");
    window->ReceiveQuestButton = Child(root, "Receive");
    window->GiveUpQuestButton = Child(root, "GiveUp");
    window->NotFinishButton = Child(root, "NotFinish");
    window->ProgressText = Widget<engine::Text>(root, "Progress");
  }
  void TearDown() override {
    GuildActivityQuestStaticData::ClearStaticData();
    QuestStaticData::ClearStaticData();
    GuildScreens_::TearDown();
  }
  ::GuildActivityQuestManager& quests() { return *root().GuildActivityQuestManager; }
  // An action's empty reply moves the caches: put the states back first.
  void Select(int inStaticID) {
    quests().GuildActivityQuest_GuildInfo = guildState;
    window->SetData();
    // Starts from -1 so that a quest missing from the pool is caught by the assertion below,
    // instead of leaving the earlier selection in place.
    window->_Selected = -1;
    // Compares the slot's kind as well as the id, because a quest someone has taken can sit in a
    // slot of its own under the same id as one in the pool.
    for (std::size_t i = 0; i < window->_GuildActivityQuestDataList.size(); ++i)
      if (window->_GuildActivityQuestDataList[i].StaticID == inStaticID &&
          window->_SlotKinds[i] == GuildActivityQuestSlot::Pool)
        window->_Selected = static_cast<int>(i);
    ASSERT_GE(window->_Selected, 0);
    window->RefreshQuestInfo();
  }
  GuildActivityQuestUIPanel* window = nullptr;
  ::GuildActivityQuest_GuildInfo guildState;
};

TEST_F(GuildActivityQuestWindow, TheGuildQuestLeadsThePoolAndAPoolQuestOffersTakeAndReset) {
  window->SetData();
  std::vector<int32_t> ids;
  for (const auto& slot : window->_GuildActivityQuestDataList) ids.push_back(slot.StaticID);
  EXPECT_THAT(ids, ElementsAre(9, 1, 2, 3));
  EXPECT_EQ(window->_SlotKinds.front(), GuildActivityQuestSlot::GuildNow);
  // No request at all: the stored states are still fresh, so the window is built from them alone.
  EXPECT_EQ(Sent("GuildActivityQuestHandler.QueryGuildActivityQuest"), 0u) << "within 20 s the caches answer";
  Select(3);
  // Row 3 leads to quest 72, whose target is 3, and nothing has been done on it yet.
  EXPECT_EQ(window->ProgressText->text, "0/3");
  EXPECT_TRUE(window->GetQuestButton->activeSelf());
  EXPECT_TRUE(window->ResetQuestButton->activeSelf());
  EXPECT_FALSE(window->GiveUpQuestButton->activeSelf());
}

TEST_F(GuildActivityQuestWindow, TakingStopsAtTheWeeksCount) {
  window->SetData();
  Select(1);
  struct Case {
    int32_t count;
    size_t sent;
  };
  // The refused case comes first because it sends nothing and leaves the states alone. The case
  // that sends changes them, and the selection made above would no longer be certain for a round
  // after it. With a limit of 5, a count of 4 is the last that may take a quest.
  for (const Case& c : {Case{5, 0}, Case{4, 1}}) {
    quests().GuildActivityQuest_MemberInfo->QuestCount = c.count;
    window->OnGetQuest();
    EXPECT_EQ(Sent("GuildActivityQuestHandler.MemberGetQeust"), c.sent) << c.count;
    if (c.sent == 0) {
      EXPECT_THAT(Boxes(), ElementsAre(Box{"UI_MsgBox_Msg", "UI_GuildActivityQuest_TimesLimit"}));
    }
    CloseBoxes();
  }
}

TEST_F(GuildActivityQuestWindow, OnlyLeadersResetAQuestOfTheLeadersLevel) {
  window->SetData();
  // Row 3 is of level 3, the level from which a reset is reserved for leaders, and the account is
  // an ordinary member here, so the press sends nothing.
  Select(3);
  window->OnResetQuest();
  EXPECT_EQ(Sent("GuildActivityQuestHandler.ResetQeust"), 0u);
  // The refusal is expected as literal text and not as a text key, so a change of wording has to
  // be made here too.
  EXPECT_THAT(Boxes(), ElementsAre(Box{"UI_MsgBox_Msg", "不是會長"}));
  CloseBoxes();
  account().Guild->ViceLeader = "acc-1";
  // Select runs again after each change of role, since it restores the guild's state and refreshes
  // the buttons.
  Select(3);
  window->OnResetQuest();
  EXPECT_EQ(LastBody("GuildActivityQuestHandler.ResetQeust").at("StaticID"), 3);
  account().Guild->ViceLeader = "V";
  Select(2);
  window->OnResetQuest();
  // The count is a total over the whole test: one reset by the vice-leader and one of the level 2
  // quest by an ordinary member.
  EXPECT_EQ(Sent("GuildActivityQuestHandler.ResetQeust"), 2u) << "a lower quest any member resets";
}

TEST_F(GuildActivityQuestWindow, GivingUpNeedsAnOpenQuest) {
  window->SetData();
  Select(1);
  // The selected quest lies in the pool and the member has taken none, so there is nothing to give
  // up.
  window->OnGiveUpQuest();
  EXPECT_THAT(Boxes(), ElementsAre(Box{"UI_MsgBox_Msg", "沒有進行中的任務"}));
  CloseBoxes();
  GuildActivityQuestData mine(1);
  // Row 1 leads to quest 71 with a target of 10, so a progress of 10 makes the quest complete but
  // not yet handed in.
  mine.QuestData->Value = 10;
  quests().GuildActivityQuest_MemberInfo->NowQuest = mine;
  window->SetData();
  // Select looks in the pool alone, so the member's own quest is chosen by index: the guild's
  // quest is at 0 and the member's follows at 1.
  window->_Selected = 1;
  ASSERT_EQ(window->_SlotKinds[1], GuildActivityQuestSlot::MemberNow);
  window->RefreshQuestInfo();
  EXPECT_TRUE(window->GiveUpQuestButton->activeSelf());
  EXPECT_FALSE(window->NotFinishButton->activeSelf()) << "10 of 10";
  // The give-up button is still on show for a finished quest, so the refusal has to come from the
  // handler. It answers with a box and sends nothing.
  window->OnGiveUpQuest();
  EXPECT_THAT(Boxes(), ElementsAre(Box{"UI_MsgBox_Msg", "任務已完成，不可放棄"}));
  EXPECT_EQ(Sent("GuildActivityQuestHandler.GiveUpQuest"), 0u);
}

TEST_F(GuildActivityQuestWindow, TheRewardButtonOpensTheRankRewardsOfTheTabShown) {
  // The reward window belongs to another group of screens, whose types have to be registered
  // before it can be opened here.
  PVPScreens::RegisterTypes();
  struct Case {
    GuildActivityQuestUIPanel::eRankType tab;
    KingRewardInfoPanel::ERewardType kind;
  };
  for (const Case& c : {Case{GuildActivityQuestUIPanel::eRankType::World,
                             KingRewardInfoPanel::ERewardType::GulidQuestRank_World},
                        Case{GuildActivityQuestUIPanel::eRankType::Guild,
                             KingRewardInfoPanel::ERewardType::GulidQuestRank_Guild}}) {
    window->_eRankType = c.tab;
    window->OnShowReward();
    KingRewardInfoPanel* shown = nullptr;
    ASSERT_TRUE(rt().RunUntil(
        [&] {
          // The panel is asked for only once it reports being shown, so it is OnShowReward that
          // opens it and not the test's own lookup.
          if (KingRewardInfoPanel::IsPanelShow())
            CanvasControl::Instance()->GetPanelAsync<KingRewardInfoPanel>(
                std::string(KingRewardInfoPanel::Name), [&](KingRewardInfoPanel* inPanel) { shown = inPanel; });
          return shown != nullptr;
        },
        120, lobby_testing::kFrame));
    EXPECT_EQ(shown->RewardType, c.kind);
    // Closes the window before the next round, so that the second tab's check cannot be met by the
    // window left from the first.
    shown->OnClose();
  }
}

}  // namespace
