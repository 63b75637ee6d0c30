/*
 * Checks where the settings get their values: the defaults, the settings asset, and a redirection
 * given as text or as a file. Each test starts with nothing loaded, so its first call to Instance
 * decides what is read.
 */
#include "net/NetworkSetting.h"

#include "engine/testing/EngineFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

class NetworkSettingTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The settings are process-wide, so whatever an earlier test loaded or changed has to be
    // forgotten before this one.
    NetworkSetting::ResetForTests();
  }
  void TearDown() override {
    // Reset while the engine fixture is still up, in the reverse order of SetUp.
    NetworkSetting::ResetForTests();
    EngineTest::TearDown();
  }
};

TEST_F(NetworkSettingTest, WithoutASettingsAssetTheDefaultsApply) {
  const NetworkSetting& settings = NetworkSetting::Instance();
  EXPECT_EQ(settings.IP, "127.0.0.1:8088");
  EXPECT_EQ(settings.CallPath, "Router/RouterHandler.ashx");
  EXPECT_EQ(settings.PatchURL(), "127.0.0.1:8088/GamePatch/android/");
}

TEST_F(NetworkSettingTest, TheAssetIsLoadedOnceAndChangesAreSeenByLaterReaders) {
  // Written before the first Instance call, since later calls do not read the asset again.
  WriteContent("NetworkSetting.asset", R"({"IP": "game.example:9000", "PatchIP": "patch.example:81"})");
  NetworkSetting::Instance().PatchAndroidPath = "p/";
  EXPECT_EQ(NetworkSetting::Instance().IP, "game.example:9000");
  EXPECT_EQ(NetworkSetting::Instance().CallPath, "Router/RouterHandler.ashx");
  // Combines both sources: the host comes from the asset and "p/" from the assignment above.
  EXPECT_EQ(NetworkSetting::Instance().PatchURL(), "patch.example:81/p/");
}

TEST_F(NetworkSettingTest, AnAssetThatIsNotTheseSettingsGivesTheDefaults) {
  // IP has the wrong type and Unknown is no member of the settings; the defaults are expected as a
  // whole.
  WriteContent("NetworkSetting.asset", R"({"IP": 5, "Unknown": true})");
  EXPECT_EQ(NetworkSetting::Instance().IP, "127.0.0.1:8088");
}

TEST_F(NetworkSettingTest, TheRedirectionFileReplacesAllFiveAddressesEvenWithEmptyOnes) {
  // Taken before the redirection to show that a reference already held sees the change.
  NetworkSetting& settings = NetworkSetting::Instance();
  ASSERT_TRUE(NetworkSetting::ApplyRedirection(R"({"IP": "10.0.0.1:8088", "CanTaskelLogin": true})"));
  EXPECT_EQ(settings.IP, "10.0.0.1:8088");
  // CallPath is absent from the text, so it reads as empty and replaces the default.
  EXPECT_EQ(settings.CallPath, "");
  EXPECT_EQ(settings.PatchIP, "");
  EXPECT_EQ(settings.PatchAndroidPath, "");
  EXPECT_EQ(settings.PatchIOSPath, "");
  EXPECT_EQ(settings.Port, 8088);
}

TEST_F(NetworkSettingTest, ARedirectionThatCannotBeReadChangesNothing) {
  const auto file = NetworkSetting::RedirectionFilePath();
  EXPECT_EQ(file, engine::Application::streamingAssetsPath() / "assetbundle" / "ip.txt");
  // Runs before the folder is created, so opening the file fails.
  EXPECT_FALSE(NetworkSetting::ApplyRedirectionFile()) << "no file";
  std::filesystem::create_directories(file.parent_path());
  // The empty text stops at the check for emptiness; the others must fail as a ReadNetworkInfo.
  for (const char* text : {"", "not json", "[1]", "null"}) {
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is read.
    std::ofstream(file, std::ios::trunc) << text;
    EXPECT_FALSE(NetworkSetting::ApplyRedirectionFile()) << text;
  }
  EXPECT_EQ(NetworkSetting::Instance().IP, "127.0.0.1:8088");
  EXPECT_EQ(NetworkSetting::Instance().CallPath, "Router/RouterHandler.ashx");

  // A good file must still apply after the refused ones.
  std::ofstream(file, std::ios::trunc) << R"({"IP": "10.0.0.2:1", "CallPath": "X.ashx"})";
  EXPECT_TRUE(NetworkSetting::ApplyRedirectionFile());
  EXPECT_EQ(NetworkSetting::Instance().IP, "10.0.0.2:1");
}

}  // namespace
