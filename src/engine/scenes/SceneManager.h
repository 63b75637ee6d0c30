#pragma once

#include "engine/runtime/Task.h"
#include "engine/scenes/Scene.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A scene load in progress. Done also when it failed (an unknown scene or a
// bad description); the active scene is then unchanged.
class SceneLoad : public AsyncOperation {
 public:
  explicit SceneLoad(std::string name) : sceneName(std::move(name)) {}
  std::string sceneName;
  bool failed = false;
};

// Scenes by name. A scene is built from its description "Scenes/<name>.scene"
// in the resources:
//
//   { "objects": [ { <template object> }, { "template": "UI/Canvas" }, ... ] }
//
// (each entry as a template or a template reference, see TemplateReader.h),
// and/or by code registered under its name, which runs after the description's
// objects exist. The build's scene list is the text asset "Scenes/SceneList",
// one name per line; the first is the scene the game starts in.
//
// Loading never happens in the middle of a frame's callbacks: the old scene
// goes and the new one is built in the task phase of a later frame. Objects
// kept across loads survive; everything else is destroyed.
class SceneManager {
 public:
  using Builder = std::function<void(Scene&)>;

  static void Register(const std::string& name, Builder builder);
  static void ClearRegistrations();
  static bool Exists(const std::string& name);

  // Progress 0.1 when asked, 0.9 once the description is read, 1 when the
  // scene is active.
  static std::shared_ptr<SceneLoad> LoadSceneAsync(const std::string& name);
  static std::shared_ptr<SceneLoad> LoadScene(const std::string& name) { return LoadSceneAsync(name); }
  static Scene& GetActiveScene();
  static std::vector<std::string> SceneList();

  // Called after every scene load; returns an id for RemoveSceneLoaded.
  static int AddSceneLoaded(std::function<void(Scene&)> callback);
  static void RemoveSceneLoaded(int id);
};

}  // namespace engine
