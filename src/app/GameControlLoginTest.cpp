/*
 * Drives the login stage from its start to GameReady against a scripted server, and checks the
 * panels and boxes shown, the requests sent and the ids saved. A test first sets the edition, the
 * saved ids and the server's answers, then starts the stage, then steps frames with Until or
 * Frames while it presses the buttons of whatever is shown. The server object keeps the requests
 * it received, so a test can read them back by route afterwards. The saved ids, MiscSetting, the
 * login hooks and the SDK controls are reached through static calls, so they are arranged before
 * the code that reads them runs. The parameterized suites send one flow through a table of errors
 * or editions.
 */
#include "app/GameControl.h"
#include "app/GameServices.h"
#include "events/BusinessActivityManager.h"

#include "engine/platform/SocialNetworkSDK.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Runtime.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/ShippedContent.h"
#include "sdk/FBHelper.h"
#include "sdk/HaldenControl.h"
#include "sdk/LocalNotificationNew.h"
#include "sdk/MobileAdsControl.h"
#include "sdk/PublisherSDKDesktopFakes.h"
#include "sdk/SocialControl.h"
#include "sdk/VerrinControl.h"
#include "sdk/screens/HaldenContractPanel.h"
#include "sdk/screens/HaldenLoginPanel.h"
#include "sdk/screens/SdkScreens.h"
#include "sdk/screens/VerrinLoginPanel.h"
#include "startup/screens/AccountInfoListPanel.h"
#include "startup/screens/AccountSelectPanel.h"
#include "startup/screens/ServerSelectPanel.h"
#include "startup/testing/LoginFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

using engine::testing::LogCapture;
using login_testing::ScriptedServer;

namespace {

// Base of the fixtures below: adds the canvases the panels appear on, a shortcut for a saved
// account and two readers for recorded request bodies.
class LoginStage : public login_testing::LoginTest {
 protected:
  void SetUp() override {
    LoginTest::SetUp();
    Canvases();
  }

  // A later start on server 1, whose account the device saved.
  void SavedAccount(const std::string& id) {
    // The server id goes first because the account id is kept per server (for server 3 under the
    // key AID_3). In the other order the id would land under whichever server was saved before.
    GameControl::SetSavedDBID("1");
    GameControl::SetSavedID(id);
  }

  // Gives the reported steps in sending order. Both at() and as_string() throw, so a log request
  // without a text LoginStep fails the test instead of being skipped.
  std::vector<std::string> LoginSteps() const {
    std::vector<std::string> steps;
    for (const auto& sent : server->Requests("AccountHandler.LoginLog"))
      steps.emplace_back(sent.body.at("LoginStep").as_string());
    return steps;
  }

  // Gives an empty string for a missing key and for a value that is not text, so a comparison with
  // "" accepts an absent field as well as an empty one. The is_string test has to come first,
  // because get_string does not check the kind.
  static std::string Text(const boost::json::object& body, const char* key) {
    const boost::json::value* value = body.if_contains(key);
    return value && value->is_string() ? std::string(value->get_string()) : std::string();
  }
};

// The empty name given to SignInAs is what makes the account count as new: the stage then asks for
// a name and holds GameReady back until it has one.
TEST_F(LoginStage, AFirstStartAsksHowToSignInNamesTheNewAccountAndIsReadyAFrameAfterTheSetUp) {
  Servers({Server("1")});
  SignInAs("a1", "");
  GameControl* game = StartLoginStage();

  // Global edition, nothing saved or bound: the player says how to sign in.
  ASSERT_TRUE(Until([] { return Shown<AccountSelectPanel>() != nullptr; }));
  EXPECT_TRUE(server->Requests("AccountHandler.Login").empty());
  Shown<AccountSelectPanel>()->OnNormal();
  // No frame is stepped between the press and these checks, so the login has to be sent and
  // answered, and the name box opened, within the OnNormal call itself.
  const auto logins = server->Requests("AccountHandler.Login");
  ASSERT_EQ(logins.size(), 1u);
  EXPECT_EQ(Text(logins[0].body, "AID"), "");
  EXPECT_EQ(Text(logins[0].body, "DBID"), "1");

  ASSERT_TRUE(Shown<InputBox>()) << "a new account is asked for its name";
  EXPECT_TRUE(game->IsNewAccount);
  EXPECT_EQ(GameControl::SavedDBID(), "1");
  EXPECT_EQ(GameControl::SavedID(), "a1");
  Frames(3);
  EXPECT_FALSE(game->GameReady) << "no name yet";

  // Opened before the name is entered, so that the set-up's log line, expected one frame later,
  // falls inside the capture.
  LogCapture log;
  ASSERT_TRUE(EnterName("Ann"));
  EXPECT_EQ(Text(server->Requests("AccountHandler.SetName").at(0).body, "Name"), "Ann");
  int frames = 0;
  // Counts the frames until the set-up logs its line. The count would be 0 if the set-up ran
  // inside EnterName, and the limit of 5 ends the loop if the line does not come.
  while (!log.Contains("[GameControl] after-login set-up") && frames < 5) {
    Frames(1);
    ++frames;
  }
  EXPECT_EQ(frames, 1) << "the stage sees the name on its next frame";
  // The set-up and GameReady are one frame apart: still false in the frame that logs the set-up,
  // true after the next. Code that waits for GameReady can therefore rely on the set-up having
  // run.
  EXPECT_FALSE(game->GameReady);
  Frames(1);
  EXPECT_TRUE(game->GameReady);
  EXPECT_THAT(LoginSteps(), ::testing::Contains("Logined"));
}

// One refusal of a name: the error id the server answers with and the text key the box has to show
// for it.
struct RefusedName {
  const char* errorID;
  const char* text;
};
// GoogleTest finds PrintTo by the argument's namespace, so it has to stay beside the struct;
// without it a failing case would be printed as raw bytes.
void PrintTo(const RefusedName& c, std::ostream* os) { *os << c.errorID; }

class NameRefused : public LoginStage, public ::testing::WithParamInterface<RefusedName> {};

TEST_P(NameRefused, ShowsItsTextAndAsksAgain) {
  SavedAccount("a1");
  Servers({Server("1")});
  SignInAs("a1", "");
  int asked = 0;
  // Answers by call count: "Ann" makes asked 1 and is refused, "Bea" makes it 2 and is echoed back
  // as the account's name. The later check for "Bea" thus shows that the second entry was the one
  // sent.
  server->On("AccountHandler.SetName", [&](const boost::json::object& body) {
    if (++asked == 1) return ScriptedServer::Answer(WWWError(GetParam().errorID, "no"));
    return ScriptedServer::Answer(boost::json::object{{"_id", "a1"}, {"Name", body.at("Name")}});
  });
  GameControl* game = StartLoginStage();

  ASSERT_TRUE(EnterName("Ann"));
  MessageBoxControl* box = OpenBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(BoxText(box), GetParam().text);
  // The name box is closed while the error box is open and comes back only after OK, so the two do
  // not compete for the player's input.
  EXPECT_EQ(Shown<InputBox>(), nullptr);
  box->OnOKButtonClick();
  ASSERT_TRUE(EnterName("Bea"));
  ASSERT_TRUE(Until([&] { return game->GameReady; }));
  EXPECT_EQ(game->AccountData()->Info->Name, "Bea");
  EXPECT_EQ(asked, 2);
}

// NameDuplicate and NameFilter have texts of their own, while E0001 gets the general set-name
// failure. The error id also becomes part of the test's name, so it must be unique in the table
// and hold only characters allowed there.
INSTANTIATE_TEST_SUITE_P(Errors, NameRefused,
                         ::testing::Values(RefusedName{"NameDuplicate", "UI_NameDuplicate"},
                                           RefusedName{"NameFilter", "UI_Filter"},
                                           RefusedName{"E0001", "UI_Name_SetFailed"}),
                         [](const auto& info) { return std::string(info.param.errorID); });

// One way for the login to fail. breakServer replaces the answer of a single route and leaves the
// rest of the script working.
struct Failure {
  const char* name;
  std::function<void(ScriptedServer&)> breakServer;
};
void PrintTo(const Failure& c, std::ostream* os) { *os << c.name; }

class LoginFailure : public LoginStage, public ::testing::WithParamInterface<Failure> {};

// Whatever fails on the way, the player is told and the stage starts over at
// the server list once the box is answered; nothing waits for an answer
// that cannot come.
TEST_P(LoginFailure, ShowsTheNetworkErrorAndRetriesFromTheServerList) {
  SavedAccount("a1");
  Servers({Server("1")});
  SignInAs("a1", "Ann");
  // Has to follow Servers and SignInAs: they script the good answers, and the later script for a
  // route is the one that counts.
  GetParam().breakServer(*server);
  GameControl* game = StartLoginStage();

  ASSERT_TRUE(Until([] { return OpenBox() != nullptr; }));
  MessageBoxControl* box = OpenBox();
  EXPECT_EQ(BoxText(box), "UI_MsgBox_NetError");
  EXPECT_EQ(box->TitleText->text, "UI_MsgBox_Confirm");
  EXPECT_FALSE(box->CancelButton->activeSelf());
  Frames(10);
  EXPECT_FALSE(game->GameReady);
  // Counted while the box is still unanswered, so the comparison at the end measures only what the
  // OK press sets off.
  const std::size_t listsAsked = server->Requests("AccountHandler.GetDBList").size();

  // The good answers are put back before OK is pressed, because the retry may send its first
  // request during the press.
  Servers({Server("1")});
  SignInAs("a1", "Ann");
  box->OnOKButtonClick();
  ASSERT_TRUE(Until([&] { return game->GameReady; }));
  // Exactly one more list request, also in the cases where the list was fine and the sign-in
  // failed: the retry goes back to the server list and does not merely repeat the login.
  EXPECT_EQ(server->Requests("AccountHandler.GetDBList").size(), listsAsked + 1);
}

// The broken answer stays in force for repeated requests. EmptyAccountList depends on that: the
// first empty list leads to a second login as a new game, and only the empty answer to that one
// brings up the error box.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoginFailure,
    ::testing::Values(
        Failure{"ServerListError", [](ScriptedServer& s) { s.Error("AccountHandler.GetDBList", "Down"); }},
        Failure{"EmptyServerList", [](ScriptedServer& s) { s.Json("AccountHandler.GetDBList", {{"Infos", boost::json::array{}}}); }},
        Failure{"SignInError", [](ScriptedServer& s) { s.Error("AccountHandler.Login", "Down"); }},
        Failure{"EmptyAccountList", [](ScriptedServer& s) { s.Json("AccountHandler.Login", {{"Accounts", boost::json::array{}}}); }}),
    [](const auto& info) { return std::string(info.param.name); });

// One edition and one refusal, with the path expected from it. The met list is compared whole, so
// an extra box fails as surely as a missing one. A null sdkSignIn means that no SDK call is
// counted for the row.
struct RefusedSavedAccount {
  const char* name;
  GameArea edition;
  const char* errorID;
  // What the player met on the way to the lobby, in order: the boxes by
  // their text, and "choice" for each answer to the edition's account
  // choice (a new game, Korea's guest, the SouthAsia SDK's user).
  std::vector<std::string> met;
  // The publisher SDK's sign-in call, asked once more after the refusal.
  const char* sdkSignIn;
};
void PrintTo(const RefusedSavedAccount& c, std::ostream* os) { *os << c.name; }

// Plays the player: the test calls Answer once a frame, and met records the boxes and choices in
// the order they were answered.
class SavedAccountRefused : public LoginStage, public ::testing::WithParamInterface<RefusedSavedAccount> {
 protected:
  // The player answers whatever the login shows: the terms, the choice, the
  // server and every box (OK).
  void Answer() {
    // These are separate ifs and not an else chain, since one press may bring up the next panel at
    // once. Boxes come last, so a warning raised by a choice is recorded after it: "choice", then
    // "UI_Account_GuestLogoutWarning".
    if (auto* terms = Shown<HaldenContractPanel>()) {
      terms->Toggle1->SetIsOn(true);
      terms->Toggle2->SetIsOn(true);
      terms->OnConfirm();
    }
    if (auto* choice = Shown<HaldenLoginPanel>()) Choose([&] { choice->OnGuestLogin(); });
    if (auto* choice = Shown<AccountSelectPanel>()) Choose([&] { choice->OnNormal(); });
    if (auto* user = Shown<VerrinLoginPanel>()) Choose([&] { user->OnOK(); });
    // The picker can be on screen before a server is selected, so it is confirmed only once
    // SelectDBInfo is set. This step is not recorded in met.
    if (auto* picker = Shown<ServerSelectPanel>(); picker && GameControl::Instance()->SelectDBInfo) picker->OnConfirm();
    if (MessageBoxControl* box = OpenBox()) {
      // The text is read before the press, because OK may close the box or put another one in its
      // place.
      met.push_back(BoxText(box));
      box->OnOKButtonClick();
    }
  }
  void Choose(const std::function<void()>& press) {
    // Recorded ahead of the press, so the entry stands before anything the press brings about.
    met.emplace_back("choice");
    press();
  }
  std::vector<std::string> met;
};

// The server refused the account this device saved, or no longer knows it
// (a wiped server, a secret it dropped): the player is told which, and the
// login goes on by the account choice a first start shows; the refused
// login never goes out again.
TEST_P(SavedAccountRefused, LeadsToTheAccountChoiceAndNeverToTheSameLoginAgain) {
  const RefusedSavedAccount& c = GetParam();
  SdkScreens::RegisterTypes();
  MiscSetting::Instance().GameArea = c.edition;
  PublisherSDKDesktopFakes::Install(PublisherSDKDesktopFakes::User{"u1", "Una"});
  // The SDK's user is the one the account was saved for.
  engine::PlayerPrefs::SetString(TaskelSDKControl::TaskelIDKey, "u1");
  if (c.edition == GameArea::Taskel) {
    // The Taskel SDK is started ahead of the login stage, and the two frames leave time for its
    // answer before the stage begins.
    TaskelSDKControl::OnInit([](bool) {});
    Frames(2);
  }
  SavedAccount("a1");
  Servers({Server("1")});
  int logins = 0;
  // Only the first login is refused; the second succeeds as a different account, n1. The saved id
  // at the end therefore tells which of the two logins was kept.
  server->On("AccountHandler.Login", [&](const boost::json::object&) {
    if (++logins == 1) return ScriptedServer::Answer(WWWError(c.errorID, "refused"));
    return ScriptedServer::Answer(Account("n1", "Nia"));
  });
  GameControl* game = StartLoginStage();
  // The limit turns a login that gets stuck into a failed assertion, whose message lists what the
  // player had met up to then.
  for (int frame = 0; frame < 1500 && !game->GameReady; ++frame) {
    Answer();
    Frames(1);
  }
  ASSERT_TRUE(game->GameReady) << ::testing::PrintToString(met);
  EXPECT_EQ(met, c.met);
  const auto sent = server->Requests("AccountHandler.Login");
  // One refused login and one new one, no more. The AID check alone would not be enough: a
  // SouthAsia login carries the SDK's user and an empty AID, so a plain repeat would pass it.
  // Comparing the whole bodies catches that repeat.
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_NE(boost::json::serialize(sent[0].body), boost::json::serialize(sent[1].body));
  EXPECT_NE(Text(sent[1].body, "AID"), "a1") << "the refused account is not named again";
  if (c.sdkSignIn) EXPECT_EQ(engine::JavaBridge::RecordsOf(c.sdkSignIn).size(), 2u);
  EXPECT_EQ(GameControl::SavedID(), "n1");
  PublisherSDKDesktopFakes::SetUser(std::nullopt);
}

// The Taskel rows hold only the refusal, as that SDK signs in again without a panel for Answer to
// press. The SouthAsia rows start with a choice because its user panel comes before the first
// login too. In Global the new-game warning follows a refused account but not an unknown one.
INSTANTIATE_TEST_SUITE_P(
    Editions, SavedAccountRefused,
    ::testing::Values(
        // A new game leaves the refused account behind: the player is warned.
        RefusedSavedAccount{"GlobalRefused", GameArea::Global, "LoginError",
                            {"UI_Login_Refused", "choice", "UI_Account_GuestLogoutWarning"}, nullptr},
        RefusedSavedAccount{"GlobalUnknown", GameArea::Global, "NoAccount", {"UI_Login_NoAccount", "choice"}, nullptr},
        // A later start signs the saved account in without the choice.
        RefusedSavedAccount{"KoreaRefused", GameArea::Korea, "LoginError",
                            {"UI_Login_Refused", "choice", "UI_Login_NoBinding"}, nullptr},
        RefusedSavedAccount{"KoreaUnknown", GameArea::Korea, "NoAccount",
                            {"UI_Login_NoAccount", "choice", "UI_Login_NoBinding"}, nullptr},
        RefusedSavedAccount{"TaskelRefused", GameArea::Taskel, "LoginError", {"UI_Login_Refused"}, "StartLogin"},
        RefusedSavedAccount{"TaskelUnknown", GameArea::Taskel, "NoAccount", {"UI_Login_NoAccount"}, "StartLogin"},
        RefusedSavedAccount{"SouthAsiaRefused", GameArea::SouthAsia, "LoginError",
                            {"choice", "UI_Login_Refused", "choice"}, "Login"},
        RefusedSavedAccount{"SouthAsiaUnknown", GameArea::SouthAsia, "NoAccount",
                            {"choice", "UI_Login_NoAccount", "choice"}, "Login"}),
    [](const auto& info) { return std::string(info.param.name); });

// Saying No to the warning keeps the player at the account choice; nothing
// goes out until a choice is made.
TEST_F(LoginStage, NoToTheNewGameWarningGoesBackToTheAccountChoice) {
  SavedAccount("a1");
  Servers({Server("1")});
  // The refusal stays in force for later logins, so one sent by mistake would not get through
  // either and would show in the count at the end.
  server->Error("AccountHandler.Login", "LoginError");
  StartLoginStage();
  ASSERT_TRUE(Until([] { return OpenBox() != nullptr; }));
  OpenBox()->OnOKButtonClick();
  ASSERT_TRUE(Until([] { return Shown<AccountSelectPanel>() != nullptr; }));
  // The new-game choice does not send a login yet: with a refused account still saved, it first
  // opens the warning.
  Shown<AccountSelectPanel>()->OnNormal();
  ASSERT_TRUE(Until([] { return OpenBox() != nullptr; }));
  EXPECT_EQ(BoxText(OpenBox()), "UI_Account_GuestLogoutWarning");
  OpenBox()->OnCancelClick();
  ASSERT_TRUE(Until([] { return Shown<AccountSelectPanel>() != nullptr; }));
  // Gives an unwanted login thirty frames to appear. The single request counted is the one refused
  // at the start.
  Frames(30);
  EXPECT_EQ(server->Requests("AccountHandler.Login").size(), 1u);
}

// The Korea edition's refused login brings its login choice back, and so
// does one whose answer was lost, whose credential the server may have
// taken: each new login carries the fresh credential of a new sign-in,
// never one that went out before.
TEST_F(LoginStage, KoreaOffersTheLoginChoiceAgainAfterARefusalAndAfterALostAnswer) {
  SdkScreens::RegisterTypes();
  MiscSetting::Instance().GameArea = GameArea::Korea;
  Servers({Server("1")});
  engine::GoogleSignIn::ScriptUser("Gwen", "g-1234");
  int logins = 0;
  // Three logins, three outcomes: a refusal from the server, a connection error that leaves the
  // outcome unknown, and an account.
  server->On("AccountHandler.Login", [&](const boost::json::object&) {
    ++logins;
    if (logins == 1) return ScriptedServer::Answer(WWWError("LoginError", "refused"));
    if (logins == 2) return ScriptedServer::Answer(WWWError(WWWError::WWW_ERROR, "the connection closed"));
    return ScriptedServer::Answer(Account("k1", "Kim"));
  });
  GameControl* game = StartLoginStage();
  // The terms are accepted once, before the loop. The rounds wait for the login choice without
  // confirming them again, so a failure must lead back to the choice and not to the terms.
  ASSERT_TRUE(Until([] { return Shown<HaldenContractPanel>() != nullptr; }));
  Shown<HaldenContractPanel>()->Toggle1->SetIsOn(true);
  Shown<HaldenContractPanel>()->Toggle2->SetIsOn(true);
  Shown<HaldenContractPanel>()->OnConfirm();

  // Each entry is the box expected after that round's login, in step with the answers scripted
  // above. The empty entry is the round that succeeds, which leaves the loop before waiting for a
  // box.
  for (const char* failure : {"UI_Login_Refused", "UI_MsgBox_NetError", ""}) {
    SCOPED_TRACE(failure);
    ASSERT_TRUE(Until([] { return Shown<HaldenLoginPanel>() != nullptr; })) << "the login choice";
    Shown<HaldenLoginPanel>()->OnGoogleSignIn();
    ASSERT_TRUE(Until([] { return Shown<ServerSelectPanel>() && GameControl::Instance()->SelectDBInfo; }));
    Shown<ServerSelectPanel>()->OnConfirm();
    if (*failure == '\0') break;
    ASSERT_TRUE(Until([] { return OpenBox() != nullptr; }));
    EXPECT_EQ(BoxText(OpenBox()), failure);
    OpenBox()->OnOKButtonClick();
  }
  ASSERT_TRUE(Until([&] { return game->GameReady; }));
  const auto sent = server->Requests("AccountHandler.Login");
  ASSERT_EQ(sent.size(), 3u);
  // A set drops duplicates, so a size of 3 proves that the three tokens differ. A login without a
  // token would add an empty string, which the last check rules out.
  std::set<std::string> tokens;
  for (const auto& login : sent) {
    EXPECT_EQ(Text(login.body, "GoogleID"), "g-1234");
    tokens.insert(Text(login.body, "GoogleToken"));
  }
  EXPECT_EQ(tokens.size(), 3u) << "three sign-ins, three credentials";
  EXPECT_FALSE(tokens.contains(""));
}

// Every box of the login stage has its text in each shipped language.
TEST_F(LoginStage, TheLoginStagesBoxTextsAreInEveryShippedLanguage) {
  for (const char* language : {"ENG", "CHS"}) {
    const std::string texts = engine::testing::ShippedText(std::string("StaticData/Text/") + language + ".txt");
    // The key is searched with a line break before it and an @ after it, so that it matches a
    // whole key at the start of a line and not a part of a longer one.
    for (const char* key : {"UI_Login_Refused", "UI_Login_NoAccount", "UI_Account_GuestLogoutWarning", "UI_MsgBox_NetError", "UI_NameDuplicate", "UI_Filter",
                            "UI_Name_SetFailed", "UI_InputBox"})
      EXPECT_NE(texts.find("\n" + std::string(key) + "@"), std::string::npos) << language << " " << key;
  }
}

// Calls the callback directly with two nulls, without starting the stage. The box has to be open
// when the call returns, as no frame is stepped.
TEST_F(LoginStage, AnAnswerWithNeitherErrorListNorAccountIsAnError) {
  GameControl* game = Game();
  game->LoginGameServerCallback(nullptr, nullptr);
  ASSERT_NE(OpenBox(), nullptr);
  EXPECT_EQ(BoxText(OpenBox()), "UI_MsgBox_NetError");
}

// Only an account picked in the chooser moves the saved server; a reply that
// leaves the account's server out must not move the player's choice to the
// default server.
TEST_F(LoginStage, ASignInKeepsThePickedServerWhenTheReplyNamesNone) {
  GameControl::SetSavedDBID("2");
  GameControl::SetSavedID("a1");
  Servers({Server("1"), Server("2")});
  // The account in this reply has no DBID, so the saved server can only remain "2" if the login
  // keeps the player's pick.
  server->Json("AccountHandler.Login", {{"Info", {{"_id", "a1"}, {"Name", "Ann"}}}, {"CUID", "5a1"}});
  GameControl* game = StartLoginStage();

  ASSERT_TRUE(Until([] { return Shown<ServerSelectPanel>() && GameControl::Instance()->SelectDBInfo; }));
  Shown<ServerSelectPanel>()->OnConfirm();
  ASSERT_TRUE(Until([&] { return game->GameReady; }));
  EXPECT_EQ(GameControl::SavedDBID(), "2");
  EXPECT_EQ(GameControl::SavedID(), "a1");
  // Switches the saved server to read the other slot: SavedID answers for the current server, so a
  // wrongly saved "a1" would turn up here.
  GameControl::SetSavedDBID("1");
  EXPECT_EQ(GameControl::SavedID(), "") << "nothing saved for the default server";
}

TEST_F(LoginStage, TheChosenAccountSignsInOnItsOwnServerAndIsSavedThere) {
  // The account is saved under server 1, while the list below places it on server 3. The two
  // differ on purpose, to show which server the second login uses.
  SavedAccount("a2");
  Servers({Server("1")});
  int logins = 0;
  server->On("AccountHandler.Login", [&](const boost::json::object&) {
    // The first login is answered with a list to choose from, the second with the account itself
    // on server 3.
    if (++logins == 1) {
      boost::json::array accounts{boost::json::object{{"_id", "a1"}, {"DBID", "1"}, {"Name", "A"}},
                                  boost::json::object{{"_id", "a2"}, {"DBID", "3"}, {"Name", "B"}}};
      return ScriptedServer::Answer(boost::json::object{{"Accounts", std::move(accounts)}});
    }
    return ScriptedServer::Answer(Account("a2", "B", "3"));
  });
  GameControl* game = StartLoginStage();

  ASSERT_TRUE(Until([] { return Shown<AccountInfoListPanel>() != nullptr; }));
  AccountInfoListPanel* list = Shown<AccountInfoListPanel>();
  ASSERT_TRUE(list->SelectAccount);
  EXPECT_EQ(list->SelectAccount->_id, "a2") << "the saved account is preselected";
  list->OnConfirm();

  // Read without stepping a frame, so OnConfirm itself has to send the second login. Its DBID "3"
  // comes from the picked entry, though the server list holds only "1".
  const auto sent = server->Requests("AccountHandler.Login");
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(Text(sent[1].body, "AID"), "a2");
  EXPECT_EQ(Text(sent[1].body, "DBID"), "3");
  ASSERT_TRUE(Until([&] { return game->GameReady; }));
  EXPECT_EQ(GameControl::SavedDBID(), "3");
  EXPECT_EQ(GameControl::SavedID(), "a2");
  EXPECT_EQ(engine::PlayerPrefs::GetString("AID_3"), "a2");
}

// An empty account list leaves nothing to choose: the login goes on at once
// as a new game on the chosen server (no account id), and only a second
// empty list in a row is an error.
TEST_F(LoginStage, AnEmptyAccountListGoesOnAsANewGame) {
  // Server 2 is saved but no account, so the stage asks for the server and then for the way to
  // sign in.
  GameControl::SetSavedDBID("2");
  Servers({Server("1"), Server("2")});
  int logins = 0;
  server->On("AccountHandler.Login", [&](const boost::json::object&) {
    if (++logins == 1) return ScriptedServer::Answer(boost::json::object{{"Accounts", boost::json::array{}}});
    return ScriptedServer::Answer(Account("n1", "Nia", "2"));
  });
  GameControl* game = StartLoginStage();
  ASSERT_TRUE(Until([] { return Shown<ServerSelectPanel>() && GameControl::Instance()->SelectDBInfo; }));
  Shown<ServerSelectPanel>()->OnConfirm();
  ASSERT_TRUE(Until([] { return Shown<AccountSelectPanel>() != nullptr; }));
  Shown<AccountSelectPanel>()->OnNormal();

  ASSERT_TRUE(Until([&] { return game->GameReady; }));
  // Nothing is pressed between the two logins: the second follows from the empty list by itself,
  // without an account id and still on server 2. No box may be left open either, as one empty list
  // is not an error.
  const auto sent = server->Requests("AccountHandler.Login");
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(Text(sent[1].body, "AID"), "");
  EXPECT_EQ(Text(sent[1].body, "DBID"), "2");
  EXPECT_EQ(OpenBox(), nullptr);
  EXPECT_EQ(GameControl::SavedID(), "n1");
}

TEST_F(LoginStage, KoreaAsksForTheTermsAndTheChoiceThenSignsInAsTheChosenGuest) {
  SdkScreens::RegisterTypes();
  MiscSetting::Instance().GameArea = GameArea::Korea;
  Servers({Server("1")});
  SignInAs("k1", "Kim");
  GameControl* game = StartLoginStage();

  ASSERT_TRUE(Until([] { return Shown<HaldenContractPanel>() != nullptr; }));
  HaldenContractPanel* terms = Shown<HaldenContractPanel>();
  terms->Toggle1->SetIsOn(true);
  terms->Toggle2->SetIsOn(true);
  terms->OnConfirm();
  ASSERT_TRUE(Until([] { return Shown<HaldenLoginPanel>() != nullptr; }));
  EXPECT_EQ(Shown<ServerSelectPanel>(), nullptr) << "the server comes after the choice";
  Shown<HaldenLoginPanel>()->OnGuestLogin();
  // The guest choice opens its warning within the press, and the login goes on only after OK.
  ASSERT_EQ(BoxText(OpenBox()), "UI_Login_NoBinding");
  OpenBox()->OnOKButtonClick();

  // Korea shows even a single server and waits for the confirmation.
  ASSERT_TRUE(Until([] { return Shown<ServerSelectPanel>() && GameControl::Instance()->SelectDBInfo; }));
  // Ten frames with the picker open and a server already selected: the selection alone must not
  // send the login.
  Frames(10);
  EXPECT_TRUE(server->Requests("AccountHandler.Login").empty());
  Shown<ServerSelectPanel>()->OnConfirm();
  ASSERT_TRUE(Until([&] { return game->GameReady; }));
  EXPECT_EQ(Shown<AccountSelectPanel>(), nullptr);
  const auto sent = server->Requests("AccountHandler.Login");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(Text(sent[0].body, "AID"), "");
  EXPECT_FALSE(Text(sent[0].body, "DeviceID").empty()) << "a guest signs in by the device";
}

TEST_F(LoginStage, TheSetUpAfterLoginReportsAndAddsTheLoginServices) {
  // Set before the stage starts, as in the other test that checks what the analytics report.
  MiscSetting::Instance().TapDB_AppKey = "key";
  SavedAccount("a1");
  Servers({Server("1")});
  SignInAs("a1", "Ann");
  // No server chosen by the time the set-up reports it.
  server->On("AccountHandler.Login", [](const boost::json::object&) {
    // Clears the selection while the login is being answered, so the set-up has to take the server
    // it reports from NetworkSetting's IP.
    GameControl::Instance()->SelectDBInfo.reset();
    return ScriptedServer::Answer(Account("a1", "Ann"));
  });
  std::vector<std::string> calls;
  // A reference to the hooks in use, so they are replaced in place. This has to be done before the
  // stage starts, since the set-up after login calls them.
  auto& hooks = LoginServices::Current();
  hooks.ActivityManager.QueryAcivitySettings = [&] { calls.push_back("activities"); };
  hooks.WorldBoss.QueryWorldBossDatas = [&] { calls.push_back("world boss"); };
  hooks.AdModManager.Start = [&] { calls.push_back("ads start"); };
  hooks.BusinessActivityManager.QueryFirstFailGameRecord = [&] { calls.push_back("first fail record"); };
  // False means the reward has not been had, which is why the rewards query is expected as the
  // last call.
  hooks.BusinessActivityManager.FirstFailGameRecord = [] { return false; };
  hooks.BusinessActivityManager.QueryFirstFailGameRewardTable = [&] { calls.push_back("first fail rewards"); };
  LogCapture log;
  GameControl* game = StartLoginStage();
  ASSERT_TRUE(Until([&] { return game->GameReady; }));

  // ElementsAre checks the order and the number of calls, so a hook called twice or out of turn
  // fails as well.
  EXPECT_THAT(calls, ::testing::ElementsAre("activities", "world boss", "ads start", "first fail record",
                                            "first fail rewards"));
  EXPECT_TRUE(log.Contains("[AnalysisEventManager] server " + NetworkSetting::Instance().IP));
  EXPECT_TRUE(log.Contains("[AnalysisEventManager] level 3"));
  EXPECT_THAT(LoginSteps(), ::testing::Contains("Logined"));
  EXPECT_EQ(server->Requests("AccountHandler.DeviceInfo").size(), 1u);
  EXPECT_NE(game->gameObject()->GetComponent<LocalNotificationNew>(), nullptr);
  // The ads control sits on an object found by its name in the scene, unlike the notifications,
  // which are a component of the game's own object.
  engine::GameObject* ads = engine::GameObject::Find(MobileAdsControl::ObjectName);
  ASSERT_NE(ads, nullptr);
  EXPECT_NE(ads->GetComponent<MobileAdsControl>(), nullptr);
  EXPECT_FALSE(game->IsNewAccount);
}

// The game's own first-failure hooks: the record first, then the reward
// list while the record says the reward is still to be had, kept on the
// login's manager for the first defeat.
class FirstFailLogin : public LoginStage {
 protected:
  // The first-failure routes the login sent, in order.
  std::vector<std::string> LogInWithRecord(bool inRewarded) {
    // Installs the game's own hooks in place of recording ones, so the requests they send can be
    // read from the server. It has to come before the stage starts.
    GameServices::InstallBusinessActivities();
    SavedAccount("a1");
    Servers({Server("1")});
    SignInAs("a1", "Ann");
    server->Json("FirstFailGameHandler.QueryFirstFailGameRecord", {{"Rewarded", inRewarded ? 1 : 0}});
    server->Json("BusinessActivityHandler.QueryFirstFailGameRewardTable",
                 {{"AllRewardItems", boost::json::array{{{"ID", "3001"}, {"Count", 2}}}}});
    game = StartLoginStage();
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns one.
    EXPECT_TRUE(Until([&] { return game->GameReady; }));
    std::vector<std::string> routes;
    // Searching with rfind from position 0 can match only at the start, so this keeps the routes
    // with either prefix, in the order they were sent.
    for (const auto& sent : server->sent)
      if (sent.route.rfind("FirstFailGameHandler.", 0) == 0 || sent.route.rfind("BusinessActivityHandler.", 0) == 0)
        routes.push_back(sent.route);
    return routes;
  }
  // Valid only after LogInWithRecord, which sets game; before that the pointer is null.
  const BusinessActivityManager& events() const { return *game->AccountManager->BusinessActivityManager; }

  GameControl* game = nullptr;
};

TEST_F(FirstFailLogin, AnUnrewardedAccountFetchesTheListForItsFirstDefeat) {
  EXPECT_THAT(LogInWithRecord(false), ::testing::ElementsAre("FirstFailGameHandler.QueryFirstFailGameRecord",
                                                             "BusinessActivityHandler.QueryFirstFailGameRewardTable"));
  EXPECT_FALSE(events().FirstFailGameRecord);
  // ASSERT stops the test on a null table, which the next line would dereference.
  ASSERT_NE(events().CachedFirstFailGameRewardTable(), nullptr);
  EXPECT_EQ(events().CachedFirstFailGameRewardTable()->AllRewardItems.size(), 1u);
}

// With Rewarded at 1 the record request goes out alone, and the cached table stays null because
// nothing asked for it.
TEST_F(FirstFailLogin, ARewardedAccountAsksNoList) {
  EXPECT_THAT(LogInWithRecord(true), ::testing::ElementsAre("FirstFailGameHandler.QueryFirstFailGameRecord"));
  EXPECT_TRUE(events().FirstFailGameRecord);
  EXPECT_EQ(events().CachedFirstFailGameRewardTable(), nullptr);
}

// The analytics identify a player by the China publisher's id, first, as
// well as by the account id; one without it, once.
class LoginReport : public LoginStage {
 protected:
  std::vector<std::string> IdentifiedAfterLogin(const char* inPublisherID) {
    MiscSetting::Instance().TapDB_AppKey = "key";
    SavedAccount("a1");
    Servers({Server("1")});
    boost::json::object account = Account("a1", "Ann");
    // SocialInfo is added to the account's Info even when the id is empty, so the report has to
    // look at the id itself and not just at whether the field is there.
    account["Info"].as_object()["SocialInfo"] = boost::json::object{{"TaskelID", inPublisherID}};
    server->Json("AccountHandler.Login", account);
    GameControl* game = StartLoginStage();
    EXPECT_TRUE(Until([&] { return game->GameReady; }));
    std::vector<std::string> identified;
    // Takes the first argument of each SetUser call, in call order, so both the order of the ids
    // and a repeated one show up in the result.
    for (const auto& call : engine::AnalyticsService::callsOf("SetUser")) identified.push_back(call.args.at(0));
    return identified;
  }
};

TEST_F(LoginReport, APlayerWithAChinaPublisherIDIsIdentifiedByItFirst) {
  EXPECT_THAT(IdentifiedAfterLogin("cn-1"), ::testing::ElementsAre("cn-1", "a1"));
}

TEST_F(LoginReport, APlayerWithoutOneIsIdentifiedOnce) {
  EXPECT_THAT(IdentifiedAfterLogin(""), ::testing::ElementsAre("a1"));
}

// The build uses the games service, and its sign-in (answered in the next
// frame) signs the player in.
void SignedInToTheGamesService(GameControl& game) {
  MiscSetting::Instance().CanGoogleLogin = true;
  engine::GamesService::ScriptSignIn("g-player", "Gee");
  // Uses the game's SocialControl without a check, so the caller must have set one, and must step
  // a frame before relying on the sign-in.
  game.SocialControl->Authenticate();
}

// One edition's way of filling the login record: arrange puts the SDKs and saved values in place,
// check looks at the record that comes out.
struct SocialCase {
  const char* name;
  GameArea edition;
  // The account id the record carries when the ids are filled.
  const char* recordAID;
  std::function<void(GameControl&)> arrange;
  std::function<void(const LoginInfo&)> check;
};
void PrintTo(const SocialCase& c, std::ostream* os) { *os << c.name; }

class SocialIDs : public LoginStage, public ::testing::WithParamInterface<SocialCase> {};

// Each edition's controllers fill the record in a fixed order, so the id of
// the one that runs last wins.
TEST_P(SocialIDs, FillTheLoginRecordForTheEdition) {
  MiscSetting::Instance().GameArea = GetParam().edition;
  SavedAccount("saved");
  GameControl* game = Game();
  // Set before arrange runs, since two of the cases sign in to the games service through it.
  game->SocialControl = std::make_shared<::SocialControl>();
  GetParam().arrange(*game);
  // The games service answers its sign-in in the next frame.
  Frames(1);
  LoginInfo info;
  // The record starts with an account id, so the cases can tell whether the edition keeps it, as
  // Global does, or blanks it, as SouthAsia does.
  info.AID = GetParam().recordAID;
  GameControl::SetSocialID(info);
  GetParam().check(info);
}

INSTANTIATE_TEST_SUITE_P(
    Editions, SocialIDs,
    ::testing::Values(
        SocialCase{"GlobalAfterAFacebookLoginWithTheGamesService", GameArea::Global, "saved",
                   [](GameControl& game) {
                     engine::PlayerPrefs::SetString(FBHelper::FBIDKey, "fb1");
                     engine::PlayerPrefs::SetString(FBHelper::FBNameKey, "Ann");
                     // The social network's log-in of this run, whose token the SDK keeps.
                     login_testing::ScriptFacebookUser("fb1", "Ann");
                     // The log-in of this run is what yields the token. Init gets one step before
                     // it, and without the log-in the saved Facebook id would stay out of the
                     // record, as the next case shows.
                     engine::SocialNetworkSDK::Init({}, {});
                     engine::Runtime::Current()->Step(1.0f / 30);
                     engine::SocialNetworkSDK::LogInWithReadPermissions({"public_profile"}, {});
                     SignedInToTheGamesService(game);
                   },
                   [](const LoginInfo& info) {
                     EXPECT_EQ(info.FBID, "fb1");
                     EXPECT_EQ(info.FBName, "Ann");
                     EXPECT_EQ(info.FBToken, engine::SocialNetworkSDK::CurrentAccessToken());
                     // Two empty tokens would also compare equal, so this check is needed to show
                     // that there is one.
                     EXPECT_TRUE(info.FBToken);
                     EXPECT_EQ(info.GoogleID, "g-player");
                     ASSERT_TRUE(info.GoogleToken) << "the games service's credential proves its player";
                     EXPECT_EQ(info.GoogleToken->rfind("games.", 0), 0u);
                     EXPECT_NE(info.GoogleToken, SocialControl::Credential()) << "a fresh one for each login";
                     EXPECT_EQ(info.AID, "saved");
                   }},
        SocialCase{"GlobalFacebookIdOfAnEarlierRunWithoutItsTokenStaysHome", GameArea::Global, "saved",
                   [](GameControl&) {
                     engine::PlayerPrefs::SetString(FBHelper::FBIDKey, "fb1");
                     engine::PlayerPrefs::SetString(FBHelper::FBNameKey, "Ann");
                   },
                   [](const LoginInfo& info) {
                     EXPECT_FALSE(info.FBID) << "a bare id proves nothing; the saved account signs in";
                     EXPECT_FALSE(info.FBToken);
                     EXPECT_EQ(info.AID, "saved");
                   }},
        SocialCase{"SouthAsiaPublisherUserReplacesTheOthers", GameArea::SouthAsia, "saved",
                   [](GameControl& game) {
                     // The games service is signed in first, so there is a Google id for the
                     // publisher's user to replace.
                     SignedInToTheGamesService(game);
                     VerrinControl::Instance()->UserID = "v1";
                     VerrinControl::Instance()->Token = "vtok";
                   },
                   [](const LoginInfo& info) {
                     EXPECT_FALSE(info.GoogleID);
                     EXPECT_FALSE(info.GoogleToken) << "the credential goes with its id";
                     EXPECT_EQ(info.AID, "");
                     EXPECT_EQ(info.TaskelID, "v1");
                     EXPECT_EQ(info.Token, "vtok");
                   }},
        SocialCase{"TaskelSdkUserAndChannel", GameArea::Taskel, "saved",
                   [](GameControl&) { TaskelSDKControl::Instance()->TaskelUserInfo = TaskelSDKUserInfo{"7", "t1", "tok", "ch"}; },
                   [](const LoginInfo& info) {
                     // The four values of the user info end up in separate fields: "7" is the
                     // channel id, "t1" the user, "tok" the token and "ch" the channel.
                     EXPECT_EQ(info.TaskelID, "t1");
                     EXPECT_EQ(info.CNChannel, "ch");
                     EXPECT_EQ(info.CNChannelID, "7");
                     EXPECT_EQ(info.Token, "tok");
                   }},
        SocialCase{"KoreaGoogleChoiceSignsInByGoogleAlone", GameArea::Korea, "saved",
                   [](GameControl&) {
                     LoginInfo google;
                     google.GoogleID = "gid-7";
                     google.GoogleToken = "google-token-7";
                     HaldenControl::Instance()->LoginInfo = google;
                   },
                   [](const LoginInfo& info) {
                     EXPECT_EQ(info.GoogleID, "gid-7");
                     EXPECT_EQ(info.GoogleToken, "google-token-7");
                     // The id put in beforehand is blanked and no device id is added, so the
                     // Google id is the only one left to say who signs in.
                     EXPECT_EQ(info.AID, "");
                     EXPECT_FALSE(info.DeviceID);
                   }},
        SocialCase{"KoreaGuestKeepsAnAccountPickedFromTheList", GameArea::Korea, "picked",
                   [](GameControl&) { HaldenControl::Instance()->LoginInfo = LoginInfo{}; },
                   [](const LoginInfo& info) {
                     // An empty choice record stands for the guest. The device id is filled in,
                     // and the account id given beforehand survives, so an account picked from the
                     // list can still be named.
                     EXPECT_EQ(info.AID, "picked");
                     EXPECT_TRUE(info.DeviceID);
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
