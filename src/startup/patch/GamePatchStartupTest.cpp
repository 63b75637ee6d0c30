// The patch controller under the application object's start-up, through the
// installed hooks and the account root's patch-list request: the redirects
// and the reinstall notice.

#include "startup/patch/GamePatchControl.h"

#include "app/testing/AppTestFixture.h"
#include "foundation/resources/AssetBundleWriter.h"
#include "startup/patch/ZipControl.h"
#include "startup/patch/testing/PatchTestUtil.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace fs = std::filesystem;
using namespace patch_testing;
using engine::testing::LogCapture;

namespace {

// The game server: answers the patch list with the test's text, everything
// else with an empty object.
class PatchListClient : public app_testing::RecordingHttpClient {
 public:
  void request(const std::string& inRoute, const boost::json::object& inMsg, const RequestCallback& inCallBack) override {
    // The patch list is answered before request returns, so the caller's callback runs inside its
    // own call.
    if (inRoute != "ServerSettingsHandler.GamePatchList") {
      RecordingHttpClient::request(inRoute, inMsg, inCallBack);
      return;
    }
    sent.push_back({inRoute, inMsg});
    // listJson has to hold a JSON object by the time the list is asked for, because parse throws
    // on empty text and as_object throws on any other kind of value. The reply is a local, so the
    // pointer passed on is good only during the callback.
    boost::json::object reply = boost::json::parse(listJson).as_object();
    inCallBack(nullptr, &reply);
  }
  std::string listJson;
};

class GamePatchStartupTest : public app_testing::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    client = std::make_shared<PatchListClient>();
    // The test keeps its own pointer to the client, to set listJson later and to read back the
    // routes that were sent.
    AccountManager::DefaultHttpClient = client;
    // This is static state that a redirect leaves filled in. Without clearing it here and in
    // TearDown, a test would begin with the port of a host that is already gone.
    GamePatchControl::GamePatchURL.clear();
    GamePatchControl::Install();
    AccountManager::InstallAppServices();
    // 1.0.3 is the version both lists start from: their first entry names 1.0.4 as the next one,
    // and the 1.0.4 entry names d104.zip.
    WriteContent("Version.txt", "1.0.3");
    for (const char* name : {"staticdata/staticdata.assetbundle", "staticdata/staticdata_global.assetbundle"}) {
      AssetBundleWriter bundle(name);
      ASSERT_TRUE(bundle.AddAsset("Unlisted", BundleAssetType::Text, "Id,Name\n1,a\n"));
      ASSERT_TRUE(bundle.Write(root_ / "content/StreamingAssets/assetbundle" / name));
    }
    WriteFile(root_ / "stage/v/d104.txt", "1.0.4");
    fs::create_directories(root_ / "served/GamePatch/android");
    ASSERT_TRUE(ZipControl::CreateFastZip((root_ / "stage").string(),
                                          (root_ / "served/GamePatch/android/d104.zip").string(), "", {}));
    host = std::make_unique<TestPatchHost>(root_ / "served");
  }
  void TearDown() override {
    // The runtime goes before the host it may still be downloading from.
    runtime_.reset();
    host.reset();
    GamePatchControl::GamePatchURL.clear();
    AppTest::TearDown();
  }

  // Frames of a second each, giving the download worker real time between them.
  bool StartUntil(const std::function<bool()>& done) {
    GameControl::Instance();
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(40);
    std::int64_t seen = -1;
    // The condition is tested before the deadline, so one that already holds costs no frame. The
    // limit of 40 seconds is real time, not game time.
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      auto control = GamePatchControl::Current();
      if (auto attempt = control ? control->HttpDownload : nullptr) {
        // Each step is a whole game second, so without this wait many game seconds would pass
        // before the worker had moved a byte. As seen starts at -1, the first wait ends at once;
        // later ones end on a new byte count, on the attempt's end or after 300 ms.
        WaitFor([&] { return attempt->IsFinished() || attempt->FileBytesReceived() != seen; },
                std::chrono::milliseconds(300));
        seen = attempt->FileBytesReceived();
      }
      rt().Step(1.0f);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

  std::shared_ptr<PatchListClient> client;
  std::unique_ptr<TestPatchHost> host;
};

TEST_F(GamePatchStartupTest, APatchRedirectBringsThePatchFromTheNewHost) {
  // This is not the test host's address, so requests that reach the test host can only have come
  // through the redirect.
  NetworkSetting::Instance().PatchIP = "127.0.0.1:9";
  client->listJson = R"({"List": [
      {"Version": "1.0.3", "NextVersion": "1.0.4", "PatchRedirects": "127.0.0.1:)" + std::to_string(host->port()) +
                     R"("},
      {"Version": "1.0.4", "DiffPatchFileName": "d104.zip"}]})";
  LogCapture log;
  ASSERT_TRUE(StartUntil([&] { return log.Contains("[GameControl] CoInitLogin"); }));

  ASSERT_EQ(client->Routes("ServerSettingsHandler.GamePatchList").size(), 1u);
  EXPECT_EQ(client->Routes("ServerSettingsHandler.GamePatchList")[0].body.at("Platform").as_string(), "Android");
  EXPECT_EQ(GamePatchControl::GamePatchURL, "127.0.0.1:" + std::to_string(host->port()) + "/GamePatch/android/");
  EXPECT_GE(host->Count("GET"), 1);
  EXPECT_EQ(host->Requests().front().path, "/GamePatch/android/d104.zip");
  EXPECT_EQ(GamePatchControl::PatchVersion(), "1.0.4");
  EXPECT_EQ(GameControl::Instance()->Version, "1.0.4");
  EXPECT_EQ(ReadFile(fs::path(GamePatchControl::GamePatchPath()) / "v/d104.txt"), "1.0.4");
}

TEST_F(GamePatchStartupTest, AReinstallNoticeStopsBeforeAnyDownload) {
  // Here the configured host is the live one, so an empty request list means that no download
  // began, not that the host was out of reach.
  NetworkSetting::Instance().PatchIP = "127.0.0.1:" + std::to_string(host->port());
  client->listJson = R"({"List": [{"Version": "1.0.3", "NextVersion": "1.0.4", "NeedReInstall": 1},
                                  {"Version": "1.0.4", "DiffPatchFileName": "d104.zip"}]})";
  LogCapture log;
  ASSERT_TRUE(StartUntil([] { return engine::Application::quitRequested(); }));
  // A few frames past the quit request give a late download the chance to show up.
  rt().RunFrames(3);
  EXPECT_TRUE(log.Contains("UI_GamePatch_Reinstall"));
  EXPECT_TRUE(host->Requests().empty());
  EXPECT_EQ(GamePatchControl::PatchVersion(), "");
}

}  // namespace
