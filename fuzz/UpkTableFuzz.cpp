// libFuzzer target for the UPK package table and the path guard behind it.
// Whatever the bytes, the reader either refuses the table or gives entries
// whose bodies lie inside the package, whose ids are unique and whose table
// writes back to the same bytes; every path the guard lets through stays
// below the output folder.

#include "foundation/core/PathGuard.h"
#include "startup/patch/UpkFormat.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

namespace {

const std::filesystem::path kRoot = "/nonexistent-fuzz-root/out";

void CheckGuard(std::string_view name) {
  const auto relative = PathGuard::NormalizePatchPath(name);
  if (!relative) return;
  const std::string& path = relative->path;
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos) std::abort();
  for (std::size_t start = 0;;) {
    const std::size_t slash = path.find('/', start);
    const std::string_view part = std::string_view(path).substr(start, slash == std::string::npos ? slash : slash - start);
    if (part.empty() || part == "." || part == "..") std::abort();
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  if (const auto resolved = PathGuard::ResolveBelow(kRoot, path)) {
    const auto inside = resolved->lexically_normal().lexically_relative(kRoot);
    if (inside.empty() || *inside.begin() == "..") std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const UpkFormat::Table table = UpkFormat::ReadTable(data, size);
  if (!table) return 0;
  std::set<std::int32_t> ids;
  std::int64_t total = 0;
  for (const UpkPackFileInfo& e : table.entries) {
    if (e.m_StartPos < 0 || e.m_Size < 0 || static_cast<std::uint64_t>(e.m_StartPos) + e.m_Size > size) std::abort();
    if (e.m_Path.size() != static_cast<std::size_t>(e.m_PathLength)) std::abort();
    if (!ids.insert(e.m_id).second) std::abort();
    total += e.m_Size;
    CheckGuard(e.m_Path);
  }
  if (total != table.totalSize) std::abort();
  const std::vector<std::uint8_t> written = UpkFormat::WriteTable(table.entries);
  if (written.size() > size || std::memcmp(written.data(), data, written.size()) != 0) std::abort();
  return 0;
}
