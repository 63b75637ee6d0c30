#pragma once

#include "foundation/core/StaticDataTable.h"

#include <boost/describe.hpp>

#include <string>
#include <string_view>

// The link table "AssetBundleLink.txt" of a bundle root: which bundle holds
// each resource. Columns `Path` (a resource path) and `AssetBundle` (the
// bundle name); rows are keyed by the lower-cased path followed by
// ".assetbundle", the resource key. Main thread only.
struct AssetBundleFileLink : StaticDataTable<AssetBundleFileLink, std::string> {
  std::string Path;
  std::string AssetBundle;

  // Every call replaces the whole table: the downloaded root's table takes
  // the place of the shipped one.
  static constexpr bool AlwaysReload = true;
  std::string StaticDataKey() const;

  using StaticDataTable::InitStaticData;
  static bool InitStaticData(std::string_view inText) { return InitStaticData(inText, true); }

  // The bundle name (lower case) holding the resource key, letter case
  // ignored; empty when the table has none.
  static std::string GetAssetBundleName(std::string_view inPath);
  // The first key, in table order, that contains `inMainDir` (letter case
  // kept) and whose file-name part is `inName` in lower case followed by
  // ".assetbundle"; empty when none.
  static std::string FindKey(std::string_view inName, std::string_view inMainDir);
};
BOOST_DESCRIBE_STRUCT(AssetBundleFileLink, (), (Path, AssetBundle))
