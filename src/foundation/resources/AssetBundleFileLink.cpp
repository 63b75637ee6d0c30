/*
 * Looks up link rows by lower-cased key: directly for a full resource path, or by a scan over the
 * table when only a name and part of the folder are known.
 */
#include "foundation/resources/AssetBundleFileLink.h"

#include "foundation/resources/BundleRoots.h"

std::string AssetBundleFileLink::StaticDataKey() const { return BundleRoots::Lower(Path) + ".assetbundle"; }

std::string AssetBundleFileLink::GetAssetBundleName(std::string_view inPath) {
  const AssetBundleFileLink* row = s_StaticDataMap.get(BundleRoots::Lower(inPath));
  return row ? BundleRoots::Lower(row->AssetBundle) : std::string();
}

std::string AssetBundleFileLink::FindKey(std::string_view inName, std::string_view inMainDir) {
  const std::string target = BundleRoots::Lower(inName) + ".assetbundle";
  for (const auto& [key, row] : s_StaticDataMap) {
    if (key.find(inMainDir) == std::string::npos) continue;
    const std::size_t slash = key.rfind('/');
    // For "ui/common/close.assetbundle" the last slash is at 9, so "close.assetbundle" is
    // compared.
    if (std::string_view(key).substr(slash == std::string::npos ? 0 : slash + 1) == target) return key;
  }
  return {};
}
