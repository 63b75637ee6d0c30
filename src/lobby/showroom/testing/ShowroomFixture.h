#pragma once

#include "app/testing/AppTestFixture.h"
#include "battle/scene/CameraShowSettings.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "lobby/LobbyScreens.h"
#include "lobby/showroom/LobbyCameraControl.h"
#include "lobby/showroom/LobbyControl.h"
#include "pets/model/PetBehaviorStaticData.h"
#include "pets/model/PetShowStaticData.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace showroom_testing {

// Template loads the test answers by hand: each request waits under its
// path until Arrive (with a template or null) completes it.
struct ScriptedLoader {
  struct Request {
    std::string path;
    std::function<void(engine::GameObject*)> callback;
  };
  std::vector<Request> pending;
  std::vector<std::string> asked;

  void Install() {
    Game::LobbyControl::LoadTemplate = [this](const std::string& path, std::function<void(engine::GameObject*)> done) {
      asked.push_back(path);
      pending.push_back({path, std::move(done)});
    };
  }
  int Count(const std::string& path) const {
    int count = 0;
    for (const std::string& each : asked) count += each == path;
    return count;
  }
  // Answers the oldest waiting request of that path; false when none waits.
  bool Arrive(const std::string& path, engine::GameObject* asset) {
    for (auto it = pending.begin(); it != pending.end(); ++it) {
      if (it->path != path) continue;
      auto done = std::move(it->callback);
      pending.erase(it);
      done(asset);
      return true;
    }
    return false;
  }
};

// The showroom's class-wide state back to a first start.
inline void ResetShowroomState() {
  CameraShowSettings::ResetForTests();
  Game::LobbyControl::LoadTemplate = nullptr;
  PetShowStaticData::s_StaticDataMap.clear();
  PetBehaviorStaticData::ClearStaticData();
}

// The lobby camera object with the showroom root, a signed-in application
// object, and the showroom's class-wide state reset around each test.
class ShowroomTest : public app_testing::AppTest {
 protected:
  static constexpr float kFrame = 1.0f / 30;

  void SetUp() override {
    AppTest::SetUp();
    Reset();
    LobbyScreens::RegisterTypes();
    GameControl* game = GameControl::Instance();
    game->StopAllCoroutines();
    game->AccountManager->AccountData = std::make_shared<::AccountData>();
    game->AccountManager->AccountData->Info->_id = "A1";
    game->AccountManager->AccountData->Info->Name = "Mira";
    game->GameReady = true;
    cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->set_tag("MainCamera");
    camera = cameraObject->AddComponent<engine::Camera>();
    root = cameraObject->AddComponent<Game::LobbyControl>();
    loader.Install();
  }

  void TearDown() override {
    AppTest::TearDown();
    Reset();
  }

  static void Reset() { ResetShowroomState(); }

  void Frames(int n, float dt = kFrame) { rt().RunFrames(n, dt); }

  // A template of that name, not in the scene.
  static engine::GameObject* Template(const std::string& name) {
    engine::GameObject* asset = engine::GameObject::CreateAsset(name);
    engine::GameObject::CreateAsset("Body")->transform()->SetParent(asset->transform(), false);
    return asset;
  }

  engine::GameObject* cameraObject = nullptr;
  engine::Camera* camera = nullptr;
  Game::LobbyControl* root = nullptr;
  ScriptedLoader loader;
};

}  // namespace showroom_testing
