#pragma once

#include "foundation/resources/AssetBundle.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Writes bundle files in the format read by AssetBundle (see AssetBundle.h).
// Used by tools/bundletool and by tests that need bundles.
//
// The output depends only on what was added: entries keep the order they
// were added in and carry a fixed time stamp, so packing the same folder
// twice gives the same bytes.
class AssetBundleWriter {
 public:
  explicit AssetBundleWriter(std::string bundleName = {}) : m_Name(std::move(bundleName)) {}

  // The asset type of a file by its extension (".prefab", ".txt", ".png",
  // ".clip", ".asset", ...), letter case ignored; none for other files.
  static std::optional<BundleAssetType> TypeOfFile(const std::filesystem::path& file);

  // False (with `error`) for an empty name or one the bundle holds already,
  // letter case ignored. `extension` names the archive entry; by default the
  // type's usual one.
  bool AddAsset(std::string name, BundleAssetType type, std::string bytes, std::string* error = nullptr,
                std::string extension = {});
  // A file as an asset named by its file name without extension.
  bool AddFile(const std::filesystem::path& file, std::string* error = nullptr);
  // Every file of known type below the folder, sub-folders included, in name
  // order; files of other types are skipped.
  bool AddFolder(const std::filesystem::path& folder, std::string* error = nullptr);

  void AddDependency(std::string bundleName) { m_Dependencies.push_back(std::move(bundleName)); }
  // Makes this a root's manifest bundle.
  void SetManifest(std::vector<std::pair<std::string, std::vector<std::string>>> bundles) {
    m_Manifest = std::move(bundles);
  }

  std::size_t AssetCount() const { return m_Assets.size(); }

  // Writes the bundle file (the folders above it are created). False, with
  // `error`, when it cannot be written.
  bool Write(const std::filesystem::path& file, std::string* error = nullptr) const;
  // The bundle's bytes, or none.
  std::optional<std::string> WriteToMemory(std::string* error = nullptr) const;

 private:
  struct Asset {
    std::string name;
    BundleAssetType type;
    std::string entry;
    std::string bytes;
  };

  std::string Description() const;

  std::string m_Name;
  std::vector<Asset> m_Assets;
  std::vector<std::string> m_Dependencies;
  std::optional<std::vector<std::pair<std::string, std::vector<std::string>>>> m_Manifest;
};
