/*
 * Runs the web view and the product pop-up on the real canvas, with web replies, page fetches, the
 * clock and the opening of addresses under the tests' control. The fixture registers the screen
 * types, resets the product control around each test and records every address the game asks the
 * device to open. Panels arrive through callbacks, so the helpers Web and Product turn them into
 * plain pointers, and the tests wait with Until where loading takes several frames.
 */
#include "sdk/screens/WebViewControl.h"

#include "engine/platform/Application.h"
#include "engine/prefs/PlayerPrefs.h"
#include "foundation/core/TimeHelper.h"
#include "items/testing/ItemScreensFixture.h"
#include "sdk/screens/CompanyProductUIControl.h"
#include "sdk/screens/SdkScreens.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

// The shipped web view and product pop-up on the top canvas.
class SdkPopupsTest : public item_testing::ItemScreensTest {
 protected:
  void SetUp() override {
    ItemScreensTest::SetUp();
    SdkScreens::RegisterTypes();
    CompanyProductUIControl::ResetForTests();
    // Addresses are collected instead of opened, so a test can check both what was opened and what
    // was refused.
    AppServices::Current().Device.OpenURL = [this](const std::string& url) { opened.push_back(url); };
  }
  void TearDown() override {
    CompanyProductUIControl::ResetForTests();
    // The handler captures this fixture, so it must not outlive it.
    AppServices::Current().Device.OpenURL = nullptr;
    ItemScreensTest::TearDown();
  }
  static WebViewControl* Web() {
    WebViewControl* panel = nullptr;
    CanvasControl::TopCanva()->GetPanelAsync<WebViewControl>(std::string(WebViewControl::Name),
                                                             [&](WebViewControl* p) { panel = p; });
    return panel;
  }
  CompanyProductUIControl* Product() {
    CompanyProductUIControl* panel = nullptr;
    CompanyProductUIControl::ShowPanel([&](CompanyProductUIControl* p) { panel = p; });
    // A panel that never comes fails the expectation and yields null, which is why tests check the
    // pointer before using it.
    EXPECT_TRUE(Until([&] { return panel != nullptr; }, 2));
    return panel;
  }
  std::vector<std::string> opened;
};

TEST_F(SdkPopupsTest, TheWebViewLeavesTheBottomTenthAndGoesWithEveryClose) {
  GameControl::Instance()->CustomSetting->GetOriginalResolution();
  WebViewControl::ShowPanel("https://forum.example.com/board");
  ASSERT_TRUE(Until([] { return WebViewControl::IsShow() && Web() && Web()->WebViewObj; }, 2));
  WebViewControl* panel = Web();
  EXPECT_EQ(panel->gameObject()->name(), WebViewControl::Name);
  const engine::WebViewObject& view = *panel->WebViewObj;
  EXPECT_EQ(view.url(), "https://forum.example.com/board");
  EXPECT_TRUE(view.GetVisibility());
  // The same tenth that Show reserves, in whole pixels: a height of 1334 gives a bottom margin of
  // 133.
  const int height = static_cast<int>(GameControl::Instance()->CustomSetting->GetOriginalResolution().second);
  EXPECT_EQ(view.margins(), (engine::WebViewObject::Margins{0, 0, 0, height / 10}));
  EXPECT_EQ(panel->LoadText->text, "WebView Loading... Please Wait\nhttps://forum.example.com/board");

  WebViewControl::HidePanel();
  Frames(1);
  // The panel itself is only hidden, so the pointer taken earlier can still be used to check that
  // its view is gone.
  EXPECT_FALSE(panel->WebViewObj);
  EXPECT_FALSE(WebViewControl::IsShow());
  // A second close finds no view and only hides the panel.
  panel->OnClose();
  EXPECT_FALSE(panel->gameObject()->activeSelf());

  // Another scheme is refused: no view is made.
  panel->gameObject()->SetActive(true);
  panel->Show("javascript:alert(1)");
  EXPECT_FALSE(panel->WebViewObj);
}

TEST_F(SdkPopupsTest, AWebPageThatDoesNotLoadSaysSoInPlaceOfTheLoadingNotice) {
  Texts({{"UI_WebView_LoadFailed", "This page could not be loaded."}});
  // Every fetch now answers with status 0 and an error text, as a server that cannot be reached
  // would.
  engine::WebViewObject::SetPageFetch([](const std::string&, const std::atomic<bool>&) {
    return engine::WebViewObject::PageAnswer{0, "connection refused"};
  });
  WebViewControl::ShowPanel("https://forum.example.com/board");
  ASSERT_TRUE(Until([] { return WebViewControl::IsShow() && Web() && Web()->WebViewObj; }, 2));
  WebViewControl* panel = Web();
  EXPECT_TRUE(Until([panel] {
    // The short sleep gives the fetch real time to finish between polls.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return panel->WebViewObj && panel->WebViewObj->answered();
  }));
  // Puts the default fetch back for the tests that follow.
  engine::WebViewObject::SetPageFetch({});
  EXPECT_EQ(panel->LoadText->text, "This page could not be loaded.");
}

TEST_F(SdkPopupsTest, WithoutAProductThePopUpHidesAndOneProductIsAskedForOnce) {
  // The first query is refused, so there is no product to show and the panel must hide itself.
  Refuse("ActivityHandler.QueryCompany", "E1");
  CompanyProductUIControl* panel = Product();
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->gameObject()->activeSelf());

  http->errors.clear();
  Reply("ActivityHandler.QueryCompany",
        R"({"IconBase64":"iVBORw0KGgo=","ProductName":"Other game","ProductUrl":"https://store.example.com/other"})");
  panel = Product();
  EXPECT_TRUE(panel->gameObject()->activeSelf());
  EXPECT_EQ(panel->CompanyProductName, "Other game");
  Product();
  // Three openings make two queries: the refused one and the one that brought the product. The
  // third opening uses the product already held.
  EXPECT_EQ(http->Routes("ActivityHandler.QueryCompany").size(), 2u) << "the product is kept once it came";

  panel->OnOK();
  EXPECT_FALSE(panel->gameObject()->activeSelf());
  EXPECT_EQ(opened, std::vector<std::string>{"https://store.example.com/other"});
  // None of these schemes may reach the device, so the list of opened addresses must not grow
  // here.
  for (const char* unsafe : {"intent://evil#Intent;end", "javascript:alert(1)", "file:///sdcard/x"}) {
    panel->CompanyStoreURL = unsafe;
    panel->OnOK();
  }
  panel->CompanyStoreURL = "market://details?id=com.example.other";
  panel->OnOK();
  // One entry from the https store address and one from the market address; the three in the loop
  // added nothing.
  EXPECT_EQ(opened.size(), 2u);
}

TEST_F(SdkPopupsTest, HidingForTodayKeepsTheAutomaticOpeningAwayUntilTheDayChanges) {
  Reply("ActivityHandler.QueryCompany", R"({"IconBase64":"iVBORw0KGgo=","ProductUrl":"https://s.example.com/p"})");
  CompanyProductUIControl* panel = Product();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(panel->TodayShutdown);
  EXPECT_TRUE(CompanyProductUIControl::CanAutoShow());
  // Closing with the toggle off must not count as hiding for today.
  panel->OnNO();
  EXPECT_TRUE(CompanyProductUIControl::CanAutoShow()) << "closed without the toggle";

  panel->TodayShutdown->SetIsOn(true);
  panel->OnNO();
  EXPECT_FALSE(CompanyProductUIControl::CanAutoShow());
  // A full day always lands on the next date, whatever the hour at which the test runs.
  engine::WallClock::Advance(std::chrono::hours(24));
  EXPECT_TRUE(CompanyProductUIControl::CanAutoShow());
}

}  // namespace
