#pragma once

#include <boost/describe.hpp>

#include <string>
#include <vector>

// The files and folders the bundle build leaves out, per build group. A
// settings asset "AssetBundleSettings" in the resource folder; nothing in the
// running client reads the lists.
struct AssetBundleSettings {
  std::vector<std::string> IgnoreFiles;
  std::vector<std::string> IgnorePaths;
  bool IgnoreMaru = true;
  std::vector<std::string> IgnoreFilesMaru;
  std::vector<std::string> IgnorePathsMaru;
  bool Ignore7 = true;
  std::vector<std::string> IgnoreFiles7;
  std::vector<std::string> IgnorePaths7;
  bool Ignore8 = true;
  std::vector<std::string> IgnoreFiles8;
  std::vector<std::string> IgnorePaths8;
  bool Ignore9 = true;
  std::vector<std::string> IgnoreFiles9;
  std::vector<std::string> IgnorePaths9;
  bool Ignore10 = true;
  std::vector<std::string> IgnoreFiles10;
  std::vector<std::string> IgnorePaths10;

  // Loaded on first use; an empty one when the asset is missing or wrong.
  static AssetBundleSettings& Instance();
};
BOOST_DESCRIBE_STRUCT(AssetBundleSettings, (),
                      (IgnoreFiles, IgnorePaths, IgnoreMaru, IgnoreFilesMaru, IgnorePathsMaru, Ignore7, IgnoreFiles7,
                       IgnorePaths7, Ignore8, IgnoreFiles8, IgnorePaths8, Ignore9, IgnoreFiles9, IgnorePaths9, Ignore10,
                       IgnoreFiles10, IgnorePaths10))
