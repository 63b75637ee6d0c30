/*
 * Runs the share overlay on a small hand-built object tree, without the real hero screen. One test
 * opens and closes it directly; the others push whole shares through the fixture's Share, which
 * hosts the coroutine on a Runner and pumps frames until it ends. What reached an SDK is read from
 * the calls the Java bridge recorded.
 */
#include "sdk/ScreenshotShareControl.h"

#include "engine/platform/Application.h"
#include "engine/platform/JavaBridge.h"
#include "items/testing/ItemScreensFixture.h"
#include "sdk/VerrinControl.h"
#include "startup/model/AccountData.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace {

class ScreenshotShareControlTest : public item_testing::ItemScreensTest {
 protected:
  void SetUp() override {
    ItemScreensTest::SetUp();
    engine::GameObject* root = engine::GameObject::Create("Share");
    share = root->AddComponent<ScreenshotShareControl>();
    share->ShareSelectList = engine::Ref<engine::GameObject>(Child(root, "Buttons"));
    share->ShareShowList = {engine::Ref<engine::GameObject>(Child(root, "Info"))};
    // Not a child of the overlay, since it stands for the part of the screen that must come back
    // when the overlay's own object is switched off.
    share->ShareHideList = {engine::Ref<engine::GameObject>(engine::GameObject::Create("ScreenButtons"))};
    // The button row and the info start hidden, so that finding them active after OnShare proves
    // that it switched them on.
    share->ShareSelectList->SetActive(false);
    share->ShareShowList[0]->SetActive(false);
    toolBar = engine::GameObject::Create("ToolBar");
    runner = engine::GameObject::Create("Runner")->AddComponent<Runner>();
  }
  void TearDown() override {
    // The bridge's records and registered classes are static. One test expects no records and
    // another exactly one share, so nothing may carry over.
    engine::JavaBridge::Reset();
    ItemScreensTest::TearDown();
  }
  static engine::GameObject* Child(engine::GameObject* parent, const char* name) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetParent(parent->transform());
    return go;
  }
  // Runs one share to its end. The capture is encoded off the main thread,
  // so the wait is on the wall clock, not on a count of frames.
  void Share(const char* platform) {
    // Share may run several times in one test, and a flag left true would end the next wait at
    // once.
    done = false;
    // The values go in as parameters, not captures: captures live in the lambda object, which is
    // gone after this statement, while parameters are kept in the coroutine's frame.
    runner->StartCoroutine([](ScreenshotShareControl* s, std::string p, bool* flag) -> engine::Task {
      co_yield s->CoShareToPlatform(p);
      *flag = true;
    }(share, platform, &done));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done && std::chrono::steady_clock::now() < deadline) Frames(1);
    // A fatal failure leaves only this helper; the calling test carries on with its next line.
    ASSERT_TRUE(done) << platform;
  }
  // Has no behaviour of its own and exists to host the coroutine.
  struct Runner : engine::Behaviour {};
  ScreenshotShareControl* share = nullptr;
  engine::GameObject* toolBar = nullptr;
  Runner* runner = nullptr;
  bool done = false;
};

TEST_F(ScreenshotShareControlTest, OpeningShowsThePlayerAndClosingPutsTheScreenBack) {
  Texts({{"UI_Share_Level", "Lv."}, {"UI_Share_InviteCode", "Code"}});
  Account().Info->Name = "Aria";
  Account().Info->Level = 12;
  GameControl::Instance()->AccountManager->CUID = "C-42";
  // The text fields are wired only in this test, as the others never call OnShare.
  share->AccountNameText = engine::Ref<engine::Text>(Child(share->gameObject(), "Name")->AddComponent<engine::Text>());
  share->AccountLevelText = engine::Ref<engine::Text>(Child(share->gameObject(), "Lv")->AddComponent<engine::Text>());
  share->FriendInviteCode = engine::Ref<engine::Text>(Child(share->gameObject(), "Code")->AddComponent<engine::Text>());
  share->HideLobbyToolBar = false;
  int closed = 0;
  share->OnCloseAction = [&] { ++closed; };

  share->OnShare();
  EXPECT_TRUE(share->ShareSelectList->activeSelf());
  EXPECT_TRUE(share->ShareShowList[0]->activeSelf());
  EXPECT_FALSE(share->ShareHideList[0]->activeSelf());
  EXPECT_EQ(share->AccountNameText->text, "Aria");
  // The label and the number are joined with one blank by the control, so the text "Lv." needs
  // none of its own.
  EXPECT_EQ(share->AccountLevelText->text, "Lv. 12");
  EXPECT_EQ(share->FriendInviteCode->text, "Code C-42");
  EXPECT_TRUE(toolBar->activeSelf()) << "the tool bar is left alone when the overlay keeps it";

  share->OnCloseShare();
  EXPECT_FALSE(share->gameObject()->activeSelf());
  EXPECT_FALSE(share->ShareSelectList->activeSelf());
  EXPECT_FALSE(share->ShareShowList[0]->activeSelf());
  EXPECT_TRUE(share->ShareHideList[0]->activeSelf());
  EXPECT_EQ(closed, 1);
}

TEST_F(ScreenshotShareControlTest, InTheEditorTheCaptureIsTakenAndNoSdkIsCalled) {
  engine::Application::SetPlatform(engine::RuntimePlatform::Editor);
  share->ShareSelectList->SetActive(true);
  std::vector<bool> buttons;
  // Covers every platform name the coroutine knows, and notes after each share whether the button
  // row is back.
  for (const char* platform : {"QQ", "WeChat", "Weibo", "FB"}) {
    Share(platform);
    buttons.push_back(share->ShareSelectList->activeSelf());
  }
  EXPECT_EQ(buttons, (std::vector<bool>{true, true, true, true}));
  // The file shows that the editor really takes the capture, so the empty record list below means
  // that only the SDK call was left out.
  EXPECT_TRUE(std::filesystem::exists(engine::Application::persistentDataPath() / "Screenshot" / "Screenshot_Share.jpg"));
  EXPECT_TRUE(engine::JavaBridge::Records().empty());
}

TEST_F(ScreenshotShareControlTest, TheFacebookShareGetsThePathPercentEncoded) {
  // The prefix ends in three slashes and the path brings its own, which makes four. The blank
  // (0x20) becomes %20 and the hash (0x23) becomes %23; left as it is, a hash would begin the
  // URI's fragment.
  EXPECT_EQ(ScreenshotShareControl::FileUri("/data/my games/a#1.jpg"), "file:////data/my%20games/a%231.jpg");

  // The blank in the folder name puts a character that needs encoding into the real capture path.
  // Configure has to run before the share, because the capture is saved under the data folder.
  const std::filesystem::path data = root_ / "data dir";
  std::filesystem::create_directories(data);
  engine::Application::Configure(root_ / "content", data);
  // The base fake is enough here, since the test reads the bridge's record of the call and not an
  // answer.
  engine::JavaBridge::RegisterClass(std::string(VerrinControl::SDKClassName),
                                    [] { return std::make_shared<engine::JavaClassFake>(); });
  Share("FB");
  const auto shares = engine::JavaBridge::RecordsOf("FacebookShare");
  ASSERT_EQ(shares.size(), 1u);
  ASSERT_EQ(shares[0].args.size(), 1u);
  EXPECT_NE(shares[0].args[0].find("data%20dir/Screenshot/Screenshot_Share.jpg"), std::string::npos) << shares[0].args[0];
}

}  // namespace
