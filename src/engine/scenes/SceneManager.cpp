/*
 * Loads scenes as a task spread over frames. LoadSceneAsync() starts CoLoad(), which checks the
 * name and reads the description into asset objects, waits a frame, then swaps the active scene,
 * instantiates those objects, runs the registered builder and calls the loaded callbacks. Both
 * checks that mark a load as failed come before the swap, which is why a failed load leaves the
 * active scene alone. Builders and callbacks share one static registry, which ClearRegistrations()
 * empties.
 */
#include "engine/scenes/SceneManager.h"

#include "engine/assets/Resources.h"
#include "engine/assets/TemplateReader.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"

#include <map>

namespace engine {

namespace json = boost::json;

namespace {

struct SceneRegistry {
  std::map<std::string, SceneManager::Builder> builders;
  std::vector<std::pair<int, std::function<void(Scene&)>>> loaded;
  int nextId = 1;
};

SceneRegistry& R() {
  static SceneRegistry registry;
  return registry;
}

std::string ScenePath(const std::string& name) { return "Scenes/" + name; }

// Looks for the file without parsing it, so Exists() is also true for a scene whose description
// turns out to be malformed.
bool HasDescription(const std::string& name) {
  const std::array<std::string_view, 1> ext{".scene"};
  return Resources::Locate(ScenePath(name), ext).has_value();
}

// Builds the description's objects as asset trees; all or nothing.
bool ReadDescription(const std::string& name, std::vector<GameObject*>& out) {
  auto description = Resources::LoadJsonObject(ScenePath(name), ".scene");
  if (!description) return false;
  const std::string source = ScenePath(name) + ".scene";
  for (const auto& [key, value] : *description) {
    // Unknown keys fail the load, so a misspelled "object" is reported instead of giving an empty
    // scene. A description without "objects" is valid and yields none.
    if (key != "objects") {
      Log::Errorf("[SceneManager] {}: unknown key \"{}\"", source, std::string_view(key));
      return false;
    }
  }
  const json::value* objects = description->if_contains("objects");
  const json::array* array = objects ? objects->if_array() : nullptr;
  if (objects && !array) {
    Log::Errorf("[SceneManager] {}: \"objects\": expected an array", source);
    return false;
  }
  for (std::size_t i = 0; array && i < array->size(); ++i) {
    const json::object* entry = (*array)[i].if_object();
    // Preset for an entry that isn't an object; otherwise ReadTemplate() gets it to report its own
    // failure.
    std::string error = source + ": object " + std::to_string(i) + " is not an object";
    GameObject* go = entry ? ReadTemplate(*entry, source, error) : nullptr;
    if (!go) {
      Log::Errorf("[SceneManager] {}", error);
      for (GameObject* built : out) Runtime::Get().Destroy(built);
      out.clear();
      return false;
    }
    out.push_back(go);
  }
  return true;
}

Task CoLoad(std::shared_ptr<SceneLoad> load) {
  load->SetProgress(0.1f);
  co_yield NextFrame{};

  // Refers into the SceneLoad, which the coroutine's own shared_ptr keeps alive across the yields.
  const std::string& name = load->sceneName;
  const bool registered = R().builders.count(name) > 0;
  std::vector<GameObject*> objects;
  if (!registered && !HasDescription(name)) {
    Log::Errorf("[SceneManager] no scene named '{}'", name);
    load->failed = true;
    load->Complete();
    co_return;
  }
  if (HasDescription(name) && !ReadDescription(name, objects)) {
    Log::Errorf("[SceneManager] scene '{}' not loaded", name);
    load->failed = true;
    load->Complete();
    co_return;
  }
  load->SetProgress(0.9f);
  co_yield NextFrame{};

  Runtime& rt = Runtime::Get();
  Scene& scene = rt.ReplaceActiveScene(name);
  for (GameObject* original : objects) {
    // The originals are asset trees: the scene gets live copies, and the originals go so they
    // don't pile up with each load.
    rt.Instantiate(*original);
    rt.Destroy(original);
  }
  if (registered) {
    // A throwing builder is logged but doesn't fail the load: the old scene is already gone, so
    // the new one stays with whatever was built.
    try {
      R().builders[name](scene);
    } catch (const std::exception& e) {
      Log::Errorf("[SceneManager] building scene '{}' threw: {}", name, e.what());
    }
  }
  Log::Infof("[Scene] '{}' loaded", name);
  // Iterates a copy, since a callback may add or remove registrations.
  auto callbacks = R().loaded;
  for (auto& [id, callback] : callbacks) callback(scene);
  load->Complete();
}

}  // namespace

void SceneManager::Register(const std::string& name, Builder builder) { R().builders[name] = std::move(builder); }

void SceneManager::ClearRegistrations() { R() = SceneRegistry{}; }

bool SceneManager::Exists(const std::string& name) { return R().builders.count(name) > 0 || HasDescription(name); }

std::shared_ptr<SceneLoad> SceneManager::LoadSceneAsync(const std::string& name) {
  auto load = std::make_shared<SceneLoad>(name);
  Runtime::Get().tasks().Start(CoLoad(load), nullptr);
  return load;
}

Scene& SceneManager::GetActiveScene() { return Runtime::Get().activeScene(); }

std::vector<std::string> SceneManager::SceneList() {
  std::vector<std::string> names;
  auto text = Resources::LoadText("Scenes/SceneList");
  if (!text) return names;
  std::size_t start = 0;
  while (start < text->size()) {
    std::size_t end = text->find_first_of("\r\n", start);
    if (end == std::string::npos) end = text->size();
    std::string line = text->substr(start, end - start);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.pop_back();
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.erase(line.begin());
    if (!line.empty() && line.front() != '#') names.push_back(line);
    // A "\r\n" pair ends two lines, the second one empty and skipped above.
    start = end + 1;
  }
  return names;
}

int SceneManager::AddSceneLoaded(std::function<void(Scene&)> callback) {
  int id = R().nextId++;
  R().loaded.emplace_back(id, std::move(callback));
  return id;
}

void SceneManager::RemoveSceneLoaded(int id) {
  std::erase_if(R().loaded, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace engine
