#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// The two bundle roots and the file names in them.
//
//   downloaded root  <data folder>/assetbundle   filled by the patch stage
//   shipped root     <StreamingAssets>/assetbundle   installed with the app
//
// GetPatchPath and GetPatchStreamingPath are the patch controller's path
// rules (plain path arithmetic, no disk access); the patch controller
// forwards to them.
class BundleRoots {
 public:
  static std::filesystem::path PatchRoot();
  static std::filesystem::path StreamingRoot();

  // `inPath` joined below the root, as a '/'-separated text.
  static std::string GetPatchPath(std::string_view inPath);
  static std::string GetPatchStreamingPath(std::string_view inPath);

  // The version whose patch download or unpacking is unfinished: the whole
  // text of "LastDownload.txt" in the data folder, empty when it is missing.
  static std::string LastDownloadVersion();
  static std::filesystem::path LastDownloadFile();

  // A bundle name is a plain relative path: '/'-separated parts, none of them
  // empty, "." or "..", no backslash, no drive letter, no NUL, not absolute.
  static bool IsPlainBundleName(std::string_view name);
  // The file of a bundle name below a root, or none when the name is not
  // plain or the joined path would not stay below the root (a symbolic link
  // leading out counts as leaving).
  static std::optional<std::filesystem::path> JoinBelow(const std::filesystem::path& root, std::string_view name);

  // Bundle names and resource keys compare without regard to the case of
  // ASCII letters.
  static std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
  }
};
