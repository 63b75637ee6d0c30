#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Task.h"
#include "engine/ui/Font.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/resources/AnimationEventsSaveData.h"
#include "foundation/resources/AssetBundleControl.h"
#include "foundation/resources/AssetKind.h"
#include "foundation/resources/TextAsset.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

// The one entry through which the game loads assets by resource path: object
// templates, audio clips, textures, text assets, animation-event data,
// sprites and settings assets. A component on the application object's
// scene object (ServiceHost), reached through Instance, living as long as
// the process.
//
// A request normalises its path (backslashes become '/', nothing else
// changes), answers from the kind's cache when it can, else asks the bundle
// loader while a bundle root is open and falls back to the resource folder,
// caches what it got and calls back. Cache keys are the normalised paths,
// letter case kept; text assets are never cached. The scene change empties
// the caches (ClearCacheMap) before the bundles are released, so no entry
// outlives its bundle.
//
// Every load calls its callback exactly once, with the asset or with null; a
// missing callback is not called. A cache hit, or a path without a file
// name, calls back before the starting call returns. A load that finds
// nothing writes one error line, the kind's failure text followed by the
// path ("Load GameObject Filed. UI/Sell/EquipSellPanel"). The Load...Async
// forms run their task on this component, so the load finishes even when
// the caller goes away; the Co... forms are tasks for the caller to run.
//
// Templates loaded from the resource folder are asset objects owned by the
// runtime and kept for its life, as the assets built into the app are.
//
// Main thread only.
// The loading-log filters of the application object, mirrored from the user
// settings: what the loading-log overlay lists.
struct LoadingLogSwitches {
  bool IsShowLoadingLog = false;
  bool IsShowLL_GameObject = true;
  bool IsShowLL_AudioClip = true;
  bool IsShowLL_Texture2D = true;
  bool IsShowLL_Sprite = true;
  bool IsShowLL_AnimationEvent = true;
};

class FileSystem final : public engine::Behaviour {
 public:
  template <class T>
  using Callback = std::function<void(typename AssetKind<T>::Handle)>;

  // The application object writes its loading-log filters here.
  static inline LoadingLogSwitches LoadingLog;

  // The loading-log overlay of the developer tools, rebuilt every frame while
  // the log is shown. The tools install a provider that makes the overlay on
  // first use; without one nothing is drawn.
  class LoadingLogView {
   public:
    virtual ~LoadingLogView() = default;
    virtual void Clear() = 0;
    virtual void AddLog1(std::string_view line) = 0;
    virtual void AddLog2(std::string_view line) = 0;
  };
  static void SetLoadingLogView(std::function<LoadingLogView*()> provider);

  struct SettingsCacheEntry {
    std::type_index type = typeid(void);
    std::shared_ptr<void> asset;
  };

  static FileSystem& Instance();

  // The shared UI font "Font/NotoSansCJKsc-Black" of the resource folder,
  // loaded on first use and kept; while it is not there every read tries
  // again.
  std::shared_ptr<engine::Font> Font();

  std::vector<std::string> LoadingList;
  std::vector<std::string> FinishList;
  std::map<std::string, engine::Ref<engine::GameObject>> GameObjectCacheMap;
  std::map<std::string, std::shared_ptr<engine::AudioClip>> AudioClipCacheMap;
  std::map<std::string, std::shared_ptr<engine::Texture2D>> TextureCacheMap;
  std::map<std::string, std::shared_ptr<AnimationEventsSaveData>> AnimationEventCacheMap;
  std::map<std::string, std::shared_ptr<engine::Sprite>> SpriteCacheMap;
  std::map<std::string, SettingsCacheEntry> ScriptableObjectCacheMap;

  void LoadGameObjectAsync(std::string path, Callback<engine::GameObject> callback, bool AssetBundleDontUnload = false);
  void LoadAudioClipAsync(std::string path, Callback<engine::AudioClip> callback);
  void LoadTexture2DAsync(std::string path, Callback<engine::Texture2D> callback);
  void LoadTextAsync(std::string path, Callback<TextAsset> callback);
  void LoadAnimationEventAsync(std::string path, Callback<AnimationEventsSaveData> callback);
  void LoadSpriteAsync(std::string path, Callback<engine::Sprite> callback);
  template <class T>
  void LoadScriptableObjectAsync(std::string path, Callback<T> callback) {
    StartCoroutine(CoLoadScriptableObjectAsync<T>(std::move(path), std::move(callback)));
  }

  // `IsForced` skips the cache lookup; the result still replaces the entry.
  engine::Task CoLoadGameObjectAsync(std::string path, Callback<engine::GameObject> callback,
                                     bool AssetBundleDontUnload = false, bool IsForced = false);
  engine::Task CoLoadAudioClipAsync(std::string path, Callback<engine::AudioClip> callback,
                                    bool AssetBundleDontUnload = false);
  engine::Task CoLoadTexture2DAsync(std::string path, Callback<engine::Texture2D> callback,
                                    bool AssetBundleDontUnload = false);
  engine::Task CoLoadTextAsync(std::string path, Callback<TextAsset> callback, bool AssetBundleDontUnload = false);
  engine::Task CoLoadAnimationEventAsync(std::string path, Callback<AnimationEventsSaveData> callback,
                                         bool AssetBundleDontUnload = false);
  engine::Task CoLoadSpriteAsync(std::string path, Callback<engine::Sprite> callback,
                                 bool AssetBundleDontUnload = false);
  template <class T>
  engine::Task CoLoadScriptableObjectAsync(std::string path, Callback<T> callback, bool AssetBundleDontUnload = false) {
    return CoLoadCached<T>(std::move(path), std::move(callback), AssetBundleDontUnload, false);
  }

  // The core load, uncached: the bundles first while a root is open, then
  // the resource folder.
  template <class T>
  engine::Task LoadAsync(std::string path, bool AssetBundleDontUnload, Callback<T> callback);

  static std::string NormalizePath(std::string_view path);
  // "UI/Sell/EquipSellPanel" gives the folder part "UI/Sell/" and the file
  // name "EquipSellPanel".
  static void GetPath(std::string_view path, std::string& inAssetPath, std::string& inAssetName);

  // A live copy of the template (null for null), at a world position and
  // rotation in the second form.
  static engine::GameObject* InstantiateObject(const engine::GameObject* original);
  static engine::GameObject* InstantiateObject(const engine::GameObject* original, engine::Vector3 position,
                                               engine::Quaternion rotation);
  // The matching component of a copy of the component's object.
  template <class C>
    requires std::is_base_of_v<engine::Component, C>
  static C* InstantiateObject(const C* original);
  // Loads the template and hands over a copy of it, or null.
  void InstantiateGameObjectAsync(std::string path, Callback<engine::GameObject> callback);

  // Empties the six caches and both log lists. The font stays.
  void ClearCacheMap();

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  template <class T>
  engine::Task CoLoadCached(std::string path, Callback<T> callback, bool dontUnload, bool isForced);
  template <class T>
  std::optional<typename AssetKind<T>::Handle> FromCache(const std::string& path) const;
  template <class T>
  void ToCache(const std::string& path, const typename AssetKind<T>::Handle& asset);
  template <class T>
  static bool LogSwitchOn();
  template <class T>
  static std::string_view FailText();

  static inline engine::Ref<FileSystem> s_Instance;
  std::shared_ptr<engine::Font> m_Font;
};

template <class T>
engine::Task FileSystem::LoadAsync(std::string path, bool AssetBundleDontUnload, Callback<T> callback) {
  using Kind = AssetKind<T>;
  path = NormalizePath(path);
  std::string folder, name;
  GetPath(path, folder, name);
  if (name.empty()) {
    if (callback) callback(nullptr);
    co_return;
  }
  AssetBundleControl& bundles = AssetBundleControl::Instance();
  if (bundles.IsRuning()) {
    auto found = std::make_shared<typename Kind::Stored>();
    auto keep = [found](typename Kind::Handle asset) { *found = asset; };
    co_yield bundles.LoadAsset<T>(folder, name, AssetBundleDontUnload, keep);
    if (auto asset = Kind::Get(*found)) {
      if (callback) callback(asset);
      co_return;
    }
  }
  // The resource folder is read in a later frame, so a load never holds up
  // the frame that asked.
  co_yield engine::NextFrame{};
  auto asset = Kind::FromResources(path);
  if (callback) callback(asset);
}

template <class T>
engine::Task FileSystem::CoLoadCached(std::string path, Callback<T> callback, bool dontUnload, bool isForced) {
  using Kind = AssetKind<T>;
  path = NormalizePath(path);
  std::string folder, name;
  GetPath(path, folder, name);
  if (name.empty()) {
    if (callback) callback(nullptr);
    co_return;
  }
  if (!isForced)
    if (auto hit = FromCache<T>(path)) {
      if (callback) callback(*hit);
      co_return;
    }
  if (LogSwitchOn<T>()) LoadingList.push_back(path);

  struct State {
    bool done = false;
    typename Kind::Stored result;
  };
  auto state = std::make_shared<State>();
  StartCoroutine(LoadAsync<T>(path, dontUnload, [state](typename Kind::Handle asset) {
    state->result = asset;
    state->done = true;
  }));
  if (!state->done) {
    engine::WaitUntil loaded{[state] { return state->done; }};
    co_yield std::move(loaded);
  }

  typename Kind::Handle result = Kind::Get(state->result);
  if (result) {
    // A template with a missing component is handed out but not kept, so the
    // next request loads it again.
    if constexpr (std::is_same_v<T, engine::GameObject>) {
      if (!EngineHelper::ScriptMissing(result)) ToCache<T>(path, result);
    } else {
      ToCache<T>(path, result);
    }
  } else {
    engine::Log::Error(std::string(FailText<T>()) + path);
  }
  if (LogSwitchOn<T>()) {
    if (auto it = std::find(LoadingList.begin(), LoadingList.end(), path); it != LoadingList.end())
      LoadingList.erase(it);
    FinishList.push_back(path);
  }
  if (callback) callback(result);
}

template <class T>
std::optional<typename AssetKind<T>::Handle> FileSystem::FromCache(const std::string& path) const {
  auto find = [&](const auto& map) -> std::optional<typename AssetKind<T>::Handle> {
    auto it = map.find(path);
    if (it == map.end() || !it->second) return std::nullopt;
    return AssetKind<T>::Get(it->second);
  };
  if constexpr (std::is_same_v<T, engine::GameObject>) {
    return find(GameObjectCacheMap);
  } else if constexpr (std::is_same_v<T, engine::AudioClip>) {
    return find(AudioClipCacheMap);
  } else if constexpr (std::is_same_v<T, engine::Texture2D>) {
    return find(TextureCacheMap);
  } else if constexpr (std::is_same_v<T, engine::Sprite>) {
    return find(SpriteCacheMap);
  } else if constexpr (std::is_same_v<T, AnimationEventsSaveData>) {
    return find(AnimationEventCacheMap);
  } else {
    auto it = ScriptableObjectCacheMap.find(path);
    if (it == ScriptableObjectCacheMap.end() || it->second.type != std::type_index(typeid(T)) || !it->second.asset)
      return std::nullopt;
    return std::static_pointer_cast<T>(it->second.asset);
  }
}

template <class T>
void FileSystem::ToCache(const std::string& path, const typename AssetKind<T>::Handle& asset) {
  if constexpr (std::is_same_v<T, engine::GameObject>) {
    GameObjectCacheMap[path] = asset;
  } else if constexpr (std::is_same_v<T, engine::AudioClip>) {
    AudioClipCacheMap[path] = asset;
  } else if constexpr (std::is_same_v<T, engine::Texture2D>) {
    TextureCacheMap[path] = asset;
  } else if constexpr (std::is_same_v<T, engine::Sprite>) {
    SpriteCacheMap[path] = asset;
  } else if constexpr (std::is_same_v<T, AnimationEventsSaveData>) {
    AnimationEventCacheMap[path] = asset;
  } else {
    ScriptableObjectCacheMap[path] = SettingsCacheEntry{std::type_index(typeid(T)), asset};
  }
}

template <class T>
bool FileSystem::LogSwitchOn() {
  if constexpr (std::is_same_v<T, engine::GameObject>) return LoadingLog.IsShowLL_GameObject;
  else if constexpr (std::is_same_v<T, engine::AudioClip>) return LoadingLog.IsShowLL_AudioClip;
  else if constexpr (std::is_same_v<T, engine::Texture2D>) return LoadingLog.IsShowLL_Texture2D;
  else if constexpr (std::is_same_v<T, AnimationEventsSaveData>) return LoadingLog.IsShowLL_AnimationEvent;
  // Sprites and settings assets share one switch.
  else return LoadingLog.IsShowLL_Sprite;
}

template <class T>
std::string_view FileSystem::FailText() {
  if constexpr (std::is_same_v<T, engine::GameObject>) return "Load GameObject Filed. ";
  else if constexpr (std::is_same_v<T, engine::AudioClip>) return "Load AudioClip Filed. ";
  else if constexpr (std::is_same_v<T, engine::Texture2D>) return "Load Texture2D Filed. ";
  else if constexpr (std::is_same_v<T, engine::Sprite>) return "Load Sprite Filed. ";
  else if constexpr (std::is_same_v<T, AnimationEventsSaveData>) return "Load AnimationEventsSaveData Filed. ";
  else return "Load ScriptableObject Filed. ";
}

template <class C>
  requires std::is_base_of_v<engine::Component, C>
C* FileSystem::InstantiateObject(const C* original) {
  if (!original || !original->gameObject()) return nullptr;
  const engine::GameObject* source = original->gameObject();
  engine::GameObject* copy = InstantiateObject(source);
  if (!copy) return nullptr;
  const auto originals = source->GetComponents<C>();
  const auto copies = copy->GetComponents<C>();
  for (std::size_t i = 0; i < originals.size() && i < copies.size(); ++i)
    if (originals[i] == original) return copies[i];
  return nullptr;
}
