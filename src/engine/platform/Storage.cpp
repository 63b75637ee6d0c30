#include "engine/platform/Storage.h"

#include "engine/platform/Application.h"

#include <sys/statvfs.h>

#include <filesystem>
#include <mutex>

namespace engine {

namespace {

constexpr std::int64_t kBytesPerMB = 1048576;

std::mutex& Mutex() {
  static std::mutex mutex;
  return mutex;
}
std::optional<StorageSpace>& Fixed() {
  static std::optional<StorageSpace> fixed;
  return fixed;
}

StorageSpace Query(std::filesystem::path folder) {
  // The data folder may not exist yet on a first start; its parent's file
  // system is the one it will be made on.
  std::error_code ec;
  folder = std::filesystem::absolute(folder, ec);
  for (;;) {
    struct statvfs info {};
    if (::statvfs(folder.c_str(), &info) == 0) {
      const auto unit = static_cast<std::int64_t>(info.f_frsize ? info.f_frsize : info.f_bsize);
      const auto total = static_cast<std::int64_t>(info.f_blocks) * unit;
      const auto available = static_cast<std::int64_t>(info.f_bavail) * unit;
      const auto busy = total - static_cast<std::int64_t>(info.f_bfree) * unit;
      return {available / kBytesPerMB, busy / kBytesPerMB, total / kBytesPerMB};
    }
    if (!folder.has_parent_path() || folder.parent_path() == folder) return {};
    folder = folder.parent_path();
  }
}

}  // namespace

StorageSpace Storage::ExternalSpace() {
  {
    std::lock_guard lock(Mutex());
    if (Fixed()) return *Fixed();
  }
  return Query(Application::persistentDataPath());
}

void Storage::SetExternalSpace(std::optional<StorageSpace> space) {
  std::lock_guard lock(Mutex());
  Fixed() = space;
}

}  // namespace engine
