#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Replaces `file` with `data` so that a crash or a power loss leaves either
// the old file or the new one whole: a temporary file beside it is written
// and flushed to the disk, then renamed over it. False, with a log line that
// starts with `logTag`, when any step failed; the old file is left as it was
// and no temporary file stays behind.
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view data, std::string_view logTag);

}  // namespace engine
