/*
 * Shows the announcement panel on the test canvas and checks its web view, its notice, the stored
 * day and the close callback. The fixture sets the page address before each test; Show opens the
 * panel with a callback that counts into closed and waits until the panel is there. The tests then
 * end the showing in different ways, let a frame pass and read the counter and a reference kept to
 * the web view.
 */
#include "social/screens/AnnounceUIPanel.h"

#include "app/CustomSetting.h"
#include "app/GameControl.h"
#include "engine/core/GameObject.h"
#include "engine/platform/WebViewObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "foundation/core/TimeHelper.h"
#include "foundation/ui/CanvasControl.h"
#include "items/testing/ItemScreensFixture.h"
#include "social/screens/SocialScreens.h"
#include "startup/AccountManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

// Clears the stored day before and after each test, since a preference outlives the panel, and
// empties the static page address at the end.
class AnnounceUIPanelTest : public item_testing::ItemScreensTest {
 protected:
  void SetUp() override {
    ItemScreensTest::SetUp();
    SocialScreens::RegisterTypes();
    engine::PlayerPrefs::DeleteKey(AnnounceUIPanel::AnnonuceDaysKey);
    AccountManager::WebBulletinURL = "https://news.example.com/today";
  }
  void TearDown() override {
    engine::PlayerPrefs::DeleteKey(AnnounceUIPanel::AnnonuceDaysKey);
    AccountManager::WebBulletinURL.clear();
    ItemScreensTest::TearDown();
  }

  // The shown panel, once its page is on the way (or, for an address it
  // refuses, once it is there).
  AnnounceUIPanel* Show(bool withPage = true) {
    // Counting, rather than setting a flag, lets a test see a callback that ran twice.
    AnnounceUIPanel::ShowPanel([this] { ++closed; });
    AnnounceUIPanel* panel = nullptr;
    EXPECT_TRUE(Until(
        [&] {
          CanvasControl* top = CanvasControl::TopCanva();
          auto shown = top ? top->gameObject()->GetComponentsInChildren<AnnounceUIPanel>(false)
                           : std::vector<AnnounceUIPanel*>{};
          panel = shown.empty() ? nullptr : shown.back();
          // A refused address never gets a web view, so waiting for one would run into the time
          // limit; withPage false waits for the panel alone.
          return panel && (panel->WebViewObj || !withPage);
        },
        2));
    return panel;
  }

  // Adds up over all showings of a test; a test that shows the panel again sets it back to 0
  // first.
  int closed = 0;
};

TEST_F(AnnounceUIPanelTest, ThePageOpensWithTheLoadingNoticeAndMarginsOfATenthOfTheScreen) {
  AnnounceUIPanel* panel = Show();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(AnnounceUIPanel::IsShow());
  EXPECT_EQ(panel->LoadText->text, "WebView Loading... Please Wait\nhttps://news.example.com/today");
  engine::WebViewObject* view = panel->WebViewObj.get();
  EXPECT_EQ(view->gameObject()->name(), "WebViewObject");
  EXPECT_EQ(view->url(), "https://news.example.com/today");
  EXPECT_TRUE(view->GetVisibility());
  const auto [w, h] = GameControl::Instance()->CustomSetting->GetOriginalResolution();
  const int side = static_cast<int>(std::floor(w / 10));
  // A captured size of 1920 by 1080 would give 192 at both sides, 108 at the top and 0 at the
  // bottom.
  EXPECT_EQ(view->margins(), (engine::WebViewObject::Margins{side, static_cast<int>(std::floor(h / 10)), side, 0}));
  EXPECT_EQ(closed, 0);
}

TEST_F(AnnounceUIPanelTest, ClosingStoresTodayOnlyWithTheToggleOnAndRunsTheCallbackOnce) {
  // False has to come first: the key stored by the true round would still be there and fail the
  // HasKey check.
  for (const bool toggle : {false, true}) {
    SCOPED_TRACE(toggle);
    closed = 0;
    AnnounceUIPanel* panel = Show();
    ASSERT_NE(panel, nullptr);
    // Closing empties the panel's own reference in any case; this copy reads false only once the
    // object itself is destroyed.
    engine::Ref<engine::WebViewObject> view = panel->WebViewObj;
    panel->TodayShutdown->SetIsOn(toggle);
    panel->OnClose();
    Frames(1);
    EXPECT_FALSE(view) << "the web view goes with the showing";
    EXPECT_FALSE(AnnounceUIPanel::IsShow());
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(engine::PlayerPrefs::HasKey(AnnounceUIPanel::AnnonuceDaysKey), toggle);
    if (toggle) {
      EXPECT_EQ(engine::PlayerPrefs::GetInt(AnnounceUIPanel::AnnonuceDaysKey), TimeHelper::GetDays(TimeHelper::NowTime()));
    }
  }
}

TEST_F(AnnounceUIPanelTest, HidingOrASceneChangeDestroysTheWebViewAndRunsTheCallbackOnce) {
  AnnounceUIPanel* panel = Show();
  ASSERT_NE(panel, nullptr);
  engine::Ref<engine::WebViewObject> view = panel->WebViewObj;
  AnnounceUIPanel::HidePanel();
  Frames(1);
  EXPECT_FALSE(view);
  EXPECT_EQ(closed, 1);
  // The close action was taken out of the panel as it ran, so a second hide finds none left to
  // run.
  AnnounceUIPanel::HidePanel();
  Frames(1);
  EXPECT_EQ(closed, 1) << "once per showing";
  // HidePanel goes through OnClose and would store the day with the toggle on; nothing here turns
  // it on.
  EXPECT_FALSE(engine::PlayerPrefs::HasKey(AnnounceUIPanel::AnnonuceDaysKey));

  closed = 0;
  panel = Show();
  ASSERT_NE(panel, nullptr);
  view = panel->WebViewObj;
  // The callback does not depend on OnClose: OnDisable and OnDestroy both run it, and whichever
  // comes first leaves nothing for the other.
  CanvasControl::OnChangeScene();
  Frames(1);
  EXPECT_FALSE(view);
  EXPECT_EQ(closed, 1);
}

TEST_F(AnnounceUIPanelTest, AnAddressThatIsNotAWebPageIsNotLoadedAndThePanelSaysThePageIsUnavailable) {
  Texts({{"UI_Announce_Unavailable", "No page today."}});
  // None of these is an http(s) address with a host; the last covers a bulletin that gave no
  // address.
  for (const char* url :
       {"file:///data/data/game/shared_prefs.xml", "javascript:alert(1)", "intent://x#Intent;end", ""}) {
    SCOPED_TRACE(url);
    AccountManager::WebBulletinURL = url;
    closed = 0;
    AnnounceUIPanel* panel = Show(false);
    ASSERT_NE(panel, nullptr);
    Frames(2);
    EXPECT_FALSE(panel->WebViewObj) << "nothing to load, so no web view";
    EXPECT_TRUE(engine::GameObject::FindObjectsOfType<engine::WebViewObject>().empty());
    EXPECT_EQ(panel->LoadText->text, "No page today.") << "never the loading notice for good";
    EXPECT_EQ(closed, 0);
    panel->OnClose();
    Frames(1);
    EXPECT_EQ(closed, 1) << "the caller goes on";
  }
}

// A page that brings nothing to show, for want of an answer or with an
// error page, is said to be unavailable in place of the loading notice; a
// page that loads keeps the notice under it.
TEST_F(AnnounceUIPanelTest, APageThatDoesNotLoadSaysSoInThePanel) {
  Texts({{"UI_Announce_Unavailable", "No page today."}});
  // Status 0 with an error text is a load without an answer, 404 an error page and 200 a page that
  // loads; the bool says whether the unavailable text is due.
  const std::vector<std::pair<engine::WebViewObject::PageAnswer, bool>> cases = {
      {{0, "SSL peer certificate was not OK"}, true}, {{404, {}}, true}, {{200, {}}, false}};
  for (const auto& [answer, fails] : cases) {
    SCOPED_TRACE(answer.status);
    // Set before Show, because showing the panel starts the load at once.
    engine::WebViewObject::SetPageFetch(
        [reply = answer](const std::string&, const std::atomic<bool>&) { return reply; });
    AnnounceUIPanel* panel = Show();
    ASSERT_NE(panel, nullptr);
    // A failed page keeps its web view, so this turns true through the view's answer and not
    // because the view is gone.
    EXPECT_TRUE(Until([panel] {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      return panel->PageAnswered();
    }));
    EXPECT_EQ(panel->LoadText->text,
              fails ? std::string("No page today.") : "WebView Loading... Please Wait\nhttps://news.example.com/today");
    panel->OnClose();
    Frames(1);
  }
  // The fetch is static and would answer for later tests too, so the replacement is taken out.
  engine::WebViewObject::SetPageFetch({});
}

TEST_F(AnnounceUIPanelTest, AShowingOverAnOpenOneEndsItsCallbackAndItsWebView) {
  AnnounceUIPanel* panel = Show();
  ASSERT_NE(panel, nullptr);
  engine::Ref<engine::WebViewObject> first = panel->WebViewObj;
  int second = 0;
  AnnounceUIPanel::ShowPanel([&] { ++second; });
  // The second showing runs the first one's callback before it loads its own page, so closed
  // reaches 1 while the panel stays open.
  EXPECT_TRUE(Until([&] { return closed == 1; }, 2));
  Frames(1);
  EXPECT_FALSE(first);
  // The open panel is used again for the second showing, with a new web view in place of the
  // first.
  ASSERT_TRUE(panel->WebViewObj);
  panel->OnClose();
  Frames(1);
  // Still 1: the last close runs only the second callback.
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(second, 1);
}

}  // namespace
