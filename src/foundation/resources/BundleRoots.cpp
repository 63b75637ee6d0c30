#include "foundation/resources/BundleRoots.h"

#include "engine/platform/Application.h"
#include "foundation/core/PathGuard.h"

#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// On the device the data path may come back with a lower-case "android"
// that does not match the folder on disk.
std::string FixAndroidCase(std::string path) {
  for (std::size_t at = path.find("android"); at != std::string::npos; at = path.find("android", at + 7))
    path.replace(at, 7, "Android");
  return path;
}

}  // namespace

fs::path BundleRoots::PatchRoot() {
  return fs::path(FixAndroidCase(engine::Application::persistentDataPath().generic_string())) / "assetbundle";
}

fs::path BundleRoots::StreamingRoot() {
  return fs::path(FixAndroidCase(engine::Application::streamingAssetsPath().generic_string())) / "assetbundle";
}

std::string BundleRoots::GetPatchPath(std::string_view inPath) { return (PatchRoot() / inPath).generic_string(); }

std::string BundleRoots::GetPatchStreamingPath(std::string_view inPath) {
  return (StreamingRoot() / inPath).generic_string();
}

// Beside "Version.txt", in the same case-fixed folder.
fs::path BundleRoots::LastDownloadFile() {
  return fs::path(FixAndroidCase(engine::Application::persistentDataPath().generic_string())) / "LastDownload.txt";
}

std::string BundleRoots::LastDownloadVersion() {
  std::ifstream in(LastDownloadFile(), std::ios::binary);
  if (!in) return {};
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool BundleRoots::IsPlainBundleName(std::string_view name) {
  if (name.empty() || name.front() == '/') return false;
  if (name.find('\\') != std::string_view::npos || name.find('\0') != std::string_view::npos) return false;
  if (name.size() >= 2 && name[1] == ':') return false;
  std::size_t start = 0;
  while (true) {
    const std::size_t slash = name.find('/', start);
    const std::string_view part = name.substr(start, slash == std::string_view::npos ? slash : slash - start);
    if (part.empty() || part == "." || part == "..") return false;
    if (slash == std::string_view::npos) return true;
    start = slash + 1;
  }
}

std::optional<fs::path> BundleRoots::JoinBelow(const fs::path& root, std::string_view name) {
  // Bundle names are stricter than archive entries (no empty or "." parts),
  // then resolved by the one shared guard.
  if (!IsPlainBundleName(name)) return std::nullopt;
  return PathGuard::ResolveBelow(root, name);
}
