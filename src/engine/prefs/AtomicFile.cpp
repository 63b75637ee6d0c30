/*
 * Writes the data to a sibling file and renames it into place, with one lambda handling each
 * failure after the open.
 */
#include "engine/prefs/AtomicFile.h"

#include "engine/core/Log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

namespace fs = std::filesystem;

bool WriteFileAtomically(const fs::path& file, std::string_view data, std::string_view logTag) {
  // Being in the same folder keeps the rename within one file system.
  const fs::path temp = file.string() + ".tmp";
  // Truncating discards what an interrupted run left behind.
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd < 0) {
    Log::Errorf("{} cannot write {}: {}", logTag, temp.string(), std::strerror(errno));
    return false;
  }
  // From here on a failure removes the half-written temporary file (unlink
  // leaves a directory of that name alone).
  auto fail = [&](const char* what, const std::string& detail) {
    Log::Errorf("{} cannot {} {}: {}", logTag, what, temp.string(), detail);
    ::unlink(temp.c_str());
    return false;
  };
  std::size_t written = 0;
  while (written < data.size()) {
    // A write may take fewer bytes than asked, so the loop goes on from the count so far.
    ssize_t n = ::write(fd, data.data() + written, data.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      // Saved first, because close may overwrite errno.
      const int error = errno;
      ::close(fd);
      return fail("write", std::strerror(error));
    }
    written += static_cast<std::size_t>(n);
  }
  if (::fsync(fd) != 0) {
    const int error = errno;
    ::close(fd);
    return fail("flush", std::strerror(error));
  }
  // Even close can report a failed write, so the rename waits for it.
  if (::close(fd) != 0) return fail("flush", std::strerror(errno));
  std::error_code ec;
  fs::rename(temp, file, ec);
  if (ec) return fail("rename", ec.message() + " (replacing " + file.string() + ")");
  return true;
}

}  // namespace engine
