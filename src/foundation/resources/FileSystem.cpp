/*
 * Starts asset loads as coroutines on this component and turns loaded templates into live objects.
 * Each Load...Async form starts its Co... task; those tasks share the cached load of the header,
 * except text, which wraps the uncached LoadAsync in a wait of its own. The cache maps and the two
 * log lists are the shared state: the cached load fills them, Update shows the lists, and
 * ClearCacheMap empties both.
 */
#include "foundation/resources/FileSystem.h"

#include "engine/runtime/Runtime.h"
#include "foundation/core/HookRegistry.h"
#include "foundation/core/ServiceHost.h"

#include <algorithm>

namespace {
// Being a local static, the provider is built on first call, so it is ready whenever the setter or
// Update asks. The returned reference lets both work on the same object.
std::function<FileSystem::LoadingLogView*()>& LoadingLogViewProvider() {
  static std::function<FileSystem::LoadingLogView*()> provider;
  return provider;
}
GAME_HOOKS_IN_FILE("FileSystem.LoadingLogView", LoadingLogViewProvider);
}  // namespace

void FileSystem::SetLoadingLogView(std::function<LoadingLogView*()> provider) {
  LoadingLogViewProvider() = std::move(provider);
}

FileSystem& FileSystem::Instance() {
  // OnDestroy empties the handle, so a later call asks ServiceHost again instead of using the
  // destroyed component.
  if (!s_Instance) s_Instance = ServiceHost::GetOrAdd<FileSystem>();
  return *s_Instance;
}

std::shared_ptr<engine::Font> FileSystem::Font() {
  if (!m_Font) m_Font = engine::Font::Load("Font/NotoSansCJKsc-Black");
  return m_Font;
}

std::string FileSystem::NormalizePath(std::string_view path) {
  std::string out(path);
  std::replace(out.begin(), out.end(), '\\', '/');
  return out;
}

// Splits at the last '/', which stays with the folder, so folder plus name gives the path back.
// "Icon" gives "" and "Icon"; "UI/Sell/" gives an empty name, which the loaders answer with null.
// Backslashes do not split, so normalise first.
void FileSystem::GetPath(std::string_view path, std::string& inAssetPath, std::string& inAssetName) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) {
    inAssetPath.clear();
    inAssetName = std::string(path);
  } else {
    inAssetPath = std::string(path.substr(0, slash + 1));
    inAssetName = std::string(path.substr(slash + 1));
  }
}

void FileSystem::LoadGameObjectAsync(std::string path, Callback<engine::GameObject> callback,
                                     bool AssetBundleDontUnload) {
  StartCoroutine(CoLoadGameObjectAsync(std::move(path), std::move(callback), AssetBundleDontUnload, false));
}
void FileSystem::LoadAudioClipAsync(std::string path, Callback<engine::AudioClip> callback) {
  StartCoroutine(CoLoadAudioClipAsync(std::move(path), std::move(callback)));
}
void FileSystem::LoadTexture2DAsync(std::string path, Callback<engine::Texture2D> callback) {
  StartCoroutine(CoLoadTexture2DAsync(std::move(path), std::move(callback)));
}
void FileSystem::LoadTextAsync(std::string path, Callback<TextAsset> callback) {
  StartCoroutine(CoLoadTextAsync(std::move(path), std::move(callback)));
}
void FileSystem::LoadAnimationEventAsync(std::string path, Callback<AnimationEventsSaveData> callback) {
  StartCoroutine(CoLoadAnimationEventAsync(std::move(path), std::move(callback)));
}
void FileSystem::LoadSpriteAsync(std::string path, Callback<engine::Sprite> callback) {
  StartCoroutine(CoLoadSpriteAsync(std::move(path), std::move(callback)));
}

// Not a coroutine itself: it hands back the task of CoLoadCached, which holds the path and
// callback by value and so does not depend on the caller's variables.
engine::Task FileSystem::CoLoadGameObjectAsync(std::string path, Callback<engine::GameObject> callback,
                                               bool AssetBundleDontUnload, bool IsForced) {
  return CoLoadCached<engine::GameObject>(std::move(path), std::move(callback), AssetBundleDontUnload, IsForced);
}
engine::Task FileSystem::CoLoadAudioClipAsync(std::string path, Callback<engine::AudioClip> callback,
                                              bool AssetBundleDontUnload) {
  return CoLoadCached<engine::AudioClip>(std::move(path), std::move(callback), AssetBundleDontUnload, false);
}
engine::Task FileSystem::CoLoadTexture2DAsync(std::string path, Callback<engine::Texture2D> callback,
                                              bool AssetBundleDontUnload) {
  return CoLoadCached<engine::Texture2D>(std::move(path), std::move(callback), AssetBundleDontUnload, false);
}
engine::Task FileSystem::CoLoadAnimationEventAsync(std::string path, Callback<AnimationEventsSaveData> callback,
                                                   bool AssetBundleDontUnload) {
  return CoLoadCached<AnimationEventsSaveData>(std::move(path), std::move(callback), AssetBundleDontUnload, false);
}
engine::Task FileSystem::CoLoadSpriteAsync(std::string path, Callback<engine::Sprite> callback,
                                           bool AssetBundleDontUnload) {
  return CoLoadCached<engine::Sprite>(std::move(path), std::move(callback), AssetBundleDontUnload, false);
}

engine::Task FileSystem::CoLoadTextAsync(std::string path, Callback<TextAsset> callback, bool AssetBundleDontUnload) {
  path = NormalizePath(path);
  std::string folder, name;
  GetPath(path, folder, name);
  if (name.empty()) {
    if (callback) callback(nullptr);
    co_return;
  }
  // Shared by this task and the load's callback, so the callback can still write its result if
  // this task is gone by then.
  struct State {
    bool done = false;
    std::shared_ptr<TextAsset> result;
  };
  auto state = std::make_shared<State>();
  StartCoroutine(LoadAsync<TextAsset>(path, AssetBundleDontUnload, [state](std::shared_ptr<TextAsset> text) {
    state->result = std::move(text);
    state->done = true;
  }));
  // The load may have answered inside StartCoroutine; then there is nothing to wait for.
  if (!state->done) {
    engine::WaitUntil loaded{[state] { return state->done; }};
    co_yield std::move(loaded);
  }
  // Even an immediate answer is held until the end of the frame, so apart from the empty name
  // above, the callback does not run inside the starting call.
  co_yield engine::WaitForEndOfFrame{};
  if (!state->result) engine::Log::Error("Load Text Filed. " + path);
  if (callback) callback(state->result);
}

engine::GameObject* FileSystem::InstantiateObject(const engine::GameObject* original) {
  if (!original) return nullptr;
  engine::GameObject* copy = engine::Instantiate(*original);
  AssetBundleControl::ResetShader(copy);
  return copy;
}

engine::GameObject* FileSystem::InstantiateObject(const engine::GameObject* original, engine::Vector3 position,
                                                  engine::Quaternion rotation) {
  if (!original) return nullptr;
  engine::GameObject* copy = engine::Instantiate(*original);
  // The transform is reached through the copy, so a null copy must leave before the position is
  // set.
  if (!copy) return nullptr;
  copy->transform()->SetPosition(position);
  copy->transform()->SetRotation(rotation);
  AssetBundleControl::ResetShader(copy);
  return copy;
}

void FileSystem::InstantiateGameObjectAsync(std::string path, Callback<engine::GameObject> callback) {
  // A failed load passes null through InstantiateObject and on to the callback. On success the
  // template itself stays untouched and each request receives a copy of its own.
  LoadGameObjectAsync(std::move(path), [callback = std::move(callback)](engine::GameObject* original) {
    engine::GameObject* copy = InstantiateObject(original);
    if (callback) callback(copy);
  });
}

// Drops this component's hold only: an asset whose shared pointer is also held elsewhere lives on.
// Emptying LoadingList during a running load is allowed for, as CoLoadCached looks its path up
// again and erases it only if found.
void FileSystem::ClearCacheMap() {
  GameObjectCacheMap.clear();
  AudioClipCacheMap.clear();
  TextureCacheMap.clear();
  AnimationEventCacheMap.clear();
  SpriteCacheMap.clear();
  ScriptableObjectCacheMap.clear();
  LoadingList.clear();
  FinishList.clear();
}

void FileSystem::Update() {
  // The provider is tested before the call because calling an empty std::function throws. It is
  // also not called while the log is off, so the overlay is not made before it is wanted.
  if (!LoadingLog.IsShowLoadingLog || !LoadingLogViewProvider()) return;
  LoadingLogView* view = LoadingLogViewProvider()();
  if (!view) return;
  view->Clear();
  view->AddLog1("Loading List");
  for (const std::string& path : LoadingList) view->AddLog1(path);
  view->AddLog2("Finish List");
  for (const std::string& path : FinishList) view->AddLog2(path);
}

void FileSystem::OnDestroy() {
  ClearCacheMap();
  m_Font.reset();
  // Only the registered instance clears the handle; destroying another FileSystem leaves the
  // current one reachable.
  if (s_Instance == this) s_Instance.reset();
}
