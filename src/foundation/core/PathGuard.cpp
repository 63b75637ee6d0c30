/*
 * Turns outside names into relative paths or refuses them. Normalize does the textual work,
 * NormalizePatchPath strips one slash and defers to it, and ResolveBelow adds a check against the
 * file system.
 */
#include "foundation/core/PathGuard.h"

namespace fs = std::filesystem;

namespace {

// The cast matters where char is signed: UTF-8 bytes above 0x7f would be negative and count as
// control characters.
bool IsControl(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// From root /r, /r/a gives "a" and passes, /x gives "../x" and fails, and the root itself gives
// "." and fails.
bool IsBelow(const fs::path& root, const fs::path& path) {
  const fs::path relative = path.lexically_relative(root);
  return !relative.empty() && relative != "." && *relative.begin() != "..";
}

}  // namespace

std::optional<PathGuard::Relative> PathGuard::Normalize(std::string_view name) {
  if (name.empty() || name.front() == '/') return std::nullopt;
  for (char c : name)
    if (c == '\\' || IsControl(c)) return std::nullopt;

  Relative out;
  out.isDirectory = name.back() == '/';
  std::size_t start = 0;
  // The bound includes size() because a trailing '/' leaves start there; that last pass sees an
  // empty part and drops it.
  while (start <= name.size()) {
    const std::size_t slash = name.find('/', start);
    const std::size_t end = slash == std::string_view::npos ? name.size() : slash;
    const std::string_view part = name.substr(start, end - start);
    if (part == "..") return std::nullopt;
    if (!part.empty() && part != ".") {
      if (!out.path.empty()) out.path += '/';
      out.path.append(part);
    }
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  // The drive test looks at the result, not the input: "./C:x" must not come
  // out as "C:x", which a second pass (or another platform) would take as a drive.
  if (out.path.empty()) return std::nullopt;
  if (out.path.size() >= 2 && IsAsciiLetter(out.path[0]) && out.path[1] == ':') return std::nullopt;
  return out;
}

std::optional<PathGuard::Relative> PathGuard::NormalizePatchPath(std::string_view name) {
  if (!name.empty() && name.front() == '/') name.remove_prefix(1);
  return Normalize(name);
}

bool PathGuard::IsPlainFileName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name)
    if (c == '/' || c == '\\' || c == ':' || IsControl(c)) return false;
  return true;
}

std::optional<fs::path> PathGuard::ResolveBelow(const fs::path& root, std::string_view name) {
  const std::optional<Relative> relative = Normalize(name);
  if (!relative) return std::nullopt;
  const fs::path joined = root / fs::path(relative->path);
  std::error_code ec;
  // The root is resolved as well, since it may itself lie behind a link and would then not match
  // the resolved file. weakly_canonical accepts a tail that does not exist yet.
  const fs::path realRoot = fs::weakly_canonical(root, ec);
  if (ec) return std::nullopt;
  const fs::path realFile = fs::weakly_canonical(joined, ec);
  if (ec || !IsBelow(realRoot, realFile)) return std::nullopt;
  // The caller gets the path as joined, with its links unresolved.
  return joined;
}
