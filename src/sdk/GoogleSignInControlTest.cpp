/*
 * Checks GoogleSignInControl against a scripted sign-in package. A test scripts how the package's
 * task ends, calls SignIn and then runs frames, because answers are posted to the main loop and
 * arrive only when it turns. The fixture gathers each answer with the thread it came on, so tests
 * can check how many came, what they held and where they ran. Sign-out is checked by counting the
 * calls that reach the package.
 */
#include "sdk/GoogleSignInControl.h"

#include "app/GameControl.h"
#include "app/MiscSetting.h"
#include "engine/platform/Application.h"
#include "engine/platform/GoogleSignIn.h"
#include "engine/platform/SignInCredential.h"
#include "engine/testing/LogCapture.h"
#include "startup/testing/LoginFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using Package = engine::GoogleSignIn;

// Copies of the callback's arguments, which are references and may not outlive the call, plus the
// thread that made it.
struct Answer {
  std::optional<std::string> error;
  std::optional<std::string> userID;
  std::optional<std::string> idToken;
  std::thread::id thread;
};

class GoogleSignInControlTest : public login_testing::LoginTest {
 protected:
  void SetUp() override {
    LoginTest::SetUp();
    Canvases();
  }

  // Appends instead of overwriting, so the size of answers shows a callback that ran twice or not
  // at all.
  void SignIn() {
    GoogleSignInControl::SignIn([this](const std::optional<std::string>& inError,
                                       const std::optional<std::string>& inUserID,
                                       const std::optional<std::string>& inIdToken) {
      answers.push_back({inError, inUserID, inIdToken, std::this_thread::get_id()});
    });
  }

  std::vector<Answer> answers;
};

// No frames are run here: the editor's answer comes inside SignIn itself. The counts then show
// that the package was neither started nor configured.
TEST_F(GoogleSignInControlTest, TheEditorAnswersItsTestIDWithoutThePackage) {
  engine::Application::SetPlatform(engine::RuntimePlatform::Editor);
  SignIn();
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_FALSE(answers[0].error);
  EXPECT_EQ(answers[0].userID, "X08491");
  EXPECT_FALSE(answers[0].idToken);
  EXPECT_EQ(Package::signInCount(), 0);
  EXPECT_FALSE(Package::configuration());
}

TEST_F(GoogleSignInControlTest, ASignedInUserIsAnsweredWithTheIdTokenThatProvesItAndASecondSignInKeepsTheConfiguration) {
  MiscSetting::Instance().WebClientID = "client-7.apps.example";
  // The same key is given to Verify below; without a match the token could not be checked.
  engine::SignInCredential::SetKey("the providers' key of the test");
  Package::ScriptUser("Gwen", "g-7");
  // Created before the first sign-in so that the checks at the end cover the log lines of both.
  engine::testing::LogCapture log;
  SignIn();
  Frames(3);
  SignIn();
  Frames(3);
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_FALSE(answers[0].error);
  EXPECT_EQ(answers[0].userID, "g-7");
  ASSERT_TRUE(answers[0].idToken);
  EXPECT_TRUE(engine::SignInCredential::Verify("the providers' key of the test", *answers[0].idToken, "g-7",
                                               {engine::SignInCredential::kGoogle}));
  // The same token must fail for g-8, which shows that it is bound to the user id and not merely
  // well formed.
  EXPECT_FALSE(engine::SignInCredential::Verify("the providers' key of the test", *answers[0].idToken, "g-8",
                                                {engine::SignInCredential::kGoogle}));
  EXPECT_NE(answers[1].idToken, answers[0].idToken) << "each sign-in has a token of its own";
  // Two sign-ins, one configuration: the second finds it set and leaves it alone.
  EXPECT_EQ(Package::configurationsSet(), 1);
  ASSERT_TRUE(Package::configuration());
  EXPECT_EQ(Package::configuration()->WebClientId, "client-7.apps.example");
  EXPECT_TRUE(Package::configuration()->RequestIdToken);
  EXPECT_FALSE(Package::configuration()->UseGameSignIn);
  EXPECT_EQ(log.Count(*answers[0].idToken), 0) << "the id token is never logged";
  EXPECT_EQ(log.Count("google."), 0);
  EXPECT_EQ(log.Count("client-7"), 0);
  EXPECT_EQ(log.Count("g-7"), 0) << "the user id is logged masked";
}

// One way for the sign-in to fail: script prepares the package, error is the exact text expected.
// A plain function pointer is enough because the lambdas capture nothing.
struct Failure {
  const char* name;
  void (*script)();
  std::string error;
};

class GoogleFailures : public GoogleSignInControlTest, public ::testing::WithParamInterface<Failure> {};

// All three fields are checked, since an answer with an error must carry neither a user nor a
// token.
TEST_P(GoogleFailures, AnswerTheErrorTextAndNoUser) {
  GetParam().script();
  SignIn();
  Frames(3);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].error, GetParam().error);
  EXPECT_FALSE(answers[0].userID);
  EXPECT_FALSE(answers[0].idToken);
}

// The fault case shows how the text is put together: "Got Error: ", the status name
// DeveloperError, a space, then the message "bad client id". The last lambda names each case, and
// GoogleTest allows no spaces in such names.
INSTANTIATE_TEST_SUITE_P(
    Cases, GoogleFailures,
    ::testing::Values(Failure{"Cancel", [] { Package::ScriptCancel(); }, "Canceled"},
                      Failure{"Fault",
                              [] { Package::ScriptFault(Package::Status::DeveloperError, "bad client id"); },
                              "Got Error: DeveloperError bad client id"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GoogleSignInControlTest, AFaultWithoutASignInErrorAnswersTheTasksOwnText) {
  // Leaves the task open so that the test can end it by hand, here with an empty error list and
  // only a text.
  Package::ScriptPending();
  SignIn();
  Package::lastTask()->Fault({}, "broken pipe");
  Frames(1);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].error, "Got Unexpected Exception?!?broken pipe");
}

// Ends the task on a second thread, so the continuation runs there and not on the thread of the
// test.
TEST_F(GoogleSignInControlTest, ATaskEndingOnAnotherThreadCallsBackOnTheMainThread) {
  Package::ScriptPending();
  SignIn();
  std::thread package([task = Package::lastTask()] { task->Complete({"Gwen", "g-9", "idtoken-x"}); });
  package.join();
  // After the join the continuation has finished, so an empty list means that the answer was
  // posted and not called directly. The next frame then delivers it.
  EXPECT_TRUE(answers.empty()) << "nothing runs on the package's thread";
  Frames(1);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].userID, "g-9");
  EXPECT_EQ(answers[0].thread, std::this_thread::get_id());
}

// A row of edition and account id with the number of package sign-outs expected from a single
// SignOut call.
struct SignOutCase {
  const char* name;
  GameArea edition;
  std::string googleID;
  int signOuts;
};

class GoogleSignOut : public GoogleSignInControlTest, public ::testing::WithParamInterface<SignOutCase> {};

// Puts an account with the case's Google id into the game, since SignOut reads it through
// GameControl and not from an argument.
TEST_P(GoogleSignOut, ActsOnlyInKoreaForAnAccountWithAGoogleID) {
  MiscSetting::Instance().GameArea = GetParam().edition;
  GameControl* game = Game();
  auto data = std::make_shared<::AccountData>();
  SocialInfo social;
  social.GoogleID = GetParam().googleID;
  data->Info->SocialInfo = social;
  game->AccountManager->AccountData = data;
  GoogleSignInControl::SignOut();
  EXPECT_EQ(Package::signOutCount(), GetParam().signOuts);
}

// Global has an id but the wrong edition, and KoreaWithoutGoogle the right edition but no id, so
// each condition is seen to stop the call alone; only the last row meets both.
INSTANTIATE_TEST_SUITE_P(Cases, GoogleSignOut,
                         ::testing::Values(SignOutCase{"Global", GameArea::Global, "g-1", 0},
                                           SignOutCase{"KoreaWithoutGoogle", GameArea::Korea, "", 0},
                                           SignOutCase{"KoreaWithGoogle", GameArea::Korea, "g-1", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
