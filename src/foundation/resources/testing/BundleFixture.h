#pragma once

#include "engine/testing/EngineFixture.h"
#include "engine/testing/LogCapture.h"
#include "foundation/core/ServiceHost.h"
#include "foundation/resources/AssetBundleControl.h"
#include "foundation/resources/AssetBundleWriter.h"
#include "foundation/resources/BundleRoots.h"
#include "foundation/resources/FileSystem.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace resources_testing {

struct AssetSpec {
  std::string name;
  BundleAssetType type;
  std::string bytes;
};

// A fresh runtime with empty bundle roots: the shipped root below the test's
// content folder and the downloaded root below its data folder.
class BundleTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ServiceHost::Install(nullptr);
    AssetBundleControl::ResetForTests();
    FileSystem::LoadingLog = LoadingLogSwitches{};
    FileSystem::SetLoadingLogView(nullptr);
  }
  void TearDown() override {
    EngineTest::TearDown();
    AssetBundleControl::ResetForTests();
  }

  static std::filesystem::path Shipped() { return BundleRoots::StreamingRoot(); }
  static std::filesystem::path Patch() { return BundleRoots::PatchRoot(); }

  static std::filesystem::path WriteBundle(const std::filesystem::path& root, const std::string& name,
                                           const std::vector<AssetSpec>& assets,
                                           const std::vector<std::string>& deps = {}) {
    AssetBundleWriter writer(name);
    for (const AssetSpec& a : assets) EXPECT_TRUE(writer.AddAsset(a.name, a.type, a.bytes));
    for (const std::string& d : deps) writer.AddDependency(d);
    const auto file = root / name;
    std::string error;
    EXPECT_TRUE(writer.Write(file, &error)) << error;
    return file;
  }

  static void WriteManifest(const std::filesystem::path& root,
                            std::vector<std::pair<std::string, std::vector<std::string>>> bundles) {
    AssetBundleWriter writer("android");
    writer.SetManifest(std::move(bundles));
    std::string error;
    EXPECT_TRUE(writer.Write(root / "android", &error)) << error;
  }

  static void WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }

  // Link rows: resource path → bundle name.
  static void WriteLinkTable(const std::filesystem::path& root,
                             const std::vector<std::pair<std::string, std::string>>& rows) {
    std::string text = "Path,AssetBundle\n";
    for (const auto& [path, bundle] : rows) text += path + "," + bundle + "\n";
    WriteFile(root / "AssetBundleLink.txt", text);
  }

  // Opens the shipped root (and the downloaded one) as the start-up does.
  void OpenRoots(bool patch = false) {
    AssetBundleControl& control = AssetBundleControl::Instance();
    auto done = std::make_shared<bool>(false);
    ServiceHost::StartTask([](AssetBundleControl& c, bool withPatch, std::shared_ptr<bool> flag) -> engine::Task {
      co_yield c.CoInitStreaming();
      if (withPatch) co_yield c.CoInit();
      *flag = true;
    }(control, patch, done));
    ASSERT_TRUE(rt().RunUntil([done] { return *done; }, 50));
  }

  // Steps frames until `done`. Frames cost nothing here, so once the frame
  // budget is spent, work on other threads (table parsing, picture encoding)
  // gets real time too, up to a deadline.
  bool RunUntil(const std::function<bool()>& done, int frames = 200) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (int i = 0; !done(); ++i) {
      if (i >= frames) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      rt().Step(1.0f / 30);
    }
    return true;
  }

  static std::string Prefab(const std::string& name) { return "{\"name\": \"" + name + "\"}"; }
};

}  // namespace resources_testing
