#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Task.h"
#include "foundation/resources/TextAsset.h"

#include <boost/json.hpp>

#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// Resource bundles: the game's own container, read here and written by
// AssetBundleWriter (tools/bundletool packs folders with it).
//
// A bundle file is a zip archive. Its entry "bundle.json" describes it, the
// other entries are the files of its assets:
//
//   {
//     "format": 1,
//     "name": "ui/sell/equipsellpanel.assetbundle",
//     "assets": [
//       { "name": "EquipSellPanel", "type": "Prefab",  "entry": "assets/EquipSellPanel.prefab" },
//       { "name": "SellIcon",       "type": "Picture", "entry": "assets/SellIcon.png" }
//     ],
//     "dependencies": [ "ui/common.assetbundle" ],
//     "manifest": { "ui/sell/equipsellpanel.assetbundle": [ "ui/common.assetbundle" ] }
//   }
//
// - "format": 1. Required.
// - "name": the bundle name, its path below its root in lower case. Optional.
// - "assets": required, in bundle order (the order "load all" gives). Each
//   asset has a "name" (unique in the bundle, letter case ignored), a "type"
//   and the archive "entry" holding its file. Types:
//     Prefab     an object template (engine/assets/TemplateReader.h)
//     Text       any text file
//     Picture    PNG or JPEG; loads as a Texture2D and, as its sub-asset, as
//                a Sprite over the whole picture
//     AudioClip  a clip description (engine/audio/AudioClip.h)
//     Settings   a JSON object mapped onto a settings record
// - "dependencies": the bundle names this bundle needs directly. Optional.
// - "manifest": only in a root's manifest bundle (the file "android"): every
//   bundle of the root with its direct dependencies. Optional.
// Any other key, a wrong value, a missing entry or a file over the size
// limits makes the bundle refuse to open: bundles are downloaded, and a
// damaged one must fail whole rather than half load.
//
// Main thread only.

enum class BundleAssetType { Prefab, Text, Picture, AudioClip, Settings };

std::string_view BundleAssetTypeName(BundleAssetType type);
std::optional<BundleAssetType> BundleAssetTypeFromName(std::string_view name);

// One loaded asset of a bundle, in every form its type gives.
struct BundleAsset {
  std::string name;
  BundleAssetType type = BundleAssetType::Text;
  engine::Ref<engine::GameObject> prefab;                 // Prefab: an asset object
  std::shared_ptr<TextAsset> text;                        // Text
  std::shared_ptr<engine::Texture2D> texture;             // Picture
  std::shared_ptr<engine::Sprite> sprite;                 // Picture
  std::shared_ptr<engine::AudioClip> clip;                // AudioClip
  std::shared_ptr<const boost::json::object> settings;    // Settings
};

// What a root's manifest bundle says: the bundles of the root and the
// bundles each depends on.
class AssetBundleManifest {
 public:
  AssetBundleManifest() = default;
  explicit AssetBundleManifest(std::vector<std::pair<std::string, std::vector<std::string>>> bundles);

  std::vector<std::string> GetAllAssetBundles() const;
  std::vector<std::string> GetDirectDependencies(std::string_view bundleName) const;
  // Every bundle the named one needs, directly or through others, each once
  // and never the bundle itself: its direct dependencies in listed order,
  // then theirs, breadth first. Unknown names have none.
  std::vector<std::string> GetAllDependencies(std::string_view bundleName) const;

 private:
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };
  // The dependency list of a bundle; the first entry wins when a name is
  // listed twice.
  const std::vector<std::string>* Find(std::string_view bundleName) const;

  std::vector<std::pair<std::string, std::vector<std::string>>> m_Bundles;
  // Where each name sits in m_Bundles, so a walk over a large manifest stays
  // linear.
  std::unordered_map<std::string, std::size_t, NameHash, std::equal_to<>> m_Index;
};

class AssetBundle;

class AssetBundleCreateRequest : public engine::AsyncOperation {
 public:
  std::shared_ptr<AssetBundle> assetBundle;  // null when the open failed
  std::string error;
};

class AssetBundleRequest : public engine::AsyncOperation {
 public:
  std::optional<BundleAsset> asset;   // LoadAssetAsync
  std::vector<BundleAsset> allAssets; // LoadAllAssetsAsync
};

class AssetBundle : public std::enable_shared_from_this<AssetBundle> {
 public:
  static constexpr std::size_t kMaxDescriptionBytes = 4u << 20;
  static constexpr std::size_t kMaxEntryBytes = 64u << 20;
  static constexpr std::size_t kMaxAssets = 100000;

  ~AssetBundle();
  AssetBundle(const AssetBundle&) = delete;
  AssetBundle& operator=(const AssetBundle&) = delete;

  // Opens at once. Null, with the reason in `error`, when the file is
  // missing or is no bundle.
  static std::shared_ptr<AssetBundle> LoadFromFile(const std::filesystem::path& file, std::string* error = nullptr);
  static std::shared_ptr<AssetBundle> LoadFromMemory(std::string bytes, std::string* error = nullptr);
  // Opens without blocking the frame: the request completes in a later frame.
  static std::shared_ptr<AssetBundleCreateRequest> LoadFromFileAsync(std::filesystem::path file);
  static std::shared_ptr<AssetBundleCreateRequest> LoadFromMemoryAsync(std::string bytes);

  const std::string& name() const { return m_Name; }
  const std::vector<std::string>& dependencies() const { return m_Dependencies; }
  // Set for a root's manifest bundle.
  const std::optional<AssetBundleManifest>& manifest() const { return m_Manifest; }
  bool unloaded() const { return m_Unloaded; }

  std::vector<std::string> GetAllAssetNames() const;
  bool Contains(std::string_view assetName) const;

  // The asset of that name (letter case ignored), loaded on first use and the
  // same objects every later time; none when the bundle has no such asset,
  // its file does not load (logged), or the bundle was unloaded.
  std::optional<BundleAsset> LoadAsset(std::string_view assetName);
  // Every asset that loads, in bundle order.
  std::vector<BundleAsset> LoadAllAssets();
  // The same, completing in a later frame.
  std::shared_ptr<AssetBundleRequest> LoadAssetAsync(std::string assetName);
  std::shared_ptr<AssetBundleRequest> LoadAllAssetsAsync();

  // Closes the bundle; with the flag, the objects loaded from it are
  // destroyed too (their handles read null from the end of the frame). The
  // other assets live on while something still holds them.
  void Unload(bool unloadAllLoadedObjects);

 private:
  struct Entry {
    std::string name;
    BundleAssetType type;
    std::string entry;
    std::optional<BundleAsset> loaded;
    bool failed = false;
  };
  struct Archive;

  AssetBundle() = default;
  static std::shared_ptr<AssetBundle> Open(std::unique_ptr<Archive> archive, std::string source, std::string* error);
  bool ReadDescription(std::string* error);
  std::optional<std::string> ReadEntry(std::string_view entryName, std::size_t limit, std::string* error) const;
  const Entry* FindEntry(std::string_view assetName) const;
  Entry* FindEntry(std::string_view assetName) {
    return const_cast<Entry*>(static_cast<const AssetBundle*>(this)->FindEntry(assetName));
  }
  std::optional<BundleAsset> Build(Entry& entry);

  std::string m_Source;  // for messages: the file, or "memory"
  std::string m_Name;
  std::vector<std::string> m_Dependencies;
  std::optional<AssetBundleManifest> m_Manifest;
  std::vector<Entry> m_Entries;
  std::unique_ptr<Archive> m_Archive;
  bool m_Unloaded = false;
};
