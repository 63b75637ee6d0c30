/*
 * Test base that builds an isolated engine: SetUp() makes the temporary folders, resets the
 * process-wide state and then creates the runtime, while TearDown() destroys the runtime first and
 * resets the state after it. A derived fixture that overrides either one must call the base
 * version.
 */
#pragma once

#include "engine/assets/Resources.h"
#include "engine/audio/AudioListener.h"
#include "engine/platform/Application.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/RenderSettings.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/WallClock.h"
#include "engine/scenes/SceneManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

namespace engine::testing {

// A fresh runtime per test, with real time following the frames, a temporary
// folder for content and data, and the process-wide engine state reset.
class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device rd;
    // Two random numbers keep test processes that run at the same time from sharing a folder.
    root_ = std::filesystem::temp_directory_path() / ("engine-test-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(root_ / "content");
    std::filesystem::create_directories(root_ / "data");
    Application::Reset();
    Application::Configure(root_ / "content", root_ / "data");
    Resources::SetRoot(root_ / "content");
    PlayerPrefs::Close();
    WallClock::UseSystemClock();
    SceneManager::ClearRegistrations();
    AudioListener::Reset();
    RenderSettings::Reset();
    runtime_ = std::make_unique<Runtime>();
  }

  void TearDown() override {
    // The runtime goes while registrations and content are still in place, since destroying
    // objects can run component code.
    runtime_.reset();
    PlayerPrefs::Close();
    SceneManager::ClearRegistrations();
    WallClock::UseSystemClock();
    Application::Reset();
    AudioListener::Reset();
    RenderSettings::Reset();
    std::error_code ec;
    // The error_code overload reports failure without throwing, so a folder that can't be removed
    // doesn't fail the test.
    std::filesystem::remove_all(root_, ec);
  }

  // Writes a file below the content folder.
  void WriteContent(const std::string& relative, const std::string& text) {
    auto file = root_ / "content" / relative;
    std::filesystem::create_directories(file.parent_path());
    // Binary mode keeps "\r\n" as written, and the temporary stream closes at the end of the
    // statement, so the file can be read right away.
    std::ofstream(file, std::ios::binary) << text;
  }

  Runtime& rt() { return *runtime_; }
  std::filesystem::path dataDir() const { return root_ / "data"; }

  std::filesystem::path root_;
  std::unique_ptr<Runtime> runtime_;
};

}  // namespace engine::testing
