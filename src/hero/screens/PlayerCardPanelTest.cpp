/*
 * Runs the player card and the statistics panel on their shipped templates against scripted server
 * answers. A test first queues a reply or a refusal, then opens the card or presses a button, and
 * waits with a limit for the visible result. The request bodies are compared as well, so a change
 * in the keys sent fails here too. The last test needs no server: it fills the attribute table and
 * compares the panel's texts.
 */
#include "hero/screens/PlayerCardPanel.h"

#include "foundation/core/MarkupText.h"
#include "hero/screens/HeroScreens.h"
#include "hero/screens/PlayerInfoPanel.h"
#include "hero/screens/testing/HeroScreensFixture.h"
#include "net/ConnectionUI.h"
#include "social/FriendManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

using hero_testing::Fill;

// The shipped card with four hero rows; the signed-in account is "me".
class PlayerCardTest : public hero_screens_testing::HeroScreensTest {
 protected:
  // The types are registered before a template is made, and the account id "me" is what the guild
  // cases later compare with the leader. An error key without a text here is deliberate in the
  // refusal checks.
  void SetUp() override {
    HeroScreensTest::SetUp();
    HeroScreens::RegisterTypes();
    Account().Info->_id = "me";
    Texts({{"UI_MsgBox_Msg", "Msg"},
           {"UI_Friend_AskFriendSuccess", "asked"},
           {"UI_Friend_ErrorTargetNotFound", "nobody"},
           {"UI_Guild_LeaderNotChangeGuild", "leader"},
           {"UI_Guild_GuildLeaveRemind", "leave first"},
           {"UI_GuildJonRequest", "join asked"}});
  }

  // A card of Bo with heroes of these ids, as the server answers it.
  void CardReply(const std::vector<std::string>& heroes, const std::string& name = "Bo") {
    // Hero "7" becomes a record with the id "c7". That id must not be empty, because a row shows
    // its level object only for a hero with a record id.
    boost::json::array roles;
    for (const std::string& id : heroes) roles.push_back({{"_id", "c" + id}, {"StaticID", id}, {"Level", 3}});
    // The guild name carries an unclosed tag, so a test can tell plain text from text read as
    // markup.
    boost::json::object card{{"Info", {{"AID", "bo-1"}, {"Name", name}, {"GName", "<b>Oaks"}}}, {"Roles", roles}};
    Reply("AccountHandler.GetPlayerCard", boost::json::serialize(card));
  }
  // Returns null when the callback has not run within the wait, which is how a failed fetch looks
  // to a caller.
  PlayerCardPanel* Open(const std::vector<std::string>* roles = nullptr, const std::string* dbid = nullptr) {
    PlayerCardPanel* shown = nullptr;
    PlayerCardPanel::ShowPanel("bo-1", roles, [&](PlayerCardPanel* panel) { shown = panel; }, dbid);
    Until([&] { return shown != nullptr; }, 2);
    return shown;
  }
  // Judges a row by its level object: SetData turns it on for a hero with a record id, and SetNull
  // turns it off. The result has one entry per template row, in order.
  static std::vector<bool> FilledRows(const PlayerCardPanel* card) {
    std::vector<bool> filled;
    for (const auto& row : card->RoleUIs) filled.push_back(Shown(row->LevelObject));
    return filled;
  }
};

// Opens the card twice, first with both optional arguments and then with neither, to cover the
// request body and the reuse of the panel together.
TEST_F(PlayerCardTest, AFetchSendsOnlyTheKeysGivenAndEmptiesTheRowsBeyondTheHeroes) {
  CardReply({"7", "8"});
  const std::vector<std::string> asked{"7", "8"};
  const std::string dbid = "db2";
  PlayerCardPanel* card = Open(&asked, &dbid);
  ASSERT_NE(card, nullptr);
  boost::json::object body = *http->Last("AccountHandler.GetPlayerCard");
  // Compared as a whole string, so an extra key fails as well as a missing one.
  EXPECT_EQ(boost::json::serialize(body), R"({"CardID":"bo-1","CardDBID":"db2","RoleIDs":["7","8"]})");
  EXPECT_FALSE(ConnectionUI::IsShow()) << "the overlay goes once the card is shown";
  EXPECT_TRUE(CanvasControl::TopCanva()->IsPanelShow(PlayerCardPanel::Name)) << "on the top canvas";
  ASSERT_EQ(card->RoleUIs.size(), 4u);
  EXPECT_EQ(FilledRows(card), (std::vector<bool>{true, true, false, false}));
  EXPECT_EQ(card->AccountSubInfoUI->Name->text, "Bo");
  EXPECT_EQ(card->AccountSubInfoUI->GuildName->text, MarkupText::Plain("<b>Oaks")) << "another player's text";

  // One hero after two: row 1 was filled by the first card and must now be empty, which proves
  // that the rows are reset.
  CardReply({"9"});
  ASSERT_EQ(Open(), card) << "the cached panel takes the new card";
  body = *http->Last("AccountHandler.GetPlayerCard");
  EXPECT_EQ(boost::json::serialize(body), R"({"CardID":"bo-1"})");
  EXPECT_EQ(FilledRows(card), (std::vector<bool>{true, false, false, false}));
}

// The callback stays silent on an error, so Open gives null; the overlay must be gone all the
// same, or the player would be stuck behind it.
TEST_F(PlayerCardTest, AFailedFetchOnlyHidesTheOverlay) {
  Refuse("AccountHandler.GetPlayerCard", "ErrorData");
  EXPECT_EQ(Open(), nullptr);
  EXPECT_FALSE(ConnectionUI::IsShow());
  EXPECT_FALSE(PlayerCardPanel::IsShow());
}

// The name contains a tag on purpose: the request must carry it untouched.
TEST_F(PlayerCardTest, AFriendRequestNamesThePlayerAndTellsHowItWent) {
  CardReply({}, "<i>Bo");
  PlayerCardPanel* card = Open();
  ASSERT_NE(card, nullptr);
  card->SendFriendRequest();
  EXPECT_TRUE(http->Routes("FriendHandler.AskGameFriendByName").empty()) << "no friend data yet: nothing sent";

  // Once the friend data exists, the same call goes through, so the first silence was due to its
  // absence.
  GameControl::Instance()->FriendManager()->GameFriendData.emplace();
  Reply("FriendHandler.AskGameFriendByName", R"({"ok":1})");
  card->SendFriendRequest();
  ASSERT_TRUE(Until([] { return BoxText() == "Msg|asked"; }, 2));
  EXPECT_EQ(std::string(http->Last("FriendHandler.AskGameFriendByName")->at("TargetAID").as_string()), "<i>Bo")
      << "the server is told the name as written";
  // The first box is put away so that the next wait ends on the box of the refusal and not on this
  // one.
  Box()->gameObject()->SetActive(false);

  Refuse("FriendHandler.AskGameFriendByName", "FriendError");
  card->SendFriendRequest();
  ASSERT_TRUE(Until([] { return Box() != nullptr; }, 2));
  // The refusal's id is "refused", giving the key "UI_Friend_refused". No text was set up for it,
  // so the lookup hands back the key itself.
  EXPECT_EQ(BoxText(), "Msg|" + MarkupText::Plain("UI_Friend_refused")) << "the key of the error, unknown here";
}

// One row of the guild table: the leader decides which message the signed-in player gets.
struct JoinCase {
  const char* name;
  std::optional<std::string> leader;  // the guild's leader; none: no guild
  std::string box;
};

class JoinGuildTest : public PlayerCardTest, public ::testing::WithParamInterface<JoinCase> {};

TEST_P(JoinGuildTest, APlayerInAGuildIsToldWhyAndNothingIsSent) {
  const JoinCase& c = GetParam();
  CardReply({});
  PlayerCardPanel* card = Open();
  ASSERT_NE(card, nullptr);
  Account().Guild.emplace();
  // Dereferenced without a check, so a case used with this test must name a leader.
  Account().Guild->Leader = *c.leader;
  card->OnJoinGuild();
  EXPECT_EQ(BoxText(), c.box);
  EXPECT_TRUE(http->Routes("GuildHandler.JoinTargetAccountGuild").empty());
}

// The signed-in account is "me": the first case makes it the leader, the second an ordinary
// member. The lambda uses the case's name as the test's suffix.
INSTANTIATE_TEST_SUITE_P(Cases, JoinGuildTest,
                         ::testing::Values(JoinCase{"Leader", "me", "Msg|leader"},
                                           JoinCase{"Member", "someone", "Msg|leave first"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Covers both answers to a join: the accepted one with its fixed text, and the refused one with
// the text of the error.
TEST_F(PlayerCardTest, AJoinWithoutAGuildAsksByNameAndToastsTheAnswer) {
  CardReply({});
  PlayerCardPanel* card = Open();
  ASSERT_NE(card, nullptr);
  Reply("GuildHandler.JoinTargetAccountGuild", "{}");
  card->OnJoinGuild();
  ASSERT_TRUE(Until([] { return !Toasts().empty(); }, 2));
  EXPECT_EQ(Toasts(), std::vector<std::string>{"join asked"});
  EXPECT_EQ(boost::json::serialize(*http->Last("GuildHandler.JoinTargetAccountGuild")), R"({"TargetAID":"Bo"})");
  EXPECT_TRUE(http->Routes("GuildHandler.QueryAllMember").empty()) << "no guild in the answer: nothing to refresh";

  Refuse("GuildHandler.JoinTargetAccountGuild", "GuildError");
  card->OnJoinGuild();
  // The toast of the accepted join may still be listed, so the refusal is searched for among the
  // toasts instead of comparing the whole list.
  const auto refused = [] {
    const std::vector<std::string> shown = Toasts();
    return std::find(shown.begin(), shown.end(), "refused") != shown.end();
  };
  EXPECT_TRUE(Until(refused, 2)) << "the error text, localized";
}

TEST_F(PlayerCardTest, TheStatisticsPanelCutsWholeNumbersAndFormatsRates) {
  // The values are chosen to tell the formats apart: 12.9 must be cut to 12, while a mastery of
  // 0.125 is 12.5 percent and must round to 13. The LV row is empty, so it adds nothing per level.
  Fill<AttributeStaticData>(
      "ID,ATTACK,DEFENSE,MAX_HP,Strength,Agility,CRT_RATE,VAMPIRE,MASTER_LIGHT,MASTER_FIRE\n"
      "BASE,100,50,1000,12.9,7.5,0.125,0.5,0.125,0.004\nLV,,,,,,,,,\n");
  RoleData hero = OwnHero("7");
  PlayerInfoPanel* panel = Make<PlayerInfoPanel>(std::string(PlayerInfoPanel::Name));
  ASSERT_NE(panel, nullptr);
  // A leftover child under the anchor shows that SetData clears it; a frame is run before
  // counting, since destroyed objects may go only at the end of one.
  engine::GameObject::Create("old row")->transform()->SetParent(panel->AttrAnchor->transform(), false);
  panel->SetData(hero);
  Frames(1);
  EXPECT_EQ(panel->AttrAnchor->transform()->childCount(), 0);
  EXPECT_TRUE(panel->Animator->GetBool("InOut"));
  EXPECT_EQ(panel->Str->text, "12");
  EXPECT_EQ(panel->Agi->text, "7");
  EXPECT_EQ(panel->Cri->text, "12.5%");
  EXPECT_EQ(panel->Vampire->text, "50.0%");
  EXPECT_EQ(panel->Light->text, "13 %");
  EXPECT_EQ(panel->Fire->text, "0 %");
  // The table has no column for attack speed, so this is the value for a hero without one: a rate
  // of 1.
  EXPECT_EQ(panel->Atk_Speed->text, "100.0%");
  // Computed with the same account and flag as the panel uses, then cut in the same way, so the
  // check holds whatever the formula is.
  EXPECT_EQ(panel->FightValue->text, std::to_string(static_cast<int>(hero.FightValue(&Account(), true))));

  panel->OnCancel();
  EXPECT_FALSE(panel->Animator->GetBool("InOut"));
}

}  // namespace
