#pragma once

#include "app/AppServices.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Storage.h"
#include "engine/testing/EngineFixture.h"
#include "startup/patch/GamePatchControl.h"
#include "startup/patch/testing/PatchTestUtil.h"

#include <mutex>
#include <vector>

namespace patch_testing {

// Runs the tasks of the patch flow in tests, as the application object does
// in the game.
class TaskHost : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "PatchTaskHost";
};

// Collects what a route or helper reports, from whichever thread.
class Reports {
 public:
  std::function<void(float)> Progress() {
    return [this](float v) {
      std::lock_guard lock(mutex_);
      values_.push_back(v);
    };
  }
  std::function<void(const std::string&)> Failed() {
    return [this](const std::string& why) {
      std::lock_guard lock(mutex_);
      failures_.push_back(why);
    };
  }
  std::vector<float> values() const {
    std::lock_guard lock(mutex_);
    return values_;
  }
  std::vector<std::string> failures() const {
    std::lock_guard lock(mutex_);
    return failures_;
  }
  bool finished() const {
    std::lock_guard lock(mutex_);
    return !failures_.empty() || (!values_.empty() && values_.back() == 1.0f);
  }

 private:
  mutable std::mutex mutex_;
  std::vector<float> values_;
  std::vector<std::string> failures_;
};

class PatchTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    AppServices::Reset();
    GamePatchControl::GamePatchURL.clear();
    host_ = engine::GameObject::Create("patch host")->AddComponent<TaskHost>();
  }
  void TearDown() override {
    runtime_.reset();
    AppServices::Reset();
    GamePatchControl::GamePatchURL.clear();
    engine::Storage::SetExternalSpace(std::nullopt);
    EngineTest::TearDown();
  }

  TaskHost& host() { return *host_; }
  // Steps frames until the reports end, in real time at most `limit`.
  bool Finish(const Reports& reports, std::chrono::milliseconds limit = std::chrono::seconds(30)) {
    return PumpUntil(rt(), [&] { return reports.finished(); }, 1.0f / 30.0f, limit);
  }

  TaskHost* host_ = nullptr;
};

}  // namespace patch_testing
