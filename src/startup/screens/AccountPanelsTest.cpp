// The removed-account box and the settings screen's linking and log-out.

#include "startup/screens/BindAccountPanel.h"
#include "startup/screens/LogoutPanel.h"
#include "startup/screens/RemoveAccountLoginBox.h"
#include "startup/screens/ServerSelectPanel.h"

#include "engine/platform/Application.h"
#include "engine/platform/GoogleSignIn.h"
#include "engine/platform/SocialNetworkSDK.h"
#include "engine/testing/LogCapture.h"
#include "net/ConnectionUI.h"
#include "sdk/FBHelper.h"
#include "sdk/GoogleSignInControl.h"
#include "startup/testing/LoginFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using login_testing::ScriptedServer;

namespace {

// An empty string stands for no link, so Linked("", "") describes a guest.
SocialInfo Linked(std::string fb, std::string google, std::string taskel = "") {
  SocialInfo social;
  social.FBID = std::move(fb);
  social.GoogleID = std::move(google);
  social.TaskelID = std::move(taskel);
  return social;
}

// Common ground for the tests below: a game with a saved server and account, and a counter in
// place of the real way back to the login.
class AccountPanels : public login_testing::LoginTest {
 protected:
  void SetUp() override {
    LoginTest::SetUp();
    Canvases();
    game = Game();
    // Both ids are saved so that a test can tell them apart afterwards: logging out must clear the
    // account id and leave the server id at 1.
    GameControl::SetSavedDBID("1");
    GameControl::SetSavedID("a1");
    // Replaces the stage change with a count, so a test sees whether the login was asked for and
    // how often, without leaving the current screen.
    LoginServices::Current().StageControl.BackToLogin = [this] { ++backToLogin; };
  }

  // The signed-in account with these links.
  void SignedIn(std::optional<SocialInfo> social) {
    // Builds a fresh record for each call; passing nullopt leaves the account with no social
    // record at all, which differs from a record whose ids are empty.
    auto data = std::make_shared<::AccountData>();
    data->Info = AccountInfo{};
    data->Info->_id = "a1";
    data->Info->Name = "Ann";
    data->Info->SocialInfo = std::move(social);
    game->AccountManager->AccountData = data;
  }

  template <typename Panel>
  Panel* Open() {
    Panel::ShowPanel();
    // Showing may take some frames, so this waits; null means the panel never came up.
    return Until([] { return Shown<Panel>() != nullptr; }) ? Shown<Panel>() : nullptr;
  }

  GameControl* game = nullptr;
  int backToLogin = 0;
};

TEST_F(AccountPanels, TheRemovedAccountBoxOfTheRequestLayerShowsTheServersMessage) {
  UseTexts({{"UI_Account_TakeBack_Message", "Taken back: {0}"}});
  // Goes through the request layer and not through the box's own ShowPanel, so the link between
  // the two is covered as well. The id replaces {0} in the text given above.
  NetworkHost::Get().ShowRemoveAccountBox("A-7731");
  ASSERT_TRUE(Until([] { return Shown<RemoveAccountLoginBox>() != nullptr; }));
  EXPECT_EQ(Shown<RemoveAccountLoginBox>()->Message->text, "Taken back: A-7731");
  // The request must have been handed over to the real box and not left waiting in the host.
  EXPECT_THAT(NetworkHost::Get().PendingBoxes(), IsEmpty());
}

struct Address {
  const char* url;
  bool opened;
};
// Googletest finds this by argument lookup and prints the address when a case fails, instead of
// the raw bytes of the struct.
void PrintTo(const Address& c, std::ostream* os) { *os << "'" << c.url << "'"; }

class CustomerService : public AccountPanels, public ::testing::WithParamInterface<Address> {};

TEST_P(CustomerService, OpensOnlyAWebAddress) {
  AccountManager::CustomerServiceURL = GetParam().url;
  RemoveAccountLoginBox::ShowPanel("A-7731");
  ASSERT_TRUE(Until([] { return Shown<RemoveAccountLoginBox>() != nullptr; }));
  Shown<RemoveAccountLoginBox>()->OnGotoCustomService();
  // The address is static and would outlive this test, so it is cleared before the results are
  // checked.
  AccountManager::CustomerServiceURL.clear();
  if (GetParam().opened)
    EXPECT_THAT(engine::Application::openedURLs(), ElementsAre(GetParam().url));
  else
    EXPECT_THAT(engine::Application::openedURLs(), IsEmpty());
  EXPECT_NE(Shown<RemoveAccountLoginBox>(), nullptr) << "the box stays";
}

// The cases cover an empty address, both web schemes, a scheme in capitals, a space inside the
// address, a missing host and two schemes that are not for the web. Only the well-formed http and
// https ones may reach the browser.
INSTANTIATE_TEST_SUITE_P(Cases, CustomerService,
                         ::testing::Values(Address{"", false}, Address{"https://help.example.com/ticket?id=3", true},
                                           Address{"HTTPS://help.example.com", true},
                                           Address{"http://help.example.com", true},
                                           Address{"https://help.example.com/a b", false},
                                           Address{"https:///etc/passwd", false},
                                           Address{"javascript:alert(1)", false}, Address{"file:///tmp", false}));

// Follows the whole way from closing the box to a new login: the account id and data are dropped,
// running tasks stop, and the server choice comes up again.
TEST_F(AccountPanels, ClosingTheRemovedAccountBoxForgetsTheAccountAndRunsTheLoginAgain) {
  SignedIn(Linked("", ""));
  game->GameReady = true;
  int ticks = 0;
  // The counter is passed as a parameter and not captured: the lambda object is a temporary that
  // is gone after this statement, while the coroutine goes on running and would read a dead
  // capture.
  game->StartCoroutine([](int& count) -> engine::Task {
    for (;;) {
      ++count;
      co_yield engine::NextFrame{};
    }
  }(ticks));
  Servers({Server("1"), Server("2")});
  RemoveAccountLoginBox::ShowPanel("A-7731");
  ASSERT_TRUE(Until([] { return Shown<RemoveAccountLoginBox>() != nullptr; }));

  Shown<RemoveAccountLoginBox>()->OnClose();
  // Taken right after the close, as the base for the last check. The wait for the server panel
  // runs frames in between, in which a task still alive would go on counting.
  const int ticksAtClose = ticks;
  EXPECT_EQ(GameControl::SavedID(), "");
  EXPECT_EQ(GameControl::SavedDBID(), "1") << "the server stays";
  EXPECT_EQ(game->AccountData(), nullptr);
  EXPECT_FALSE(game->GameReady);
  ASSERT_TRUE(Until([] { return Shown<ServerSelectPanel>() != nullptr; })) << "the login stage starts over";
  EXPECT_EQ(Shown<RemoveAccountLoginBox>(), nullptr);
  // One more step is allowed for. With 4 ticks at the close, 5 passes and 6 means that the task
  // survived.
  EXPECT_LE(ticks, ticksAtClose + 1) << "the application object's tasks were stopped";
}

// One account and what the linking panel should show for it: a mark for each of the two services,
// and whether both buttons can be pressed.
struct Links {
  const char* name;
  std::optional<SocialInfo> social;
  bool facebookMark;
  bool googleMark;
  bool buttons;
};
void PrintTo(const Links& c, std::ostream* os) { *os << c.name; }

class BindMarks : public AccountPanels, public ::testing::WithParamInterface<Links> {};

// The marks and the buttons follow different rules. A mark shows its own link only, while any link
// switches both buttons off, so PublisherOnly has no mark and still cannot link.
TEST_P(BindMarks, MarkEachLinkAndOfferLinkingOnlyToAnAccountLinkedToNothing) {
  SignedIn(GetParam().social);
  BindAccountPanel* panel = Open<BindAccountPanel>();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->FacebookBinded->gameObject()->activeSelf(), GetParam().facebookMark);
  EXPECT_EQ(panel->GoogleBinded->gameObject()->activeSelf(), GetParam().googleMark);
  EXPECT_EQ(panel->FacebookBindButton->IsInteractable(), GetParam().buttons);
  EXPECT_EQ(panel->GoogleBindButton->IsInteractable(), GetParam().buttons);
}

// Guest and NoSocialRecord expect the same: a missing record counts as linked to nothing. The
// names become part of the test names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, BindMarks,
    ::testing::Values(Links{"Facebook", std::optional<SocialInfo>(Linked("fb-1", "")), true, false, false},
                      Links{"Google", std::optional<SocialInfo>(Linked("", "g-1")), false, true, false},
                      Links{"PublisherOnly", std::optional<SocialInfo>(Linked("", "", "t-1")), false, false, false},
                      Links{"Guest", std::optional<SocialInfo>(Linked("", "")), false, false, true},
                      Links{"NoSocialRecord", std::nullopt, false, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Three attempts on one open panel: the sign-in is cancelled, the server refuses, the server
// accepts. Each must take the overlay down again.
TEST_F(AccountPanels, LinkingGoogleAsksTheServerAndSaysHowItWent) {
  SignedIn(Linked("", ""));
  BindAccountPanel* panel = Open<BindAccountPanel>();
  ASSERT_NE(panel, nullptr);

  // No Google user is scripted yet, so this sign-in ends as cancelled: no box, and no request to
  // the server.
  panel->OnGoogle();
  EXPECT_TRUE(ConnectionUI::IsShow());
  Frames(3);
  EXPECT_FALSE(ConnectionUI::IsShow()) << "a cancelled sign-in hides the overlay";
  EXPECT_EQ(OpenBox(), nullptr);
  EXPECT_THAT(server->Requests("AccountHandler.BindGoogleID"), IsEmpty());

  engine::GoogleSignIn::ScriptUser("Gwen", "g-42");
  server->Error("AccountHandler.BindGoogleID", "DuplicateBind");
  panel->OnGoogle();
  Frames(3);
  EXPECT_EQ(BoxText(OpenBox()), "UI_Account_DuplicateGoogleBind");
  EXPECT_FALSE(ConnectionUI::IsShow());
  // The box is closed before the next attempt, so that the one found later belongs to that
  // attempt.
  OpenBox()->OnOKButtonClick();
  Frames(2);

  bool overlayDuringRequest = false;
  server->On("AccountHandler.BindGoogleID", [&](const boost::json::object&) {
    // Read inside the handler because the overlay is already down again when the frames have run;
    // the flag carries the value out to the check.
    overlayDuringRequest = ConnectionUI::IsShow();
    return ScriptedServer::Answer(boost::json::object{});
  });
  panel->OnGoogle();
  Frames(3);
  EXPECT_TRUE(overlayDuringRequest);
  EXPECT_FALSE(ConnectionUI::IsShow());
  EXPECT_EQ(BoxText(OpenBox()), "UI_Account_BindOK");
  // The refused attempt asked the server too, so the newest request is the one to look at.
  EXPECT_EQ(server->Requests("AccountHandler.BindGoogleID").back().body.at("GoogleID"), "g-42");
  EXPECT_TRUE(panel->GoogleBinded->gameObject()->activeSelf()) << "refreshed";
  // Linking Google also closes the way to Facebook, as linking is offered only to an account
  // without links.
  EXPECT_FALSE(panel->FacebookBindButton->IsInteractable());
}

// The overlay stands for the link request itself, so the release in its
// answer belongs to it.
TEST_F(AccountPanels, LinkingFacebookShowsTheOverlayForTheRequestAndAFailedLogInChangesNothing) {
  SignedIn(Linked("", ""));
  BindAccountPanel* panel = Open<BindAccountPanel>();
  ASSERT_NE(panel, nullptr);

  // No Facebook user is scripted, so the log-in fails. Unlike a cancelled Google sign-in, this is
  // told to the player in a box.
  panel->OnFacebook();
  Frames(3);
  EXPECT_EQ(BoxText(OpenBox()), "UI_Friend_FBFail");
  EXPECT_THAT(server->Requests("AccountHandler.BindFBID"), IsEmpty());
  EXPECT_TRUE(panel->FacebookBindButton->IsInteractable());
  OpenBox()->OnOKButtonClick();
  Frames(2);

  login_testing::ScriptFacebookUser("fb-5", "Fay");
  bool overlayDuringRequest = false;
  server->On("AccountHandler.BindFBID", [&](const boost::json::object&) {
    overlayDuringRequest = ConnectionUI::IsShow();
    // The refusal comes as the body of an ordinary answer, so the panel has to recognise the error
    // inside it.
    return ScriptedServer::Answer(WWWError("DuplicateFB", "taken"));
  });
  panel->OnFacebook();
  Frames(3);
  EXPECT_TRUE(overlayDuringRequest);
  EXPECT_FALSE(ConnectionUI::IsShow());
  EXPECT_EQ(BoxText(OpenBox()), "UI_Account_DuplicateFBBind");
  const auto sent = server->Requests("AccountHandler.BindFBID");
  // Exactly one: the failed log-in before it must not have sent anything.
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].body.at("FBID"), "fb-5");
  EXPECT_EQ(sent[0].body.at("FBName"), "Fay");
}

// A guest has no link to come back by, so the log-out first asks. Both answers are tried on the
// same panel, No before Yes.
TEST_F(AccountPanels, AGuestIsWarnedBeforeLoggingOutAndNoKeepsHimInTheGame) {
  SignedIn(Linked("", ""));
  LogoutPanel* panel = Open<LogoutPanel>();
  ASSERT_NE(panel, nullptr);
  panel->OnLogout();
  MessageBoxControl* box = OpenBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(BoxText(box), "UI_Account_GuestLogoutWarning");
  EXPECT_EQ(box->TitleText->text, "UI_MsgBox_Confirm");
  box->OnNOButtonClick();
  Frames(2);
  // After No the count, the re-enter flag and the saved id must all be untouched.
  EXPECT_EQ(backToLogin, 0);
  EXPECT_FALSE(LoginUIControl::IsReEnter);
  EXPECT_EQ(GameControl::SavedID(), "a1");

  panel->OnLogout();
  OpenBox()->OnOKButtonClick();
  // No frame runs after the button, so the log-out happens within the click itself.
  EXPECT_EQ(backToLogin, 1);
  EXPECT_EQ(GameControl::SavedID(), "");
}

// Korea signs the Google account out too.
TEST_F(AccountPanels, ALinkedAccountLogsOutAtOnceAndTheNextPublisherLoginIsAnAccountChange) {
  // The area has to be set before the log-out, which depends on it for the Google sign-out counted
  // at the end.
  MiscSetting::Instance().GameArea = GameArea::Korea;
  SignedIn(Linked("fb-1", "g-1"));
  LogoutPanel* panel = Open<LogoutPanel>();
  ASSERT_NE(panel, nullptr);
  panel->OnLogout();

  EXPECT_EQ(OpenBox(), nullptr);
  EXPECT_EQ(backToLogin, 1);
  EXPECT_TRUE(LoginUIControl::IsReEnter);
  EXPECT_TRUE(game->IsSDKChangeAccount);
  EXPECT_EQ(GameControl::SavedID(), "");
  // Only the account is forgotten; the server choice survives the log-out.
  EXPECT_EQ(GameControl::SavedDBID(), "1");
  EXPECT_EQ(engine::GoogleSignIn::signOutCount(), 1);
}

// Uses the same area and links as the log-out test above, so the different results come from the
// button alone.
TEST_F(AccountPanels, ReturningToTheLoginSignsNothingOutAndKeepsTheSavedAccount) {
  MiscSetting::Instance().GameArea = GameArea::Korea;
  SignedIn(Linked("fb-1", "g-1"));
  // Set beforehand, so that the later check proves the flag was cleared and not merely left at its
  // default.
  game->IsSDKChangeAccount = true;
  LogoutPanel* panel = Open<LogoutPanel>();
  ASSERT_NE(panel, nullptr);
  panel->OnReturnToLogin();

  EXPECT_EQ(backToLogin, 1);
  EXPECT_TRUE(LoginUIControl::IsReEnter);
  EXPECT_FALSE(game->IsSDKChangeAccount);
  EXPECT_EQ(GameControl::SavedID(), "a1");
  // Neither service may be signed out here, although the account is linked to both.
  EXPECT_EQ(engine::GoogleSignIn::signOutCount(), 0);
  EXPECT_EQ(engine::SocialNetworkSDK::logOutCount(), 0);
}

}  // namespace
