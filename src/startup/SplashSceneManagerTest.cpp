/*
 * Runs the splash component on the test engine's clock, input and scene loader, and checks when
 * pages appear, when the login loads and what cuts the wait short. All tests but the last build
 * their splash through one helper, then advance frames until a condition holds or a time limit
 * passes. The page list and the login counter are shared with the waiting functions, so a test
 * that builds several splashes resets both in between.
 */
#include "startup/SplashSceneManager.h"

#include "engine/runtime/Time.h"
#include "engine/scenes/SceneManager.h"
#include "startup/testing/StartupScreensTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using engine::Permissions;

// A splash of the given pages (all shown when nothing else is said) over a
// pre-login that asks nothing (API level 22), and a "login" scene that
// counts its loads.
class SplashSceneManagerTest : public startup_testing::StartupScreensTest {
 protected:
  void SetUp() override {
    StartupScreensTest::SetUp();
    Permissions::SetApiLevel(22);
    engine::SceneManager::Register("login", [this](engine::Scene&) { ++loginLoads; });
  }

  SplashSceneManager* Splash(std::vector<float> times, std::vector<int> disabled = {}, bool hideLast = false,
                             int pageCount = -1) {
    engine::GameObject* root = engine::GameObject::Create("SplashRoot");
    // The root stays inactive until every field below is set, so the component is not enabled with
    // empty lists or no next scene.
    root->SetActive(false);
    auto* splash = root->AddComponent<SplashSceneManager>();
    // A count above the number of times leaves the later pages without a time: two times and a
    // count of 3 give page 2 none.
    if (pageCount < 0) pageCount = static_cast<int>(times.size());
    for (int i = 0; i < pageCount; ++i) {
      engine::GameObject* page = engine::GameObject::Create("Page" + std::to_string(i));
      page->transform()->SetParent(root->transform(), false);
      pages.emplace_back(page);
      splash->splashList.emplace_back(page);
    }
    splash->splashTimeList = std::move(times);
    // With no flags given, each page gets a 0; a given list goes in as it is and may be shorter
    // than the pages.
    splash->splashDisabledList = disabled.empty() ? std::vector<int>(splash->splashList.size(), 0) : disabled;
    splash->isInactiveLastSplash = hideLast;
    splash->nextSceneName = "login";
    root->SetActive(true);
    splash_ = splash;
    return splash;
  }

  // The page indices on show.
  std::vector<int> Shown() const {
    std::vector<int> shown;
    for (std::size_t i = 0; i < pages.size(); ++i)
      if (pages[i] && pages[i]->activeSelf()) shown.push_back(static_cast<int>(i));
    return shown;
  }
  // Passes at once if a load was counted earlier, so loginLoads must be 0 before the splash under
  // test starts.
  bool LoginLoaded(float seconds = 10) {
    return Until([this] { return loginLoads > 0; }, seconds);
  }
  bool PageShows(int index, float seconds = 5) {
    return Until([this, index] { return Shown() == std::vector<int>{index}; }, seconds);
  }

  std::vector<engine::Ref<engine::GameObject>> pages;
  engine::Ref<SplashSceneManager> splash_;
  int loginLoads = 0;
};

TEST_F(SplashSceneManagerTest, PagesShowInTurnForTheirTimesThenTheLoginLoads) {
  for (bool hideLast : {false, true}) {
    SCOPED_TRACE(hideLast ? "last page hidden" : "last page kept");
    loginLoads = 0;
    // Left uncleared, the second pass would find its own pages at indices 2 and 3, and
    // PageShows(0) would wait for an old page.
    pages.clear();
    SplashSceneManager* splash = Splash({0.5f, 1.0f}, {}, hideLast);
    EXPECT_EQ(Shown(), std::vector<int>{});

    ASSERT_TRUE(PageShows(0));
    const float firstShown = engine::Time::time();
    ASSERT_TRUE(PageShows(1));
    // Both times are read when a change is first seen, so 0.05 s allows for frame steps around the
    // 0.5 s page time.
    EXPECT_NEAR(engine::Time::time() - firstShown, 0.5f, 0.05f);
    const float secondShown = engine::Time::time();
    EXPECT_EQ(splash->PageIndex, 1);

    ASSERT_TRUE(Until([&] { return splash->IsLoadingNextScene(); }));
    EXPECT_NEAR(engine::Time::time() - secondShown, 1.0f, 0.05f);
    // PageIndex falls to -1 when the page run ends, whether or not the last page stays visible.
    EXPECT_EQ(splash->PageIndex, -1);
    EXPECT_EQ(Shown(), hideLast ? std::vector<int>{} : std::vector<int>{1});
    ASSERT_TRUE(LoginLoaded());
    EXPECT_EQ(loginLoads, 1);
  }
}

TEST_F(SplashSceneManagerTest, AKeyOnAPageLoadsTheLoginAtOnce) {
  SplashSceneManager* splash = Splash({5.0f, 5.0f});
  ASSERT_TRUE(PageShows(0));
  rt().input().TapKey(engine::KeyCode::Space);
  Frames(1);
  EXPECT_EQ(splash->PageIndex, -1);
  EXPECT_TRUE(splash->IsLoadingNextScene());
  // The page on show is not stepped on to the next.
  EXPECT_EQ(Shown(), std::vector<int>{0});
  // One second is far below the 5 s page time, so only the key can have started this load.
  ASSERT_TRUE(LoginLoaded(1));
}

TEST_F(SplashSceneManagerTest, ATouchSkipsToo) {
  SplashSceneManager* splash = Splash({5.0f});
  ASSERT_TRUE(PageShows(0));
  rt().input().TouchDown(0, {100, 100});
  Frames(1);
  EXPECT_TRUE(splash->IsLoadingNextScene());
}

TEST_F(SplashSceneManagerTest, AKeyBeforeThePreLoginEndsDoesNotTouchThePages) {
  // API level 23 holds the pre-login for two 1.5 s waits.
  Permissions::SetApiLevel(23);
  SplashSceneManager* splash = Splash({0.5f});
  Frames(15);
  // The key falls while the pre-login is still waiting; page 0 must still appear later, so the
  // press is neither acted on nor remembered.
  rt().input().TapKey(engine::KeyCode::Space);
  Frames(5);
  EXPECT_FALSE(splash->SDKInit);
  EXPECT_FALSE(splash->IsLoadingNextScene());
  ASSERT_TRUE(PageShows(0, 10));
  EXPECT_GT(engine::Time::time(), 5.9f);
  EXPECT_TRUE(LoginLoaded());
}

TEST_F(SplashSceneManagerTest, WithoutAPageToShowTheLoginFollowsThePreLogin) {
  struct Case {
    const char* name;
    std::vector<float> times;
    std::vector<int> disabled;
  };
  for (const Case& c : {Case{"no pages", {}, {}}, Case{"every page disabled", {1.0f, 1.0f}, {1, 1}}}) {
    SCOPED_TRACE(c.name);
    loginLoads = 0;
    pages.clear();
    SplashSceneManager* splash = Splash(c.times, c.disabled);
    bool anyShown = false;
    // The condition also gathers evidence: at each check it notes whether a page is on show, which
    // a single look after the wait would miss.
    ASSERT_TRUE(Until([&] {
      anyShown = anyShown || !Shown().empty();
      return splash->IsLoadingNextScene();
    }));
    EXPECT_TRUE(splash->SDKInit);
    EXPECT_FALSE(anyShown);
    EXPECT_TRUE(LoginLoaded());
  }
}

TEST_F(SplashSceneManagerTest, DisabledPagesAreSkipped) {
  SplashSceneManager* splash = Splash({0.2f, 0.2f, 0.2f}, {0, 1, 0});
  std::vector<int> seen;
  ASSERT_TRUE(Until([&] {
    // Records an index only when it differs from the last one, so a page that lasts many frames is
    // listed once; -1 is left out.
    if (splash->PageIndex >= 0 && (seen.empty() || seen.back() != splash->PageIndex)) seen.push_back(splash->PageIndex);
    return splash->IsLoadingNextScene();
  }));
  EXPECT_EQ(seen, (std::vector<int>{0, 2}));
}

TEST_F(SplashSceneManagerTest, APageWithoutTimeShowsForOneFrame) {
  // The last two pages have no time and no disabled flag in the scene.
  SplashSceneManager* splash = Splash({0.0f, -1.0f}, {0, 0}, false, 3);
  // Page 0 has time 0, page 1 has -1 and page 2 has no entry at all; each gives way after a single
  // frame.
  ASSERT_TRUE(PageShows(0));
  for (int expected : {1, 2}) {
    Frames(1);
    EXPECT_EQ(splash->PageIndex, expected);
    EXPECT_EQ(Shown(), std::vector<int>{expected});
  }
  Frames(1);
  EXPECT_TRUE(splash->IsLoadingNextScene());
}

TEST_F(SplashSceneManagerTest, TheLoginLoadsOnceHoweverOftenItIsAskedFor) {
  SplashSceneManager* splash = Splash({5.0f});
  ASSERT_TRUE(PageShows(0));
  splash->Skip();
  // Skip has already begun the load; these calls and the key ask again, and the five frames leave
  // room for a second load to be counted.
  splash->SetIndex(-1);
  splash->Next();
  rt().input().TapKey(engine::KeyCode::Return);
  Frames(5);
  EXPECT_EQ(loginLoads, 1);
}

TEST_F(SplashSceneManagerTest, SetIndexPastThePagesIsRefused) {
  SplashSceneManager* splash = Splash({5.0f, 5.0f});
  ASSERT_TRUE(PageShows(0));
  splash->SetIndex(2);
  EXPECT_EQ(splash->PageIndex, 0);
  Frames(2);
  splash->SetIndex(1);
  EXPECT_EQ(splash->PageIndex, 1);
}

TEST_F(SplashSceneManagerTest, TheTaskelEditionStartsThePreLoginTwoSecondsAfterItsSDK) {
  MiscSetting::Instance().GameArea = GameArea::Taskel;
  Splash({0.5f});
  float textsAt = -1;
  ASSERT_TRUE(Until([&] {
    // The English texts being loaded serves as the sign that the pre-login has begun; only the
    // first such moment is kept.
    if (textsAt < 0 && LocalizationText::IsContainLanguage(Languages::ENG)) textsAt = engine::Time::time();
    return textsAt >= 0;
  }));
  EXPECT_GE(textsAt, 2.0f);
  EXPECT_LT(textsAt, 2.1f);
}

TEST_F(SplashSceneManagerTest, TheShippedSplashSceneRunsToTheLogin) {
  const auto scenes = std::filesystem::path(GAME_SOURCE_DIR) / "content" / "Scenes";
  // The scene file is read from the source tree and written into the test's content, so the loader
  // gets the real page list.
  WriteContent("Scenes/splash.scene", [&] {
    std::ifstream in(scenes / "splash.scene");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }());
  // The pre-login at API level 23 takes a few seconds, long enough to see
  // that no page shows before it ends.
  Permissions::SetApiLevel(23);
  engine::SceneManager::LoadSceneAsync("splash");
  ASSERT_TRUE(Until([] { return engine::GameObject::FindObjectOfType<SplashSceneManager>() != nullptr; }, 1));
  SplashSceneManager* splash = engine::GameObject::FindObjectOfType<SplashSceneManager>();
  EXPECT_EQ(splash->nextSceneName, "login");
  ASSERT_FALSE(splash->splashList.empty());
  for (const auto& page : splash->splashList) EXPECT_FALSE(page && page->activeSelf());
  ASSERT_TRUE(Until([splash] { return splash->PageIndex == 0; }, 10));
  EXPECT_TRUE(splash->splashList[0]->activeSelf());
  EXPECT_TRUE(LoginLoaded(15));
}

}  // namespace
