/*
 * Drives the controller and its real bridge against a fake Java class. A test starts the SDK,
 * delivers the SDK's answers as scene messages, and then looks at the recorded Java calls, the
 * login stage and the count of returns to login. The desktop test is the exception: there the
 * installed fake SDK gives the answers itself. Started() has to come before messages are
 * delivered, since OnInit creates the object that receives them.
 */
#include "sdk/TaskelSDKControl.h"

#include "app/GameControl.h"
#include "engine/platform/Application.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/SceneMessages.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/testing/LogCapture.h"
#include "foundation/core/MathHelper.h"
#include "sdk/PublisherSDKDesktopFakes.h"
#include "sdk/TaskelSDKEvents.h"
#include "sdk/screens/SdkScreens.h"
#include "startup/model/AccountData.h"
#include "startup/model/LoginInfo.h"
#include "startup/testing/LoginFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

using engine::testing::LogCapture;
using ::testing::ElementsAre;

namespace {

// A value distinctive enough to search for in the log and the message buffer, where it must not
// turn up.
constexpr const char* kSecretToken = "tok-5ecret";

// Builds a sign-in message of five parts: status, channel id, user id, token and channel.
// LoginMessage("u1") gives TRUE, 7, u1, the token and qq, joined by the bridge's default
// separators.
std::string LoginMessage(const std::string& inUserID, const std::string& inToken = kSecretToken) {
  const std::string sep(TaskelSDKEvents::DefaultLoginSeparators);
  return "TRUE" + sep + "7" + sep + inUserID + sep + inToken + sep + "qq";
}

// The China edition with the SDK's class on the bridge; the SDK's answers
// are the messages each test delivers.
class TaskelSDKTest : public login_testing::LoginTest {
 protected:
  void SetUp() override {
    LoginTest::SetUp();
    SdkScreens::RegisterTypes();
    MiscSetting::Instance().GameArea = GameArea::Taskel;
    // Needed for the bridge to create its Java object; without a registered class Init() answers
    // false and no SDK call is recorded.
    engine::JavaBridge::RegisterClass(std::string(TaskelSDKEvents::SDKClassName),
                                      [] { return std::make_shared<engine::JavaClassFake>(); });
    Canvases();
    // Counts the returns to login in place of the stage control's own action, so a test can tell
    // none from one.
    LoginServices::Current().StageControl.BackToLogin = [this] { ++backToLogin; };
    game = Game();
  }

  // The SDK started at the splash and answered its init.
  TaskelSDKControl* Started() {
    // The flag starts false and is set only by the callback, so the check below proves that the
    // "TRUE" message reached it.
    bool answered = false;
    TaskelSDKControl::OnInit([&](bool inSuccess) { answered = inSuccess; });
    Answer("InitCallback", "TRUE");
    EXPECT_TRUE(answered);
    return TaskelSDKControl::Instance();
  }
  // Returns how many handlers took the message: 1 for a registered name, 0 for a name the bridge
  // did not register.
  static int Answer(const std::string& inMethod, const std::string& inPayload) {
    return engine::SceneMessages::Deliver(TaskelSDKEvents::ObjectName, inMethod, inPayload);
  }
  static std::size_t Calls(std::string_view inMethod) { return engine::JavaBridge::RecordsOf(inMethod).size(); }

  // The weak pointer expires when the coroutine ends, which is how the tests see whether the login
  // stage is still waiting.
  std::weak_ptr<engine::TaskState> LoginStage() { return game->StartCoroutine(TaskelSDKControl::CoInitLogin(*game)); }

  // Sets no guild, so role reports carry the text for an account without one.
  void SignedInAccount(bool inNew) {
    auto data = std::make_shared<::AccountData>();
    data->Info->_id = "acc-1";
    data->Info->Name = "Ann";
    data->Info->Level = 4;
    data->Info->Money = 250;
    game->AccountManager->AccountData = data;
    game->AccountManager->CUID = "10001";
    game->IsNewAccount = inNew;
  }

  GameControl* game = nullptr;
  int backToLogin = 0;
};

// Goes through two stages. The answer u1 ends the first; u2 then arrives unasked and causes one
// return to login; the second stage ends with u2 while the count of StartLogin calls stays at 1.
TEST_F(TaskelSDKTest, AnAccountSwitchInsideTheSDKReturnsToLoginAndTheNextStageTakesThatUser) {
  LogCapture log;
  TaskelSDKControl* control = Started();
  auto stage = LoginStage();
  EXPECT_EQ(Calls("StartLogin"), 1u);
  Frames(3);
  EXPECT_FALSE(stage.expired()) << "no user yet";

  Answer("LoginCallback", LoginMessage("u1"));
  Frames(2);
  EXPECT_TRUE(stage.expired());
  EXPECT_EQ(backToLogin, 0);

  Answer("LoginCallback", LoginMessage("u2"));
  EXPECT_TRUE(control->IsSDKBackToLogin);
  EXPECT_EQ(backToLogin, 1);
  EXPECT_TRUE(LoginUIControl::IsReEnter);

  stage = LoginStage();
  Frames(1);
  EXPECT_TRUE(stage.expired()) << "the switched-to user signs in at once";
  EXPECT_EQ(Calls("StartLogin"), 1u) << "without asking the SDK";
  EXPECT_FALSE(control->IsSDKBackToLogin);

  LoginInfo info;
  TaskelSDKControl::OnSetLoginInfo(info);
  EXPECT_EQ(info.TaskelID, "u2");
  EXPECT_EQ(info.CNChannelID, "7");
  EXPECT_EQ(info.CNChannel, "qq");
  EXPECT_EQ(info.Token, kSecretToken) << "the server verifies the login by the token";
  EXPECT_FALSE(log.Contains(kSecretToken));
  EXPECT_EQ(control->MessageStringBuilder.find(kSecretToken), std::string::npos);
  EXPECT_FALSE(log.Contains("u2")) << "user ids are logged masked";
}

// The first LOGOUT arrives while the stage still waits for a user and is ignored. The second
// follows u1's sign-in and returns to login once.
TEST_F(TaskelSDKTest, ALogoutBeforeAnyLoginDoesNothingAndOneAfterReturnsToLogin) {
  Started();
  LoginStage();
  Answer("LoginCallback", "LOGOUT");
  EXPECT_EQ(backToLogin, 0);
  Answer("LoginCallback", LoginMessage("u1"));
  Answer("LoginCallback", "LOGOUT");
  EXPECT_EQ(backToLogin, 1);
}

TEST_F(TaskelSDKTest, TheSavedAccountStaysOnlyForTheSameSDKUser) {
  struct Case {
    const char* user;
    const char* savedAfter;
  };
  for (const Case& c : {Case{"u1", "a1"}, Case{"u9", ""}}) {
    SCOPED_TRACE(c.user);
    // Stored afresh for each case, because the callback overwrites the SDK id and may empty the
    // saved account.
    engine::PlayerPrefs::SetString(TaskelSDKControl::TaskelIDKey, "u1");
    GameControl::SetSavedDBID("1");
    GameControl::SetSavedID("a1");
    TaskelSDKControl* control = TaskelSDKControl::Instance();
    control->CanTaskelLogin = true;
    // The first case leaves a signed-in user behind. Without this reset the second would count as
    // a switch inside the SDK and return to login.
    control->IsTaskelLogin = false;
    TaskelSDKUserInfo info{"7", c.user, "t", "qq"};
    control->TaskelLoginCallback(&info);
    EXPECT_EQ(GameControl::SavedID(), c.savedAfter);
    EXPECT_EQ(TaskelSDKControl::ID(), c.user);
  }
}

TEST_F(TaskelSDKTest, ALoginAnswerWithoutAUserIDAsksTheSDKAgainAfterTheBox) {
  Started();
  auto stage = LoginStage();
  const std::string sep(TaskelSDKEvents::DefaultLoginSeparators);
  // Only four parts, with the channel missing. The parser yields no user, so the controller is not
  // called and no box opens.
  Answer("LoginCallback", "TRUE" + sep + "7" + sep + "u1" + sep + "t");
  Frames(2);
  EXPECT_EQ(OpenBox(), nullptr) << "four parts are no answer";

  // Five parts with an empty third one. This does yield a user, whose empty id makes the
  // controller show its box.
  Answer("LoginCallback", "TRUE" + sep + "7" + sep + sep + "t" + sep + "qq");
  Frames(1);
  MessageBoxControl* box = OpenBox();
  ASSERT_NE(box, nullptr) << "an empty user id is read in its place, not shifted away";
  EXPECT_EQ(BoxText(box), "Taskel ID == NULL");
  box->OnOKButtonClick();
  // One call from the stage and one from closing the box. The second gets through because
  // IsTaskelLogin is still false.
  EXPECT_EQ(Calls("StartLogin"), 2u);
  EXPECT_FALSE(stage.expired());
}

TEST_F(TaskelSDKTest, TheDesktopSDKOffersASignInAgainAfterACancelAndARetryCanSignIn) {
  // With no user set, the fake SDK's sign-in ends in CANCEL, which the bridge logs without calling
  // the controller.
  PublisherSDKDesktopFakes::Install(std::nullopt);
  LogCapture log;
  TaskelSDKControl* control = nullptr;
  TaskelSDKControl::OnInit([](bool) {});
  Frames(2);
  control = TaskelSDKControl::Instance();
  auto stage = LoginStage();
  for (int cancel = 1; cancel <= 2; ++cancel) {
    SCOPED_TRACE(cancel);
    ASSERT_TRUE(Until([] { return OpenBox() != nullptr; }, 5)) << "the SDK's own prompt, not silence";
    EXPECT_EQ(log.Count("LoginCallback: CANCEL"), cancel);
    EXPECT_FALSE(stage.expired());
    // The user is set before the second box is closed, so the first retry is cancelled again and
    // the second one signs in.
    if (cancel == 2) PublisherSDKDesktopFakes::SetUser(PublisherSDKDesktopFakes::User{"U7", "Ula"});
    OpenBox()->OnOKButtonClick();
    Frames(2);
  }
  EXPECT_TRUE(Until([&] { return stage.expired(); }, 5)) << "the retry signed in";
  EXPECT_TRUE(control->IsTaskelLogin);
  EXPECT_EQ(Calls("StartLogin"), 1u) << "retried inside the SDK, not by the game";
  // Takes the user away again, so that it does not carry over into another test.
  PublisherSDKDesktopFakes::SetUser(std::nullopt);
}

TEST_F(TaskelSDKTest, OnlyTheAnswerHandlersCanBeReachedByAMessage) {
  Started();
  LogCapture log;
  // Init and CallDestroy are methods of the bridge but not registered as handlers, so a message
  // with their name must not run them. The single StartInit call below comes from Started().
  EXPECT_EQ(Answer("Init", ""), 0);
  EXPECT_EQ(Answer("CallDestroy", ""), 0);
  EXPECT_EQ(Calls("StartInit"), 1u);
  EXPECT_EQ(Calls("CallDestroy"), 0u);
  EXPECT_TRUE(log.Contains("no handler of that name"));
  EXPECT_EQ(Answer("LogCallback", "hello"), 1);
}

TEST_F(TaskelSDKTest, TheRoleReportsOfALoginGoToTheSDKInOrder) {
  struct Case {
    bool isNew;
    std::vector<std::string> keys;
  };
  Started();
  for (const Case& c : {Case{true, {"createrole", "enterServer"}}, Case{false, {"enterServer"}}}) {
    SCOPED_TRACE(c.isNew);
    // Drops the calls of the previous case; otherwise its keys would be counted again.
    engine::JavaBridge::ClearRecords();
    SignedInAccount(c.isNew);
    // Without a selected server the report falls back to id "1" and the fixed server name expected
    // below.
    game->SelectDBInfo.reset();
    TaskelSDKControl::OnAfterGameLogin();
    std::vector<std::string> keys;
    for (const auto& record : engine::JavaBridge::RecordsOf("SendRoleInfoToChannel")) {
      ASSERT_EQ(record.args.size(), 11u);
      // Compares the first eight of the eleven arguments. The ninth and tenth are the creation and
      // level times, which are left out here, and the last is the key checked separately.
      EXPECT_THAT(std::vector<std::string>(record.args.begin(), record.args.begin() + 8),
                  ElementsAre("10001", "Ann", "4", "1", "服务器001", "250", "1", "无帮派"));
      keys.push_back(record.args.back());
    }
    EXPECT_EQ(keys, c.keys);
  }
}

// The server answers with an error, yet the second login sends nothing, because the flag is set on
// sending and not on success.
TEST_F(TaskelSDKTest, TheCNQueryGoesOutOncePerAccountEvenWhenItFails) {
  Started();
  SignedInAccount(false);
  server->Error("AccountHandler.GetCNQbid", "ErrorAnything");
  TaskelSDKControl::OnAfterGameLogin();
  // Runs enough frames to get past the random wait of up to three seconds before the query; fewer
  // could miss a request.
  Frames(30 * 4);
  TaskelSDKControl::OnAfterGameLogin();
  Frames(30 * 4);
  EXPECT_EQ(server->Requests("AccountHandler.GetCNQbid").size(), 1u);
}

TEST_F(TaskelSDKTest, TheQuitGoesThroughTheSDKsExitDialog) {
  Started();
  EXPECT_TRUE(TaskelSDKControl::TaskelQuitGame());
  EXPECT_EQ(Calls("CallBackPressed"), 1u);
  // Paused first, so that the check after "FALSE" can see the game being resumed.
  GameControl::PauseGame();
  Answer("SDKExitCallback", "FALSE");
  EXPECT_FALSE(GameControl::IsPauseGame()) << "staying resumes the game";

  EXPECT_TRUE(TaskelSDKControl::TaskelQuitGame());
  Answer("NoExiterProvideCallback", "");
  Frames(1);
  MessageBoxControl* box = OpenBox();
  ASSERT_NE(box, nullptr) << "an SDK without its own dialog leaves the question to the game";
  EXPECT_EQ(BoxText(box), "UI_MsgBox_ExitGame");
}

// Focus lost and regained must give CallStop and CallRestart, pause and its end CallPause and
// CallResume, and quitting CallDestroy, in the order of the events.
TEST_F(TaskelSDKTest, TheSDKFollowsTheApplicationsFocusPauseAndQuit) {
  Started();
  rt().SendApplicationFocus(false);
  rt().SendApplicationFocus(true);
  rt().SendApplicationPause(true);
  rt().SendApplicationPause(false);
  rt().SendApplicationQuit();
  std::vector<std::string> calls;
  for (const auto& record : engine::JavaBridge::Records())
    if (record.method.rfind("Call", 0) == 0) calls.push_back(record.method);
  EXPECT_THAT(calls, ElementsAre("CallStop", "CallRestart", "CallPause", "CallResume", "CallDestroy"));
}

TEST_F(TaskelSDKTest, InTheEditorNothingIsStartedAndTheGameAsksItself) {
  // The fake class is still registered from SetUp, so the empty call record shows that the editor
  // check held the SDK back.
  engine::Application::SetPlatform(engine::RuntimePlatform::Editor);
  bool answered = false;
  TaskelSDKControl::OnInit([&](bool inSuccess) { answered = inSuccess; });
  EXPECT_TRUE(answered);
  EXPECT_EQ(engine::GameObject::Find(TaskelSDKEvents::ObjectName), nullptr);
  auto stage = LoginStage();
  EXPECT_TRUE(stage.expired());
  EXPECT_FALSE(TaskelSDKControl::TaskelQuitGame());
  EXPECT_TRUE(engine::JavaBridge::Records().empty());
}

TEST_F(TaskelSDKTest, WithoutTheSDKsClassTheStartAnswersFalseAtOnce) {
  // Removes the class registered in SetUp. No message is delivered afterwards, so the single false
  // must come from within OnInit itself.
  engine::JavaBridge::Reset();
  std::vector<bool> answers;
  TaskelSDKControl::OnInit([&](bool inSuccess) { answers.push_back(inSuccess); });
  EXPECT_THAT(answers, ElementsAre(false)) << "the splash must not wait for an answer that cannot come";
}

}  // namespace
