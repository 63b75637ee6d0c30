/*
 * Turns POSIX descriptor calls into transfers that are either complete or fail with a reason in
 * words. Interrupted calls are repeated, and the sized reads and writes carry on after a partial
 * result. System errors while reading, writing or closing go through Fail, which also notes
 * whether the disk was full. A descriptor has one owner at a time, and -1 stands for none.
 */
#include "startup/patch/PatchFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace fs = std::filesystem;

namespace {

// A used-up quota is worded like a full disk, since the remedy is the same: free some space.
std::string ErrorText(int error) {
  if (error == ENOSPC || error == EDQUOT) return "no space left on the device";
  return std::strerror(error);
}

void SetWhy(std::string* why, const std::string& text) {
  if (why) *why = text;
}

}  // namespace

PatchFile::~PatchFile() {
  if (fd_ >= 0) ::close(fd_);
}

// The source is left with -1, so its destructor does not close the descriptor that now belongs
// here.
PatchFile::PatchFile(PatchFile&& other) noexcept : fd_(std::exchange(other.fd_, -1)), noSpace_(other.noSpace_) {}

PatchFile& PatchFile::operator=(PatchFile&& other) noexcept {
  // Without this test a self-move would close the descriptor and then keep its dead number.
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    noSpace_ = other.noSpace_;
  }
  return *this;
}

// Returns false so that callers can write `return Fail(...)`. The error comes in as a number
// because later calls may overwrite errno. Each call sets noSpace_ anew, so it speaks of the
// latest one only.
bool PatchFile::Fail(std::string* why, const std::string& what, int error) {
  noSpace_ = error == ENOSPC || error == EDQUOT;
  SetWhy(why, what + ": " + ErrorText(error));
  return false;
}

PatchFile PatchFile::OpenRead(const fs::path& path, std::string* why) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) SetWhy(why, "cannot open " + path.string() + ": " + ErrorText(errno));
  return PatchFile(fd);
}

PatchFile PatchFile::Create(const fs::path& path, std::string* why) {
  std::error_code ec;
  // symlink_status looks at the link itself, not at its target. Should a link still be there at
  // the open, O_NOFOLLOW makes that fail.
  if (fs::is_symlink(fs::symlink_status(path, ec))) fs::remove(path, ec);
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
  PatchFile file(fd);
  if (fd < 0) {
    file.noSpace_ = errno == ENOSPC || errno == EDQUOT;
    SetWhy(why, "cannot create " + path.string() + ": " + ErrorText(errno));
  }
  return file;
}

std::int64_t PatchFile::Size() const {
  struct stat info {};
  // -1 covers both no descriptor and a failed query, so 0 means a file that is really empty.
  if (fd_ < 0 || ::fstat(fd_, &info) != 0) return -1;
  return static_cast<std::int64_t>(info.st_size);
}

std::int64_t PatchFile::Read(void* out, std::size_t size, std::string* why) {
  for (;;) {
    const ssize_t got = ::read(fd_, out, size);
    if (got >= 0) return got;
    if (errno == EINTR) continue;
    Fail(why, "read failed", errno);
    return -1;
  }
}

bool PatchFile::ReadAt(std::int64_t offset, void* out, std::size_t size, std::string* why) {
  auto* bytes = static_cast<char*>(out);
  std::size_t done = 0;
  while (done < size) {
    // pread leaves the file position alone, so Read is not disturbed. If 100 bytes are wanted and
    // 60 arrive, the next turn asks for 40 at offset + 60.
    const ssize_t got = ::pread(fd_, bytes + done, size - done, static_cast<off_t>(offset + static_cast<std::int64_t>(done)));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return Fail(why, "read failed", errno);
    if (got == 0) {
      // The end of the file is no system error, so errno has nothing to say here. Wanting 100
      // bytes where 70 are left reports 30.
      SetWhy(why, "the file ended " + std::to_string(size - done) + " bytes early");
      return false;
    }
    done += static_cast<std::size_t>(got);
  }
  return true;
}

bool PatchFile::Write(const void* data, std::size_t size, std::string* why) {
  const auto* bytes = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t put = ::write(fd_, bytes, size);
    if (put < 0 && errno == EINTR) continue;
    // A write that takes nothing sets no errno, so it is reported as a full disk instead of being
    // repeated forever.
    if (put <= 0) return Fail(why, "write failed", put < 0 ? errno : ENOSPC);
    bytes += put;
    size -= static_cast<std::size_t>(put);
  }
  return true;
}

bool PatchFile::WriteAt(std::int64_t offset, const void* data, std::size_t size, std::string* why) {
  const auto* bytes = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t put = ::pwrite(fd_, bytes, size, static_cast<off_t>(offset));
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return Fail(why, "write failed", put < 0 ? errno : ENOSPC);
    bytes += put;
    offset += put;
    size -= static_cast<std::size_t>(put);
  }
  return true;
}

bool PatchFile::Close(std::string* why) {
  if (fd_ < 0) return true;
  // The descriptor is given up before the close, whatever its result. A second close could hit a
  // number that another thread has been given since.
  const int fd = std::exchange(fd_, -1);
  if (::close(fd) != 0 && errno != EINTR) return Fail(why, "close failed", errno);
  return true;
}

bool PatchFile::ReadText(const fs::path& path, std::string& out) {
  PatchFile file = OpenRead(path, nullptr);
  if (!file.valid()) return false;
  // A file that cannot be opened leaves `out` as it was, while a read that fails later leaves the
  // part read so far.
  out.clear();
  char buffer[4096];
  for (;;) {
    const std::int64_t got = file.Read(buffer, sizeof buffer, nullptr);
    if (got < 0) return false;
    if (got == 0) return true;
    out.append(buffer, static_cast<std::size_t>(got));
  }
}

bool PatchFile::WriteTextReplacing(const fs::path& path, const std::string& text, std::string* why) {
  std::error_code ec;
  if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
  fs::path temp = path;
  // Appended to the whole name, so "a.txt" gives "a.txt.tmp" in the same folder. A rename within
  // one file system replaces the target in one step.
  temp += ".tmp";
  PatchFile file = Create(temp, why);
  bool ok = file.valid() && file.Write(text.data(), text.size(), why);
  // The content must reach the disk before the rename. Otherwise a power cut could leave the new
  // name on an incomplete file.
  if (ok && ::fsync(file.fd()) != 0) ok = file.Fail(why, "flush failed", errno);
  ok = ok && file.Close(why);
  if (ok) {
    fs::rename(temp, path, ec);
    if (ec) {
      SetWhy(why, "cannot replace " + path.string() + ": " + ec.message());
      ok = false;
    }
  }
  if (!ok) fs::remove(temp, ec);
  return ok;
}
