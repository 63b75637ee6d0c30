// libFuzzer target for the LZMA list of zip-of-LZMA patches: any text either
// fails to read or gives rows, and every row the unpacker would write lands
// below the target folder under a plain compressed-file name.

#include "foundation/core/PathGuard.h"
#include "startup/patch/GamePatchData.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const GamePatchData::List list = GamePatchData::ReadList(text);
  if (!list) return 0;
  const std::filesystem::path root = "/nonexistent-fuzz-root/assetbundle";
  for (const GamePatchData& row : list.rows) {
    const std::optional<std::string> relative = row.TargetPath();
    if (!relative) continue;
    const std::string source = row.LZMA + ".lzma";
    if (source.find('/') != std::string::npos || source.find('\\') != std::string::npos || source == "..") std::abort();
    const auto output = PathGuard::ResolveBelow(root, *relative);
    if (!output) std::abort();
    const auto inside = output->lexically_normal().lexically_relative(root);
    if (inside.empty() || *inside.begin() == "..") std::abort();
  }
  return 0;
}
