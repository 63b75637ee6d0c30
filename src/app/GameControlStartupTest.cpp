/*
 * Runs the application object's start-up frame by frame against scripted services and checks which
 * stages it reaches, in what order and with what progress. The scripted calls append to a shared
 * event list or store what they were given, so a test can hold the start at the bulletin or at a
 * message box and release it later. Content files, platform and scripted answers have to be ready
 * before the object is first accessed, because that access begins the sequence. Stage names and
 * progress values are read back from the captured log. Two parameterised suites cover the
 * redirection file and the conditions that stop the start.
 */
#include "app/GameControl.h"

#include "app/testing/AppTestFixture.h"
#include "engine/platform/Application.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Task.h"
#include "foundation/resources/AssetBundleWriter.h"
#include "net/NetworkSetting.h"
#include "tables/StaticDataControl.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using app_testing::AppTest;
using engine::testing::LogCapture;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::FloatNear;
using ::testing::Pointwise;

namespace {

struct ShownBox {
  std::string title;
  std::string content;
};

// Every later subsystem scripted to answer at once, unless a test says
// otherwise: the patch list holds the running version, the bulletin closes
// when asked, the patch check and the table loads finish in a frame.
class StartupTest : public AppTest {
 protected:
  // The scripts read nextList and bulletin when they are called, not here, so a test can still set
  // both after SetUp as long as it does so before the game object asks for them.
  void SetUp() override {
    AppTest::SetUp();
    // Has to match the version in the default patch list below. With no entry for the running
    // version the start stops at the reinstall box, as the NoEntryForTheVersion case shows.
    WriteContent("Version.txt", "1.0.3");
    ShipTableBundles();
    auto& s = services();
    s.AccountManager.GamePatchList = [this](auto answer) {
      // Records the server address in force at the moment of the request, which lets a test tell a
      // second fetch after a redirect from the first one.
      events.push_back("patch list from " + NetworkSetting::Instance().IP);
      answer(nextList ? nextList() : std::optional<GamePatchList>(GamePatchList{{GamePatchInfo{.Version = "1.0.3"}}}));
    };
    s.AccountManager.LoginBulletin = [this](auto answer) {
      events.push_back("bulletin");
      answer(bulletin);
    };
    // The close callback is kept and not called, so the start waits at the bulletin until a test
    // calls closeBulletin. The default bulletin is empty and brings up no panel, so other tests
    // are not held here.
    s.LoginBulletinUIControl.ShowPanel = [this](const std::string& title, const std::string&, std::function<void()> close) {
      events.push_back("bulletin panel " + title);
      closeBulletin = std::move(close);
    };
    s.GamePatchControl.CheckPatch = [this](std::function<void()> done) {
      events.push_back("check patch");
      done();
    };
    s.GamePatchControl.SetGamePatchURL = [this](const std::string& url) { patchURL = url; };
    s.GameControl.ProcessPerformanceTest = [this] { events.push_back("performance test"); };
    // Boxes are recorded but not answered, which leaves the start waiting behind them. The check
    // on showCancel applies to every box shown in this fixture: start-up boxes offer a single
    // button.
    s.MessageBoxControl.ShowMessage = [this](const std::string& title, const std::string& content,
                                             std::function<void(MessageBoxResult)> answer, bool, bool showCancel) {
      EXPECT_FALSE(showCancel);
      boxes.push_back({title, content});
      answerBox = std::move(answer);
    };
    s.Device.OpenURL = [this](const std::string& url) { events.push_back("open " + url); };
    // Other routes pass unrecorded, so the exact event lists in the tests are not disturbed by
    // unrelated requests.
    http->onRequest = [this](const std::string& route, const boost::json::object& body) {
      if (route == "AccountHandler.LoginLog") events.push_back(std::string("login step ") + body.at("LoginStep").as_string().c_str());
    };
  }

  // The shipped design-table bundles, with one table text each.
  void ShipTableBundles() {
    // Both bundles go under the shipped assets' folder, where the start looks for them in bundle
    // mode. The ASSERT macros only leave this helper; the calling SetUp carries on, with the
    // failure recorded.
    for (const char* name : {"staticdata/staticdata.assetbundle", "staticdata/staticdata_global.assetbundle"}) {
      AssetBundleWriter bundle(name);
      ASSERT_TRUE(bundle.AddAsset("Unlisted", BundleAssetType::Text, "Id,Name\n1,a\n"));
      ASSERT_TRUE(bundle.Write(root_ / "content/StreamingAssets/assetbundle" / name));
    }
  }

  // Creates the application object and gives its start-up the frames it
  // takes to reach what the scripted services hold it at.
  GameControl* Start(int frames = 20) {
    // The first access to Instance creates the object. The default of 20 frames suits checks on
    // the early stages; tests that need the tables loaded wait on the log with RunUntil, since
    // parsing time varies.
    GameControl* game = GameControl::Instance();
    rt().RunFrames(frames);
    return game;
  }

  // Stages are read from the log, so the capture must exist before the object is created or the
  // early stages are missed.
  bool Reached(std::string_view stage, const LogCapture& log) const {
    const auto stages = Stages(log);
    return std::find(stages.begin(), stages.end(), stage) != stages.end();
  }

  // One list for all scripted services, so that the order between different services can be
  // checked, not just the calls to each one.
  std::vector<std::string> events;
  // Left empty, the script answers with a list holding 1.0.3. A function that returns nullopt
  // stands for a failed fetch, which is a different case from leaving this unset.
  std::function<std::optional<GamePatchList>()> nextList;
  std::optional<LoginBulletinData> bulletin;
  // Empty until a panel is shown, so testing it for a value also tells whether the bulletin came
  // up.
  std::function<void()> closeBulletin;
  std::vector<ShownBox> boxes;
  // Holds the callback of the latest box only; an earlier one is overwritten.
  std::function<void(MessageBoxResult)> answerBox;
  std::string patchURL;
};

// Follows a whole bundle-mode start. The bulletin is used as a stopping point, to prove that the
// patch check waits for the player to close it.
TEST_F(StartupTest, BundleModeRunsTheStagesInOrderWithTheirProgress) {
  engine::Application::SetPlatform(engine::RuntimePlatform::Android);
  bulletin = LoginBulletinData{.Title = "News"};
  LogCapture log;
  GameControl* game = GameControl::Instance();

  ASSERT_TRUE(rt().RunUntil([&] { return static_cast<bool>(closeBulletin); }, 10)) << "the bulletin is up";
  // Five spare frames with the panel open: if the start did not wait, CheckPatch would be reached
  // here, as the scripted services answer at once.
  rt().RunFrames(5);
  EXPECT_FALSE(Reached("CheckPatch", log));
  closeBulletin();
  std::vector<float> seen;
  // The tables parse on worker threads while the frames run on, so on a
  // loaded machine the start takes more frames; the bound only stops a hang.
  ASSERT_TRUE(rt().RunUntil(
      [&] {
        // Sampled at every check of the condition, because the bar's movement during the table
        // load is seen only on the object and not in the logged values, which jump from 0.5 to
        // 1.0.
        seen.push_back(game->InitLoadProgress);
        return Reached("CoInitLogin", log);
      },
      5000));

  EXPECT_THAT(events, ElementsAre("login step OpenApp", "patch list from 127.0.0.1:8088", "bulletin",
                                  "bulletin panel News", "check patch", "login step HotPatch", "performance test"));
  EXPECT_THAT(ProgressValues(log),
              ElementsAre(0.01f, 0.05f, 0.1f, 0.11f, 0.12f, 0.13f, 0.14f, 0.2f, 0.25f, 0.5f, 1.0f));
  // While the tables load the bar runs on from 0.5 to 0.99.
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  // Some sample has to fall strictly between the two logged values; a bar that stood still at 0.5
  // until the end would pass the sorted check but fail this one.
  EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [](float p) { return p > 0.5f && p <= 0.99f; }));
  EXPECT_EQ(game->InitLoadProgress, 1.0f);
  EXPECT_EQ(StaticDataControl::GameArea, GameArea::Global);
  EXPECT_EQ(game->Version, "1.0.3");
  // The patch server address, the Android path and the slashes joined into one URL; no redirect is
  // in play, so the server is the default one.
  EXPECT_EQ(patchURL, "127.0.0.1:8088/GamePatch/android/");
  const auto stages = Stages(log);
  const std::vector<std::string> order = {"CoChangeIP", "ChangeLanguage ENG", "CoInitPatch", "patch list",
                                          "login bulletin", "CoInitStreaming", "CheckPatch",
                                          "LoadAssetBundleStaticData", "performance test", "CoInitLogin"};
  // Keeps only the stages named in the expected order, so other logged stages do not matter.
  // Repeats are kept, so a listed stage that ran twice makes the comparison fail.
  std::vector<std::string> inOrder;
  for (const std::string& stage : stages)
    if (std::find(order.begin(), order.end(), stage) != order.end()) inOrder.push_back(stage);
  EXPECT_THAT(inOrder, ElementsAreArray(order));
  for (const char* step : {"StartInit", "CoInitPatch", "downloadPatchList", "CoInitStreaming", "CheckPatch",
                           "LoadAssetBundleStaticData", "CoInitLogin"})
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, std::string(step) + " 花費時間 : "), 1) << step;
}

TEST_F(StartupTest, AMissingTableBundleStopsTheStart) {
  // Removes what SetUp shipped. This has to happen before Start, which begins loading.
  std::filesystem::remove_all(root_ / "content/StreamingAssets/assetbundle/staticdata");
  LogCapture log;
  Start(40);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].content, "UI_GamePatch_Reinstall");
  EXPECT_FALSE(Reached("CoInitLogin", log));
  // Progress of 1.0 marks a finished start, so it must not be reported when the tables could not
  // be loaded.
  EXPECT_NE(GameControl::Instance()->InitLoadProgress, 1.0f);
}

// The editor platform selects this mode. Progress goes straight from 0.13 to 1.0, without the
// steps that bundle mode logs for the patch list, the patch check and the bundle load.
TEST_F(StartupTest, WithoutBundlesTheTablesLoadFromTheResourcesAndNoPatchIsAskedFor) {
  engine::Application::SetPlatform(engine::RuntimePlatform::Editor);
  WriteContent("StaticData/JsonKey.txt", "Level,L\n");
  LogCapture log;
  GameControl* game = GameControl::Instance();
  ASSERT_TRUE(rt().RunUntil([&] { return Reached("CoInitLogin", log); }, 600));

  EXPECT_THAT(ProgressValues(log), ElementsAre(0.01f, 0.05f, 0.1f, 0.11f, 0.12f, 0.13f, 1.0f));
  EXPECT_TRUE(StaticDataControl::IsFinish());
  EXPECT_EQ(game->InitLoadProgress, 1.0f);
  EXPECT_THAT(events, ElementsAre("login step OpenApp", "bulletin", "performance test"))
      << "no patch list and no patch check; the bulletin in both modes";
  EXPECT_EQ(JsonSerializer::GetKey("Level"), "L") << "the short-key map is loaded";
}

// One redirection file and the network settings expected after it has been read.
struct RedirectionCase {
  const char* name;
  const char* file;  // null: no file
  const char* ip;
  const char* callPath;
  const char* patchIP;
};

class ChangeIPTest : public StartupTest, public ::testing::WithParamInterface<RedirectionCase> {};

TEST_P(ChangeIPTest, AppliesTheRedirectionFile) {
  const RedirectionCase& c = GetParam();
  // A null file leaves the path absent, while an empty string writes a file with no content; both
  // are expected to keep the defaults.
  if (c.file) WriteContent("StreamingAssets/assetbundle/ip.txt", c.file);
  LogCapture log;
  Start();

  const NetworkSetting& network = NetworkSetting::Instance();
  EXPECT_EQ(network.IP, c.ip);
  EXPECT_EQ(network.CallPath, c.callPath);
  EXPECT_EQ(network.PatchIP, c.patchIP);
  // The reset is logged only when the file was applied. In these cases an unchanged default
  // address means that it was not.
  EXPECT_EQ(log.Count("Network重置: "), std::string(c.ip) == "127.0.0.1:8088" ? 0 : 1);
}

// An accepted object replaces the settings as a whole: OnlyIP leaves CallPath and PatchIP empty
// instead of keeping their defaults. The unknown key in AllFive is ignored. Text that is missing,
// empty, not JSON or not an object changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Files, ChangeIPTest,
    ::testing::Values(RedirectionCase{"OnlyIP", R"({"IP": "10.0.0.5:9000"})", "10.0.0.5:9000", "", ""},
                      RedirectionCase{"AllFive",
                                      R"({"IP": "a:1", "CallPath": "R/H.ashx", "PatchIP": "p:2",
                                          "PatchAndroidPath": "A/", "PatchIOSPath": "I/", "Other": 3})",
                                      "a:1", "R/H.ashx", "p:2"},
                      RedirectionCase{"Missing", nullptr, "127.0.0.1:8088", "Router/RouterHandler.ashx",
                                      "127.0.0.1:8088"},
                      RedirectionCase{"Empty", "", "127.0.0.1:8088", "Router/RouterHandler.ashx", "127.0.0.1:8088"},
                      RedirectionCase{"NotAnObject", "[1, 2]", "127.0.0.1:8088", "Router/RouterHandler.ashx",
                                      "127.0.0.1:8088"},
                      RedirectionCase{"NotJson", "IP=1.2.3.4", "127.0.0.1:8088", "Router/RouterHandler.ashx",
                                      "127.0.0.1:8088"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartupTest, AnIPRedirectFetchesTheListAgainFromTheNewServerBeforeTheBulletin) {
  int fetches = 0;
  nextList = [&] {
    GamePatchInfo entry{.Version = "1.0.3"};
    // Only the first answer redirects, so the second fetch, made from the new server, lets the
    // start go on.
    if (++fetches == 1) entry.IPRedirects = "10.1.1.1:80";
    return std::optional<GamePatchList>(GamePatchList{{entry}});
  };
  LogCapture log;
  Start();

  ASSERT_GE(events.size(), 4u);
  // Only the first four events are compared, since how far the start gets afterwards depends on
  // the frames run.
  EXPECT_THAT(std::vector<std::string>(events.begin(), events.begin() + 4),
              ElementsAre("login step OpenApp", "patch list from 127.0.0.1:8088", "patch list from 10.1.1.1:80",
                          "bulletin"));
  EXPECT_TRUE(log.Contains("IP重新導向: 127.0.0.1:8088 TO 10.1.1.1:80"));
  EXPECT_EQ(WWWManager::Instance()->m_IP, "10.1.1.1:80") << "the request layer reloaded its settings";
  // The login stage may have begun by now and, with no game server here,
  // offered its retry; no other box may show.
  EXPECT_TRUE(std::all_of(boxes.begin(), boxes.end(), [](const ShownBox& box) { return box.content == "UI_MsgBox_NetError"; }))
      << boxes.front().title << " / " << boxes.front().content;
}

// The answers given to the patch-list fetches, with the number of fetches and the message expected
// before the start gives up.
struct StopCase {
  const char* name;
  std::vector<const char*> redirects;  // IPRedirects of each fetch; "" for none
  bool noList;
  bool noEntry;
  bool reinstall;
  int expectedFetches;
  const char* message;
};

class StartupStopTest : public StartupTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(StartupStopTest, StopsBehindABoxWhoseButtonQuits) {
  const StopCase& c = GetParam();
  int fetches = 0;
  nextList = [&]() -> std::optional<GamePatchList> {
    const std::size_t i = static_cast<std::size_t>(fetches++);
    if (c.noList) return std::nullopt;
    GamePatchInfo entry{.Version = c.noEntry ? "9.9.9" : "1.0.3"};
    // Fetches beyond the end of the list get no redirect, so an empty list means that no fetch is
    // redirected.
    entry.IPRedirects = i < c.redirects.size() ? c.redirects[i] : "";
    entry.NeedReInstall = c.reinstall;
    return GamePatchList{{entry}};
  };
  MiscSetting::Instance().StoreURL = "https://store.example/app";
  LogCapture log;
  Start();

  EXPECT_EQ(fetches, c.expectedFetches);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, "UI_MsgBox_Msg");
  EXPECT_EQ(boxes[0].content, c.message);
  EXPECT_FALSE(Reached("login bulletin", log));
  // Showing the box must not quit by itself; the quit belongs to the button, pressed next.
  EXPECT_FALSE(engine::Application::quitRequested());

  answerBox(MessageBoxResult::Yes);
  EXPECT_TRUE(engine::Application::quitRequested());
  EXPECT_EQ(engine::Application::exitCode(), 1);
  // The store page opens only for the reinstall message. After a missing list there is nothing to
  // install, so the button just quits.
  const bool storeOpened = std::find(events.begin(), events.end(), "open https://store.example/app") != events.end();
  EXPECT_EQ(storeOpened, std::string(c.message) == "UI_GamePatch_Reinstall");
  rt().RunFrames(3);
  EXPECT_FALSE(Reached("CoInitLogin", log));
}

// In RedirectCycle the second answer names the server asked first, so no third fetch is made. In
// EndlessNewServers b:1, c:1 and d:1 are followed, and the fourth answer's e:1 is not.
// RedirectThenReinstall sets the reinstall flag on both answers, yet fetches twice: an IP redirect
// is handled before the reinstall notice.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartupStopTest,
    ::testing::Values(
        StopCase{"NoList", {}, true, false, false, 1, "UI_GamePatch_PatchListNotFound"},
        StopCase{"NoEntryForTheVersion", {}, false, true, false, 1, "UI_GamePatch_Reinstall"},
        StopCase{"NeedReInstall", {}, false, false, true, 1, "UI_GamePatch_Reinstall"},
        StopCase{"RedirectToTheSameServer", {"127.0.0.1:8088"}, false, false, false, 1,
                 "UI_GamePatch_PatchListNotFound"},
        StopCase{"RedirectCycle", {"b:1", "127.0.0.1:8088"}, false, false, false, 2, "UI_GamePatch_PatchListNotFound"},
        StopCase{"EndlessNewServers", {"b:1", "c:1", "d:1", "e:1", "f:1", "g:1"}, false, false, false, 4,
                 "UI_GamePatch_PatchListNotFound"},
        StopCase{"RedirectThenReinstall", {"b:1"}, false, false, true, 2, "UI_GamePatch_Reinstall"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartupTest, APatchRedirectMovesThePatchServerBeforeTheReinstallNotice) {
  nextList = [] {
    return std::optional<GamePatchList>(
        GamePatchList{{GamePatchInfo{.Version = "1.0.3", .PatchRedirects = "cdn:81", .NeedReInstall = true}}});
  };
  // An unusual old path, so the log line can show that the redirect replaces the path as well as
  // the server.
  NetworkSetting::Instance().PatchAndroidPath = "Old/";
  LogCapture log;
  Start();

  EXPECT_EQ(patchURL, "cdn:81/GamePatch/android/");
  EXPECT_EQ(NetworkSetting::Instance().PatchIOSPath, "GamePatch/ios/");
  EXPECT_TRUE(log.Contains("Patch重新導向: 127.0.0.1:8088/Old/ TO cdn:81/GamePatch/android/"));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].content, "UI_GamePatch_Reinstall");
}

TEST_F(StartupTest, ABulletinRequestWithoutARecordDoesNotStopTheStart) {
  bulletin.reset();
  LogCapture log;
  GameControl::Instance();
  // The tables parse on worker threads while the frames run on, so on a
  // loaded machine the start takes more frames; the bound only stops a hang.
  ASSERT_TRUE(rt().RunUntil([&] { return Reached("CoInitLogin", log); }, 5000));
  // No record means no panel and so no close callback to wait for; the start must go on by itself.
  EXPECT_FALSE(closeBulletin) << "no panel";
}

TEST_F(StartupTest, TheBulletinSetsTheServiceFlagAndOnlyWebPageAddresses) {
  // Stands for a value that is already set, to show that a refused address leaves it alone.
  AccountManager::FansClubURL = "https://fans.example/built-in";
  bool testServer = true;
  services().AdModManager.SetIsTestServer = [&](bool value) { testServer = value; };
  // Three outcomes in one record: the scheme is matched without regard to case, an empty address
  // is taken as it is, and a scheme other than a web one is refused with a single warning.
  bulletin = LoginBulletinData{.WebBulletinURL = "HTTPS://news.example/today",
                               .CustomerServiceURL = "",
                               .FansClubURL = "javascript:alert(1)",
                               .IsTestServer = false};
  LogCapture log;
  Start();

  EXPECT_FALSE(testServer);
  EXPECT_EQ(AccountManager::WebBulletinURL, "HTTPS://news.example/today");
  EXPECT_EQ(AccountManager::CustomerServiceURL, "");
  EXPECT_EQ(AccountManager::FansClubURL, "https://fans.example/built-in");
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "FansClubURL"), 1);
}

TEST_F(StartupTest, ChangeLanguageLoadsMissingTextsAndReappliesThem) {
  engine::Application::SetPlatform(engine::RuntimePlatform::Editor);
  WriteContent("StaticData/Text/THA.txt", "key@text\nUI_Hello@sawasdee\n");
  std::set<Languages> loaded = {Languages::ENG};
  Languages current = Languages::ENG;
  std::vector<std::string> calls;
  auto& text = services().LocalizationText;
  text.GetLanguage = [&] { return current; };
  text.SetLanguage = [&](Languages l) { current = l; };
  text.IsLanguageLoaded = [&](Languages l) { return loaded.count(l) > 0; };
  text.ReapplyAll = [&] { calls.push_back("reapply"); };
  GameControl* game = Start();
  // Replaces the store after the start has run. The parse callback marks the language as loaded,
  // as IsLanguageLoaded reads the same set.
  StaticDataControl::InstallLanguageStore(
      {[&] { return current; }, [&](Languages l, std::string_view body, bool) {
         calls.push_back("parsed " + std::string(LanguagesCode(l)) + (body.find("sawasdee") != body.npos ? " ok" : ""));
         loaded.insert(l);
       }});
  // Drops whatever the start itself recorded, so that only the calls of the two language changes
  // are compared.
  calls.clear();

  // Loaded already: on screen in the same frame.
  game->StartCoroutine(game->ChangeLanguage(Languages::ENG));
  EXPECT_THAT(calls, ElementsAre("reapply"));

  calls.clear();
  game->StartCoroutine(game->ChangeLanguage(Languages::THA));
  // The choice is saved and made current before the texts have arrived; only the reapply waits for
  // the load.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("Language"), static_cast<int>(Languages::THA));
  EXPECT_EQ(current, Languages::THA);
  ASSERT_TRUE(rt().RunUntil([&] { return !calls.empty() && calls.back() == "reapply"; }, 10));
  EXPECT_THAT(calls, ElementsAre("parsed THA ok", "reapply")) << "the texts are reapplied once loaded";
}

}  // namespace
