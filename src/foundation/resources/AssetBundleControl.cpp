/*
 * Opens resource bundles from two root folders, shares them through a map keyed by lower-case
 * path, and hands them to callbacks. A request by resource key goes through OpenFromRoot, which
 * resolves the key to a bundle name, opens the dependencies and then the bundle itself, with
 * LoadFromFileAsync doing the opening. LoadedAssetBundleMap holds finished opens and
 * DownloadingWWWs those under way, so overlapping requests for one file join a single open.
 * CoInitStreaming and CoInit have to raise their root's flag first, because a root whose flag is
 * down answers null. The remaining helpers rebind shaders and fonts on loaded objects.
 */
#include "foundation/resources/AssetBundleControl.h"

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Text.h"
#include "foundation/core/ServiceHost.h"
#include "foundation/resources/AssetBundleFileLink.h"
#include "foundation/resources/BundleRoots.h"
#include "foundation/resources/FileSystem.h"
#include "foundation/resources/MaterialShaderNameData.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

// Limit for one text table, 16 * 1,048,576 = 16,777,216 bytes; a larger table is reported as an
// error and not read.
constexpr std::size_t kMaxTableBytes = 16u << 20;

// The string is built on first call, so it can be set before the loader component exists.
std::string& DeviceModel() {
  static std::string model;
  return model;
}

// What the web-request reader gives for a file: the bytes, or an error. On a
// device the shipped folder can lie inside the installed package, where only
// that reader reaches; here it reads the file in a later frame.
class FileRequest : public engine::AsyncOperation {
 public:
  std::string bytes;
  // Empty after a good read. Test this rather than bytes, since an empty file also gives empty
  // bytes.
  std::string error;
};

// Writes `error` only on failure, so the caller must pass it in empty. The size is checked before
// reading, which keeps an oversized file out of memory.
std::string ReadWholeFile(const fs::path& file, std::size_t limit, std::string& error) {
  std::error_code ec;
  const auto size = fs::file_size(file, ec);
  if (ec) {
    error = file.generic_string() + ": no such file";
    return {};
  }
  if (size > limit) {
    error = file.generic_string() + ": too large";
    return {};
  }
  std::ifstream in(file, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The buffer iterators do not set the stream's end flag, so a normal read leaves the stream
  // good; a failed open sets the fail flag and is caught here.
  if (!in.good() && !in.eof()) error = file.generic_string() + ": cannot be read";
  return bytes;
}

// The posted job holds its own reference to the request, so the request outlives a caller that
// stops waiting.
std::shared_ptr<FileRequest> WebRead(fs::path file, std::size_t limit) {
  auto request = std::make_shared<FileRequest>();
  engine::Runtime::Get().Post([request, file = std::move(file), limit] {
    request->bytes = ReadWholeFile(file, limit, request->error);
    // Comes after bytes and error are filled, because a waiting task reads both once the request
    // is complete.
    request->Complete();
  });
  return request;
}

}  // namespace

// Looks for a component already on the host before adding one, so losing the cached reference does
// not produce a second loader. The device model is consulted only when the component is added; a
// model set later does not change IsLoadABAsync.
AssetBundleControl& AssetBundleControl::Instance() {
  if (!s_Instance) {
    engine::GameObject* host = ServiceHost::Get();
    AssetBundleControl* control = host->GetComponent<AssetBundleControl>();
    if (!control) {
      control = host->AddComponent<AssetBundleControl>();
      if (DeviceModel().find("motorola") != std::string::npos) {
        engine::Log::Info("Tobin Change AB Load To Sync Function : " + DeviceModel());
        control->IsLoadABAsync = false;
      }
    }
    s_Instance = control;
  }
  return *s_Instance;
}

std::string AssetBundleControl::ManifestFilePath() { return BundleRoots::GetPatchPath("android"); }
std::string AssetBundleControl::StreamingManifestFilePath() { return BundleRoots::GetPatchStreamingPath("android"); }

// For example, "Data\UI\Sell.assetbundle" becomes "data/ui/sell.assetbundle", so differing
// spellings of one path share one map entry.
std::string AssetBundleControl::BundleKey(std::string_view inFilePath) {
  std::string key = BundleRoots::Lower(inFilePath);
  std::replace(key.begin(), key.end(), '\\', '/');
  return key;
}

void AssetBundleControl::SetDeviceModel(std::string model) { DeviceModel() = std::move(model); }

void AssetBundleControl::ResetForTests() {
  DeviceModel().clear();
  ToonLine = false;
  AssetBundleFileLink::ClearStaticData();
  MaterialShaderNameData::ClearStaticData();
}

void AssetBundleControl::OnDestroy() {
  UnloadAllAssetBundle(true);
  // Only the current instance clears the reference; destroying another component of this type
  // leaves it in place.
  if (s_Instance == this) s_Instance.reset();
}

// The steps run one after another, each waiting for the last. A table that cannot be read is
// skipped without stopping the start, but without a manifest the root stays closed.
engine::Task AssetBundleControl::CoInitStreaming() {
  auto link = WebRead(BundleRoots::StreamingRoot() / "AssetBundleLink.txt", kMaxTableBytes);
  co_yield std::shared_ptr<engine::AsyncOperation>(link);
  if (link->error.empty()) AssetBundleFileLink::InitStaticData(link->bytes);
  auto shaders = WebRead(BundleRoots::StreamingRoot() / "MaterialShaderName.txt", kMaxTableBytes);
  co_yield std::shared_ptr<engine::AsyncOperation>(shaders);
  if (shaders->error.empty()) MaterialShaderNameData::InitStaticData(shaders->bytes);

  // The flag goes down before the manifest is dropped, so a request arriving during the open below
  // gets null from this root instead of running without a manifest.
  IsStreamingRuning = false;
  StreamingMainManifest.reset();
  engine::Log::Info("Streaming AssetBundleManifest: " + StreamingManifestFilePath());
  auto open = AssetBundle::LoadFromFileAsync(StreamingManifestFilePath());
  co_yield std::shared_ptr<engine::AsyncOperation>(open);
  if (!open->assetBundle) co_return;
  if (const auto& manifest = open->assetBundle->manifest()) {
    // The manifest is copied, so it stays valid after the bundle is closed below. That bundle
    // never enters LoadedAssetBundleMap and therefore has to be closed here.
    StreamingMainManifest = std::make_shared<const AssetBundleManifest>(*manifest);
    IsStreamingRuning = true;
    engine::Log::Info("Is Run Streaming AssetBundle Mode...");
  }
  open->assetBundle->Unload(false);
}

// Has to run after CoInitStreaming, otherwise the shipped tables would be loaded over the
// downloaded ones. With an unfinished patch it returns before touching the tables, the flag or the
// manifest.
engine::Task AssetBundleControl::CoInit() {
  if (!BundleRoots::LastDownloadVersion().empty()) co_return;
  std::error_code ec;
  const fs::path root = BundleRoots::PatchRoot();
  for (const char* table : {"AssetBundleLink.txt", "MaterialShaderName.txt"}) {
    // A table absent from the downloaded root is no error; the one loaded earlier stays in use.
    if (!fs::is_regular_file(root / table, ec)) continue;
    std::string error;
    std::string text = ReadWholeFile(root / table, kMaxTableBytes, error);
    if (!error.empty()) {
      engine::Log::Error("[AssetBundleControl] " + error);
      continue;
    }
    if (std::string_view(table) == "AssetBundleLink.txt")
      AssetBundleFileLink::InitStaticData(text);
    else
      MaterialShaderNameData::InitStaticData(text);
  }

  IsPatchRuning = false;
  MainManifest.reset();
  engine::Log::Info("AssetBundleManifest: " + ManifestFilePath());
  // Without a downloaded manifest the root simply stays closed and requests fall through to the
  // shipped one.
  if (!fs::is_regular_file(ManifestFilePath(), ec)) co_return;
  auto open = AssetBundle::LoadFromFileAsync(ManifestFilePath());
  co_yield std::shared_ptr<engine::AsyncOperation>(open);
  if (!open->assetBundle) co_return;
  if (const auto& manifest = open->assetBundle->manifest()) {
    MainManifest = std::make_shared<const AssetBundleManifest>(*manifest);
    IsPatchRuning = true;
    engine::Log::Info("Is Run AssetBundle Mode...");
  }
  open->assetBundle->Unload(false);
}

// The checks run from cheapest to dearest: font bundle, stored bundle, synchronous mode, open
// under way, new open. Each path answers the callback itself or leaves it in the list that the
// opening task walks.
engine::Task AssetBundleControl::LoadFromFileAsync(std::string inFilePath, bool IsWWW, bool /*DontUnload*/,
                                                   BundleCallback callback) {
  const std::string key = BundleKey(inFilePath);
  // The font bundle is never opened: texts get the shared UI font instead.
  if (key.find("font.assetbundle") != std::string::npos) {
    if (callback) callback(nullptr);
    co_return;
  }
  if (auto it = LoadedAssetBundleMap.find(key); it != LoadedAssetBundleMap.end()) {
    if (it->second.AssetBundle) {
      if (callback) callback(it->second.AssetBundle);
      co_return;
    }
    // Left by a failed synchronous open; this open may do better.
    engine::Log::Error("[AssetBundleControl] the stored bundle is missing: " + key);
  }
  // In this mode a remembered failure is answered with null again, because LoadFromFile returns
  // the stored entry as it is.
  if (!IsLoadABAsync) {
    auto bundle = LoadFromFile(inFilePath);
    if (callback) callback(std::move(bundle));
    co_return;
  }
  if (auto it = DownloadingWWWs.find(key); it != DownloadingWWWs.end()) {
    // The request that started the open answers this one too.
    if (callback) it->second.push_back(std::move(callback));
    while (DownloadingWWWs.contains(key)) co_yield engine::WaitForEndOfFrame{};
    co_return;
  }

  // An empty callback is pushed too: the key's presence is what makes later requests join this
  // open.
  DownloadingWWWs[key].push_back(std::move(callback));
  std::shared_ptr<AssetBundle> bundle;
  std::string error;
  if (IsWWW) {
    // The whole archive is read here, not one entry, so the limit is four times the entry limit: 4
    // * 64 MiB = 256 MiB.
    auto read = WebRead(inFilePath, AssetBundle::kMaxEntryBytes * 4);
    co_yield std::shared_ptr<engine::AsyncOperation>(read);
    if (read->error.empty()) {
      auto open = AssetBundle::LoadFromMemoryAsync(std::move(read->bytes));
      co_yield std::shared_ptr<engine::AsyncOperation>(open);
      bundle = open->assetBundle;
      error = open->error;
    } else {
      error = read->error;
    }
  } else {
    auto open = AssetBundle::LoadFromFileAsync(inFilePath);
    co_yield std::shared_ptr<engine::AsyncOperation>(open);
    bundle = open->assetBundle;
    error = open->error;
  }
  if (bundle) {
    // Stored before the callbacks run, so one that asks for the same bundle again gets it at once.
    // This also replaces a null entry left by a failed synchronous open.
    LoadedAssetBundleMap[key] = LoadedAssetBundle{bundle};
  } else {
    engine::Log::Error("Tobin Load AB Fail....  AB==null :" + key);
    if (!error.empty()) engine::Log::Error("[AssetBundleControl] " + error);
  }
  // Taken out before the callbacks run: one that asks for this bundle again
  // starts a fresh open instead of joining a list being walked.
  std::vector<BundleCallback> callbacks = std::move(DownloadingWWWs[key]);
  DownloadingWWWs.erase(key);
  // Stays false when no request brought a callback; the bundle is still stored and only the log
  // line follows.
  bool called = false;
  for (auto& waiting : callbacks)
    if (waiting) {
      waiting(bundle);
      called = true;
    }
  if (!called) engine::Log::Error("Tobin  AB Callback lost !!!!!!!:" + key);
}

std::shared_ptr<AssetBundle> AssetBundleControl::LoadFromFile(std::string inFilePath) {
  const std::string key = BundleKey(inFilePath);
  // Answered without storing an entry, matching the asynchronous path.
  if (key.find("font.assetbundle") != std::string::npos) return nullptr;
  if (auto it = LoadedAssetBundleMap.find(key); it != LoadedAssetBundleMap.end()) return it->second.AssetBundle;
  std::string error;
  auto bundle = AssetBundle::LoadFromFile(inFilePath, &error);
  if (!bundle) {
    engine::Log::Error("Tobin Load AB Fail....  AB==null :" + key);
    if (!error.empty()) engine::Log::Error("[AssetBundleControl] " + error);
  }
  // Kept even when the open failed: later synchronous requests get the same
  // answer without touching the disk again, until the next release.
  LoadedAssetBundleMap[key] = LoadedAssetBundle{bundle};
  return bundle;
}

// Entries already in `list` keep their place: with "a" present and dependencies "b", "a", the
// result is "a", "b". A null manifest leaves the list unchanged. The name is lowered because
// manifest names are in lower case.
void AssetBundleControl::GetAllDependencies(const AssetBundleManifest* manifest, std::string_view inFileName,
                                            std::vector<std::string>& list) {
  if (!manifest) return;
  for (std::string& dep : manifest->GetAllDependencies(BundleRoots::Lower(inFileName)))
    if (std::find(list.begin(), list.end(), dep) == list.end()) list.push_back(std::move(dep));
}

engine::Task AssetBundleControl::LoadAssetBundle(std::string inFileName, bool /*DontUnload*/,
                                                 BundleCallback callback) {
  co_yield OpenFromRoot(std::move(inFileName), true, std::move(callback));
}

engine::Task AssetBundleControl::LoadStreamingAssetBundle(std::string inFileName, bool /*DontUnload*/,
                                                          BundleCallback callback) {
  co_yield OpenFromRoot(std::move(inFileName), false, std::move(callback));
}

// Works in three stages: resolve the key to a file below the root, open the dependencies side by
// side, then open the bundle. A failed dependency does not stop the bundle's own open.
engine::Task AssetBundleControl::OpenFromRoot(std::string inFileName, bool fromPatch, BundleCallback callback) {
  const bool running = fromPatch ? IsPatchRuning : IsStreamingRuning;
  // Stays empty when the root is closed, which leads to the null answer below.
  const std::string name = running ? AssetBundleFileLink::GetAssetBundleName(inFileName) : std::string();
  const fs::path root = fromPatch ? BundleRoots::PatchRoot() : BundleRoots::StreamingRoot();
  std::optional<fs::path> file;
  if (!name.empty()) {
    file = BundleRoots::JoinBelow(root, name);
    if (!file) engine::Log::Errorf("[AssetBundleControl] refused bundle name \"{}\" of {}", name, inFileName);
  }
  std::error_code ec;
  // A file absent from the downloaded root gives null without an error, letting FindAssetBundle go
  // on to the shipped root. A shipped file is not checked here, so its absence shows up as a
  // failed open.
  if (!file || (fromPatch && !fs::is_regular_file(*file, ec))) {
    if (callback) callback(nullptr);
    co_return;
  }

  std::vector<std::string> dependencies;
  GetAllDependencies(fromPatch ? MainManifest.get() : StreamingMainManifest.get(), name, dependencies);
  // Shared with the callbacks, which may still run after this task has been stopped.
  auto recorder = std::make_shared<AssetBundleLoadRecorder>();
  for (const std::string& dep : dependencies) {
    // A downloaded bundle takes each dependency from the downloaded root when
    // it is there; a shipped one takes its dependencies from the shipped root.
    std::optional<fs::path> depFile;
    if (fromPatch) {
      depFile = BundleRoots::JoinBelow(BundleRoots::PatchRoot(), dep);
      if (depFile && !fs::is_regular_file(*depFile, ec)) depFile = BundleRoots::JoinBelow(BundleRoots::StreamingRoot(), dep);
    } else {
      depFile = BundleRoots::JoinBelow(BundleRoots::StreamingRoot(), dep);
    }
    if (!depFile) {
      engine::Log::Errorf("[AssetBundleControl] refused dependency name \"{}\" of {}", dep, name);
      // A refused name must count as well, or the wait below would never end. With three
      // dependencies and one refused, the count starts at 1 and the two opens bring it to 3.
      ++recorder->LoadedCount;
      continue;
    }
    StartCoroutine(LoadFromFileAsync(depFile->generic_string(), false, false,
                                     [recorder](const std::shared_ptr<AssetBundle>&) { ++recorder->LoadedCount; }));
  }
  while (recorder->LoadedCount < static_cast<int>(dependencies.size())) co_yield engine::WaitForEndOfFrame{};
  // The open itself runs on the loader too: were it this task's child, a
  // caller stopped mid-open would leave its key in DownloadingWWWs, and every
  // request for the bundle would wait on it for ever.
  auto opened = std::make_shared<bool>(false);
  // The callback moves into the loader's coroutine, so it is still called if the task waiting here
  // is stopped.
  StartCoroutine(LoadFromFileAsync(file->generic_string(), false, false,
                                   [opened, callback = std::move(callback)](const std::shared_ptr<AssetBundle>& bundle) {
                                     *opened = true;
                                     if (callback) callback(bundle);
                                   }));
  while (!*opened) co_yield engine::WaitForEndOfFrame{};
}

// Both opens write to the same shared slot and the caller's callback runs once at the end, so a
// miss in the first root is not reported separately.
engine::Task AssetBundleControl::FindAssetBundle(std::string inFileName, bool DontUnload, BundleCallback callback) {
  auto found = std::make_shared<std::shared_ptr<AssetBundle>>();
  auto keep = [found](std::shared_ptr<AssetBundle> bundle) { *found = std::move(bundle); };
  co_yield LoadAssetBundle(inFileName, DontUnload, keep);
  if (!*found) co_yield LoadStreamingAssetBundle(inFileName, DontUnload, keep);
  if (callback) callback(*found);
}

engine::Task AssetBundleControl::LoadLevel(std::string inSceneName) {
  auto found = std::make_shared<bool>(false);
  auto keep = [found](const std::shared_ptr<AssetBundle>& bundle) { *found = bundle != nullptr; };
  // Scene "Town" gives the resource key "Scenes/Town.assetbundle".
  co_yield FindAssetBundle("Scenes/" + inSceneName + ".assetbundle", false, keep);
  if (!*found) co_return;
  co_yield engine::WaitForEndOfFrame{};
}

void AssetBundleControl::UnloadAllAssetBundle(bool unloadAllLoadedObjects) {
  // The walk uses a copy, so a change to the map while a bundle unloads cannot invalidate the
  // iteration.
  const auto snapshot = LoadedAssetBundleMap;
  for (const auto& [key, entry] : snapshot)
    if (entry.AssetBundle) entry.AssetBundle->Unload(unloadAllLoadedObjects);
  LoadedAssetBundleMap.clear();
}

// Picks a shader name, then looks it up again. A missing shader takes its name from the table row
// for the material's name, and without a row the material is left alone. With ToonLine off,
// "Brask/Toon_outline" becomes "Brask/Toon"; other shaders keep their name.
void AssetBundleControl::ResetShader(engine::Material* material) {
  if (!material) return;
  std::string target;
  if (material->HasMissingShader()) {
    const MaterialShaderNameData* row = MaterialShaderNameData::GetStaticData(material->name);
    if (!row) return;
    target = row->Shader;
  } else if (material->shader()->name() == "Brask/Toon_outline" && !ToonLine) {
    target = "Brask/Toon";
  } else {
    target = material->shader()->name();
  }
  material->set_shader(engine::Shader::Find(target));
}

void AssetBundleControl::ResetShader(engine::GameObject* /*go*/) {}

void AssetBundleControl::ResetSkinRenderShader(engine::GameObject* go) {
  if (!go) return;
  for (engine::Renderer* renderer : go->GetComponentsInChildren<engine::Renderer>(true))
    for (const auto& material : renderer->materials()) ResetShader(material.get());
}

// Fills the gap left by the font bundle, which is answered with null. Texts that already have a
// font keep it.
void AssetBundleControl::ResetFont(engine::GameObject* go) {
  if (!go) return;
  for (engine::Text* text : go->GetComponentsInChildren<engine::Text>(true))
    if (!text->font) text->font = FileSystem::Instance().Font();
}
