#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// The one check for names that come from outside (archive entries, package
// tables, file lists, server replies) before anything is written under them.
//
// A relative name is '/'-separated parts. It is refused when it is absolute
// ("/x"), starts with a drive letter ("C:", "c:x"), holds a backslash, a NUL
// or another control character, or has a ".." part. Empty and "." parts are
// dropped ("a//./b" is "a/b"); a name with no part left ("", "/.") is refused.
//
// Plain path arithmetic with no shared state, usable on any thread, and free
// of engine code so the fuzz targets can link it alone.
class PathGuard {
 public:
  struct Relative {
    // Normalised parts joined by '/'.
    std::string path;
    // The name ended in '/' (a folder entry of an archive).
    bool isDirectory = false;
  };

  static std::optional<Relative> Normalize(std::string_view name);

  // The path rule of patch files (a UPK package's entries, an LZMA list's
  // file paths): the packers write each path with one leading '/', the
  // joint between the packed folder and the path, so a single leading '/'
  // reads as relative to the target folder. Past it the name is taken as
  // Normalize takes it: "//x", "/../x" and every other escape are refused.
  static std::optional<Relative> NormalizePatchPath(std::string_view name);

  // One part only: not empty, not "." or "..", none of '/', '\\' and ':', no
  // control character. What the server may name a file with.
  static bool IsPlainFileName(std::string_view name);

  // The file of `name` below `root`, or none when the name is refused or the
  // path, with every symbolic link that already exists on it followed, would
  // not stay below the root.
  static std::optional<std::filesystem::path> ResolveBelow(const std::filesystem::path& root, std::string_view name);
};
