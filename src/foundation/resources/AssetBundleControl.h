#pragma once

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/runtime/Task.h"
#include "foundation/resources/AssetBundle.h"
#include "foundation/resources/AssetKind.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Finds, opens and shares the resource bundles and loads single assets and
// scenes from them. A component on the application object's scene object
// (ServiceHost), reached through Instance, living as long as the process.
//
// Two roots (BundleRoots): the downloaded root, open only once a patch has
// completed (LastDownload.txt empty or missing), is asked first; the shipped
// root second. Each root holds the manifest bundle "android", the link table
// "AssetBundleLink.txt", the material-shader table "MaterialShaderName.txt"
// and the bundle files under their bundle names.
//
// Keys: a resource key is a resource path followed by ".assetbundle", letter
// case ignored; a bundle key is a bundle file's path with '/' separators in
// lower case, and names an open bundle in LoadedAssetBundleMap. Every open
// bundle is shared by all requests until UnloadAllAssetBundle (scene change).
//
// Every asynchronous operation calls its callback exactly once, with the
// bundle or asset or with null; a missing callback is not called. Opens a
// request starts run on this component, so a caller that stops its own task
// never leaves an open half done.
//
// Main thread only.
class AssetBundleControl final : public engine::Behaviour {
 public:
  using BundleCallback = std::function<void(std::shared_ptr<AssetBundle>)>;

  struct LoadedAssetBundle {
    std::shared_ptr<::AssetBundle> AssetBundle;
  };
  struct AssetBundleLoadRecorder {
    int LoadedCount = 0;
  };

  static AssetBundleControl& Instance();
  // The manifest bundle file of each root.
  static std::string ManifestFilePath();
  static std::string StreamingManifestFilePath();
  // The bundle key of a bundle file path.
  static std::string BundleKey(std::string_view inFilePath);

  // The device model name, as the platform reports it; read when the loader
  // is created. Some devices open bundles synchronously only.
  static void SetDeviceModel(std::string model);
  // The user setting for outlined toon shading (off in this client).
  static inline bool ToonLine = false;

  bool IsPatchRuning = false;
  std::shared_ptr<const AssetBundleManifest> MainManifest;
  bool IsStreamingRuning = false;
  std::shared_ptr<const AssetBundleManifest> StreamingMainManifest;
  bool IsLoadABAsync = true;
  std::map<std::string, LoadedAssetBundle> LoadedAssetBundleMap;
  std::map<std::string, std::vector<BundleCallback>> DownloadingWWWs;

  // At least one root is open.
  bool IsRuning() const { return IsPatchRuning || IsStreamingRuning; }

  // Opens the shipped root: its link and material tables, then its manifest.
  engine::Task CoInitStreaming();
  // Opens the downloaded root, unless a patch is unfinished; its tables
  // replace the shipped ones.
  engine::Task CoInit();

  // Opens one bundle file, shared: an open bundle is handed out within the
  // call; requests for a bundle being opened join that open. `IsWWW` reads
  // the file through the web-request reader. `DontUnload` has no effect.
  engine::Task LoadFromFileAsync(std::string inFilePath, bool IsWWW, bool DontUnload, BundleCallback callback);
  // Opens one bundle file at once. A failed open is remembered until the next
  // release: later synchronous requests get null, and a request that opens
  // without blocking logs the missing bundle and tries again. (A failed open
  // without blocking is not remembered.)
  std::shared_ptr<AssetBundle> LoadFromFile(std::string inFilePath);
  // The bundle of a resource key from the downloaded (shipped) root, its
  // dependencies opened first.
  engine::Task LoadAssetBundle(std::string inFileName, bool DontUnload, BundleCallback callback);
  engine::Task LoadStreamingAssetBundle(std::string inFileName, bool DontUnload, BundleCallback callback);
  // Appends to `list` every dependency of the named bundle it lacks.
  static void GetAllDependencies(const AssetBundleManifest* manifest, std::string_view inFileName,
                                 std::vector<std::string>& list);

  // One asset of kind T (AssetKind.h) from the bundles: downloaded root
  // first, then shipped.
  template <class T>
  engine::Task LoadAsset(std::string inAssetPath, std::string inAssetName, bool DontUnload,
                         std::function<void(typename AssetKind<T>::Handle)> callback);
  // Opens the bundle of a scene, which stays open so the scene can be loaded
  // by name; ends at once when no bundle holds it.
  engine::Task LoadLevel(std::string inSceneName);

  // Closes every open bundle; with the flag, the objects loaded from them are
  // destroyed too. Opens under way are left alone and enter their bundle
  // when they complete. The roots stay open.
  void UnloadAllAssetBundle(bool unloadAllLoadedObjects);

  // Repairs of objects that came out of bundles.
  // Re-binds the material to the client's shader of its shader's name (or of
  // the material-shader table's name when its shader is missing).
  static void ResetShader(engine::Material* material);
  // Whole objects are left as they are.
  static void ResetShader(engine::GameObject* go);
  // Every material copy of every renderer under the object, inactive ones too.
  static void ResetSkinRenderShader(engine::GameObject* go);
  // Texts under the object (inactive ones too) without a font get the shared UI font.
  static void ResetFont(engine::GameObject* go);

  // Forgets the tables and the device model; the instance goes with its runtime.
  static void ResetForTests();

 protected:
  void OnDestroy() override;

 private:
  // Runs the downloaded root's open, then the shipped root's.
  engine::Task FindAssetBundle(std::string inFileName, bool DontUnload, BundleCallback callback);
  engine::Task OpenFromRoot(std::string inFileName, bool fromPatch, BundleCallback callback);

  static inline engine::Ref<AssetBundleControl> s_Instance;
};

template <class T>
engine::Task AssetBundleControl::LoadAsset(std::string inAssetPath, std::string inAssetName, bool DontUnload,
                                           std::function<void(typename AssetKind<T>::Handle)> callback) {
  auto found = std::make_shared<std::shared_ptr<AssetBundle>>();
  auto keep = [found](std::shared_ptr<AssetBundle> bundle) { *found = std::move(bundle); };
  co_yield FindAssetBundle(inAssetPath + inAssetName + ".assetbundle", DontUnload, keep);
  const std::shared_ptr<AssetBundle> bundle = *found;
  if (!bundle) {
    if (callback) callback(nullptr);
    co_return;
  }
  auto one = bundle->LoadAssetAsync(inAssetName);
  co_yield std::shared_ptr<engine::AsyncOperation>(one);
  if (one->asset)
    if (auto handle = AssetKind<T>::FromBundle(*one->asset)) {
      if (callback) callback(handle);
      co_return;
    }
  auto all = bundle->LoadAllAssetsAsync();
  co_yield std::shared_ptr<engine::AsyncOperation>(all);
  for (const BundleAsset& asset : all->allAssets)
    if (asset.name == inAssetName)
      if (auto handle = AssetKind<T>::FromBundle(asset)) {
        if (callback) callback(handle);
        co_return;
      }
  if (callback) callback(nullptr);
}
