/*
 * Drives the sign-in and the tracking calls against a fake Java class, and checks them by the
 * bridge's call records, the controller's fields and the captured log. The fixture selects the
 * SouthAsia edition and registers the fake; SignIn then starts the login step, the fake keeps the
 * proxy passed to Login, and FromSDKThread answers through it. An answer therefore needs a Login
 * call before it. Handlers run on the main thread in a later frame, so the tests wait with Until
 * for their effects.
 */
#include "sdk/VerrinControl.h"

#include "app/GameControl.h"
#include "engine/platform/Application.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/SceneMessages.h"
#include "engine/testing/LogCapture.h"
#include "engine/ui/Text.h"
#include "sdk/AnalysisEventManager.h"
#include "sdk/screens/SdkScreens.h"
#include "sdk/screens/VerrinLoginPanel.h"
#include "startup/model/LoginInfo.h"
#include "startup/testing/LoginFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using ::testing::ElementsAre;

namespace {

// The SDK's class: it keeps the callback proxy of the last login, and the
// test answers through it from a thread of its own, as the SDK does.
struct SDKState {
  std::mutex mutex;
  std::shared_ptr<engine::JavaProxy> proxy;
};

// Answers with an empty value whatever is called, and only picks the proxy out of Login. The calls
// are counted from the bridge's records, not here.
class SDKFake : public engine::JavaClassFake {
 public:
  explicit SDKFake(std::shared_ptr<SDKState> inState) : state_(std::move(inState)) {}
  engine::JavaValue CallStatic(std::string_view method, const std::vector<engine::JavaValue>& args) override {
    if (method == "Login" && args.size() == 2) {
      std::lock_guard lock(state_->mutex);
      state_->proxy = std::get<std::shared_ptr<engine::JavaProxy>>(args[1]);
    }
    return {};
  }

 private:
  std::shared_ptr<SDKState> state_;
};

class VerrinTest : public login_testing::LoginTest {
 protected:
  void SetUp() override {
    LoginTest::SetUp();
    SdkScreens::RegisterTypes();
    MiscSetting::Instance().GameArea = GameArea::SouthAsia;
    // SDKObject makes a new Java object for each call, so the proxy is kept in state shared by the
    // fakes and the test, where it outlasts the object that received Login.
    engine::JavaBridge::RegisterClass(std::string(VerrinControl::SDKClassName),
                                      [state = sdk] { return std::make_shared<SDKFake>(state); });
    Canvases();
    game = Game();
  }

  // The returned pointer expires when the coroutine ends, which is how a test sees that the login
  // step is over.
  std::weak_ptr<engine::TaskState> SignIn() { return game->StartCoroutine(VerrinControl::CoInit(*game)); }
  // The SDK answers from its own thread.
  void FromSDKThread(const std::string& inMethod, std::vector<engine::JavaValue> inArgs) {
    std::shared_ptr<engine::JavaProxy> proxy;
    {
      std::lock_guard lock(sdk->mutex);
      proxy = sdk->proxy;
    }
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_NE(proxy, nullptr) << "the SDK was not asked to log in";
    std::thread answer([proxy, inMethod, inArgs] { proxy->Invoke(inMethod, inArgs); });
    // After the join the answer has been posted, but its handler has not necessarily run.
    answer.join();
  }
  static std::size_t Calls(std::string_view inMethod) { return engine::JavaBridge::RecordsOf(inMethod).size(); }
  // Signed in through the SDK up to the confirmation panel.
  VerrinLoginPanel* UpToThePanel() {
    SignIn();
    Until([] { return Calls("Login") == 1; });
    FromSDKThread("onLoginSuccess", {std::string("tok-5ecret"), std::string("v1"), std::string("Vee")});
    Until([] { return Shown<VerrinLoginPanel>() != nullptr; });
    return Shown<VerrinLoginPanel>();
  }

  std::shared_ptr<SDKState> sdk = std::make_shared<SDKState>();
  GameControl* game = nullptr;
};

TEST_F(VerrinTest, TheSignInWaitsForTheSDKsUserThenConfirmsItByName) {
  engine::testing::LogCapture log;
  auto stage = SignIn();
  ASSERT_TRUE(Until([] { return Calls("Login") == 1; }));
  // The bridge records arguments as text; a proxy appears as "proxy:" and its interface name.
  EXPECT_EQ(engine::JavaBridge::RecordsOf("Login")[0].args,
            (std::vector<std::string>{"Test", "proxy:com.pelvik.sa.southasiaengine.SDKCallback"}));
  Frames(15);
  EXPECT_EQ(Shown<VerrinLoginPanel>(), nullptr) << "no user yet";

  FromSDKThread("onLoginSuccess", {std::string("tok-5ecret"), std::string("v1"), std::string("Vee")});
  ASSERT_TRUE(Until([] { return Shown<VerrinLoginPanel>() != nullptr; }));
  VerrinLoginPanel* panel = Shown<VerrinLoginPanel>();
  EXPECT_EQ(panel->UserName->text, "Vee");
  // The step is still running here: a user alone does not finish it, the panel's OK does.
  EXPECT_FALSE(stage.expired());

  panel->OnOK();
  ASSERT_TRUE(Until([&] { return stage.expired(); }));
  EXPECT_EQ(Calls("TrackLogin"), 1u);
  LoginInfo info;
  // The record starts with other identities, to show that they are removed and not just joined by
  // the publisher's.
  info.AID = "saved";
  info.GoogleID = "g-1";
  VerrinControl::OnSetLoginInfo(info);
  EXPECT_EQ(info.AID, "");
  EXPECT_FALSE(info.GoogleID);
  EXPECT_EQ(info.TaskelID, "v1");
  EXPECT_EQ(info.Token, "tok-5ecret") << "the server verifies the login by the token";
  EXPECT_FALSE(log.Contains("tok-5ecret"));
  EXPECT_FALSE(log.Contains("Vee"));
}

TEST_F(VerrinTest, ChangingTheAccountLogsTheUserOutAndSignsInAgain) {
  VerrinLoginPanel* panel = UpToThePanel();
  ASSERT_NE(panel, nullptr);
  GameControl::SetSavedDBID("1");
  GameControl::SetSavedID("a1");
  // The panel's false answer makes LoginSDK clear the saved id and the user, log out once and ask
  // again. The second Login gets no answer here, so UserID stays empty.
  panel->OnChangeAccount();
  ASSERT_TRUE(Until([] { return Calls("Login") == 2; }));
  EXPECT_EQ(GameControl::SavedID(), "");
  EXPECT_EQ(Calls("Logout"), 1u);
  EXPECT_FALSE(game->IsSDKChangeAccount);
  EXPECT_TRUE(VerrinControl::Instance()->UserID.empty());
  EXPECT_FALSE(VerrinControl::IsSignedIn());
}

TEST_F(VerrinTest, ACancelledLoginAsksWhetherToQuitAndNoAsksTheSDKAgain) {
  SignIn();
  ASSERT_TRUE(Until([] { return Calls("Login") == 1; }));
  FromSDKThread("onLoginCancel", {});
  ASSERT_TRUE(Until([] { return OpenBox() != nullptr; }));
  MessageBoxControl* box = OpenBox();
  EXPECT_EQ(BoxText(box), "UI_MsgBox_ExitGame");
  EXPECT_EQ(game->QuitGameMsgBox.get(), box) << "the back key answers it as the quit question";
  box->OnNOButtonClick();
  // No wait is needed: the box's callback calls SDKLogin directly.
  EXPECT_EQ(Calls("Login"), 2u);
  EXPECT_EQ(game->QuitGameMsgBox.get(), nullptr);
}

TEST_F(VerrinTest, ALevelRiseTracksEveryLevelOnTheWay) {
  VerrinControl::OnLevelChange(7, 10);
  // This call and the next add nothing, as their loops would start at 11 with 10 or 9 as the last
  // level.
  VerrinControl::OnLevelChange(10, 10);
  VerrinControl::OnLevelChange(10, 9);
  std::vector<std::string> levels;
  for (const auto& record : engine::JavaBridge::RecordsOf("TrackLevelAchieved")) levels.push_back(record.args.at(0));
  EXPECT_THAT(levels, ElementsAre("8", "9", "10"));

  MiscSetting::Instance().GameArea = GameArea::Global;
  // Drops the three records made above, so the count below belongs to the other edition alone. In
  // SouthAsia the rise from 1 to 3 would give two.
  engine::JavaBridge::ClearRecords();
  AnalysisEventManager::LevelUpEvent(1, 3);
  EXPECT_EQ(Calls("TrackLevelAchieved"), 0u) << "other editions track nothing";
}

TEST_F(VerrinTest, WithoutAKeyTheAnalyticsStillTellThePublisherOfALevelUp) {
  MiscSetting::Instance().TapDB_AppKey.clear();
  AnalysisEventManager::StartEvent();
  AnalysisEventManager::UserEvent("acc-1", "Ann");
  AnalysisEventManager::ServerEvent("127.0.0.1:1");
  // Levels 4 and 5 reach the publisher, hence the count of two, while the analytics service
  // records no call at all.
  AnalysisEventManager::LevelUpEvent(3, 5);
  EXPECT_TRUE(engine::AnalyticsService::calls().empty());
  EXPECT_EQ(Calls("TrackLevelAchieved"), 2u);

  MiscSetting::Instance().TapDB_AppKey = "key";
  AnalysisEventManager::LevelUpEvent(3, 6);
  std::vector<std::string> levels;
  // With a key set, the rise from 3 to 6 gives the service one SetLevel for each level passed, not
  // just the last.
  for (const auto& call : engine::AnalyticsService::callsOf("SetLevel")) levels.push_back(call.args.at(0));
  EXPECT_THAT(levels, ElementsAre("4", "5", "6"));
}

TEST_F(VerrinTest, AnIOSReportFillsOnlyWhatItCarries) {
  VerrinControl* control = VerrinControl::Instance();
  control->Token = "old-token";
  control->UserName = "Old";
  // The message is addressed to the application object, because the controller is a component of
  // it.
  const std::string target = game->gameObject()->name();
  EXPECT_EQ(engine::SceneMessages::Deliver(target, "onLoginSuccessIOS", "v7"), 1);
  EXPECT_EQ(control->UserID, "v7");
  EXPECT_EQ(control->Token, "old-token");
  EXPECT_EQ(control->UserName, "Old");
  engine::SceneMessages::Deliver(target, "onLoginSuccessIOS", "v8,t8,Eve");
  EXPECT_EQ(control->Token, "t8");
  EXPECT_EQ(control->UserName, "Eve");
}

TEST_F(VerrinTest, TheGuestButtonAsksTheSDKOnlyForASignedInUserOnAndroid) {
  EXPECT_FALSE(VerrinControl::IsGuestPlayerButton());
  EXPECT_EQ(Calls("IsGuestPlayer"), 0u);
  VerrinControl::Instance()->UserID = "v1";
  // The result is ignored, since the fake gives no real answer; what counts is that the SDK was
  // asked.
  VerrinControl::IsGuestPlayerButton();
  EXPECT_EQ(Calls("IsGuestPlayer"), 1u);
  // The user is still set, so it is the platform alone that now makes the answer false and leaves
  // the count at one.
  engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
  EXPECT_FALSE(VerrinControl::IsGuestPlayerButton());
  EXPECT_EQ(Calls("IsGuestPlayer"), 1u);
}

}  // namespace
